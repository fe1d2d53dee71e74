// Three threads on one processor, as in a host with the editor open: the audio thread
// processes blocks, a host thread automates every parameter and resets the pattern, and a
// third saves and restores the state and polls the published values like the editor.
// Built with ThreadSanitizer in CI, where any race in the plug-in's code fails the run.
#include "QuoravelGateAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace
{
// Read by the processor while two test threads change it: the audio thread moves the position and
// the playing flag, the automation thread sets the tempo. The fields are atomic so that the test
// adds no race of its own.
class MovingPlayHead : public juce::AudioPlayHead
{
public:
    // Three separate loads, not one snapshot: a new tempo may be paired with a position from
    // before the change.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm.load());
        info.setTimeInSamples (position.load());
        info.setIsPlaying (playing.load());
        return info;
    }

    std::atomic<double> bpm { 128.0 };
    std::atomic<juce::int64> position { 0 };
    std::atomic<bool> playing { true };
};

using Clock = std::chrono::steady_clock;
} // namespace

TEST (SequencerStress, AudioAutomationAndEditorThreadsTogether)
{
    QuoravelGateAudioProcessor processor;
    MovingPlayHead head;
    processor.setPlayHead (&head);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    const auto duration = std::chrono::milliseconds (1500);
    const auto start = Clock::now();
    // Set by the audio thread when it finishes; the other two threads run until they see it.
    std::atomic<bool> audioDone { false };
    std::atomic<int> blocks { 0 }, automations { 0 }, polls { 0 };
    // Raised from the audio and editor threads and checked once, after all have been joined.
    std::atomic<bool> outOfRange { false };

    std::thread audio ([&]
    {
        // Each random thread has its own generator, as std::mt19937 must not be shared without a
        // lock. The seeds are fixed, but how the threads interleave still varies.
        std::mt19937 random (1);
        juce::AudioBuffer<float> buffer (4, 2048);
        juce::AudioBuffer<double> wide (4, 2048);
        juce::MidiBuffer midi;

        // Goes on until both 1.5 seconds have passed and 200 blocks are done, so a slow sanitizer
        // build still processes enough.
        while (Clock::now() - start < duration || blocks.load() < 200)
        {
            // From 0 to 2047 samples, so both empty blocks and blocks longer than the prepared 512
            // occur.
            const auto n = (int) (random() % 2048);
            midi.clear();
            if (random() % 4 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) (random() % 128)), n > 0 ? (int) (random() % (unsigned) n) : 0);
            if (random() % 5 == 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, 64), n > 0 ? (int) (random() % (unsigned) n) : 0);

            // Every eighth block (7, 15, 23) goes through the double version, the rest through the
            // float one, on the same processor.
            if (blocks.load() % 8 == 7)
            {
                juce::AudioBuffer<double> view (wide.getArrayOfWritePointers(), 4, n);
                for (int c = 0; c < 4; ++c)
                    for (int i = 0; i < n; ++i)
                        view.setSample (c, i, std::sin (0.003 * i));
                processor.processBlock (view, midi);
                // Written as a negated comparison so that NaN, for which every ordered comparison
                // is false, counts as out of range too.
                for (int i = 0; i < n; ++i)
                    if (! (std::abs (view.getSample (0, i)) <= 1.0))
                        outOfRange = true;
            }
            else
            {
                juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 4, n);
                for (int c = 0; c < 4; ++c)
                    for (int i = 0; i < n; ++i)
                        view.setSample (c, i, std::sin (0.003f * (float) i));
                processor.processBlock (view, midi);
                for (int i = 0; i < n; ++i)
                    if (! (std::abs (view.getSample (0, i)) <= 1.0f))
                        outOfRange = true;
            }

            // About one block in 50 jumps back by up to 99999 samples, which can take the position
            // below zero; otherwise time advances by the block's length.
            head.position += random() % 50 == 0 ? -(juce::int64) (random() % 100000) : n;
            head.playing = random() % 20 != 0;
            ++blocks;
        }

        audioDone = true;
    });

    std::thread automation ([&]
    {
        std::mt19937 random (2);
        const auto& params = processor.getParameters();

        while (! audioDone.load())
        {
            auto* param = params[(int) (random() % (unsigned) params.size())];
            // Already normalised: 0 to 1 in steps of 0.001, which fits any parameter whatever its
            // own range.
            param->setValueNotifyingHost ((float) (random() % 1001) / 1000.0f);
            if (random() % 50 == 0)
                processor.resetPattern();
            if (random() % 100 == 0)
                head.bpm = 40.0 + (double) (random() % 300);
            ++automations;
            std::this_thread::yield();
        }
    });

    std::thread editor ([&]
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        int round = 0;

        while (! audioDone.load())
        {
            // Relaxed loads are enough here, since each published value is judged by itself and
            // none announces that other data is ready.
            const auto step = processor.stepPosition.load (std::memory_order_relaxed);
            if (step < 0 || step > 63)
                outOfRange = true;

            const auto left = processor.meterLevelLeft.load (std::memory_order_relaxed);
            const auto right = processor.meterLevelRight.load (std::memory_order_relaxed);
            if (! (left >= 0.0f && left <= 1.0f && right >= 0.0f && right <= 1.0f))
                outOfRange = true;

            // The MIDI light takes the flag and clears it only when it found it set.
            if (processor.midiActivity.load (std::memory_order_relaxed))
                processor.midiActivity.store (false, std::memory_order_relaxed);

            // The current state is saved before the older one is restored, and is then kept for
            // the next turn. Each restore therefore brings back values from at least 20 polls ago,
            // not those just read.
            if (++round % 20 == 0)
            {
                juce::MemoryBlock state;
                processor.getStateInformation (state);
                processor.setStateInformation (saved.getData(), (int) saved.getSize());
                saved = state;
            }

            ++polls;
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // The audio thread comes first because the others stop only on its flag. All three use locals
    // of this test by reference, so they must have ended before it returns.
    audio.join();
    automation.join();
    editor.join();

    EXPECT_FALSE (outOfRange.load());
    EXPECT_GE (blocks.load(), 200);
    // These two show that the other threads really ran alongside the audio thread.
    EXPECT_GT (automations.load(), 0);
    EXPECT_GT (polls.load(), 0);
}
