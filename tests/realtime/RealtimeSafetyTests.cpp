// processBlock allocates nothing, takes no lock and makes no blocking or I/O call, in
// every mode, for both sample types, with MIDI, automation, resets and timeline jumps.
#include "AudioThreadProbe.h"
#include "QuoravelGateAudioProcessor.h"
#include "TestPlayHead.h"

#include <gtest/gtest.h>

#include <mutex>
#include <random>

namespace
{
// Takes the value in the parameter's own units; setValueNotifyingHost expects it normalised to
// 0..1.
void setPlain (juce::RangedAudioParameter& param, float value)
{
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

// Builds strings and so may allocate itself; it works on counts already copied out of the probe.
std::string describe (const qgtest::AudioThreadUse& use)
{
    return "allocations " + std::to_string (use.allocations) + ", frees " + std::to_string (use.deallocations)
           + ", locks " + std::to_string (use.locks) + ", system calls " + std::to_string (use.systemCalls);
}

bool isClean (const qgtest::AudioThreadUse& use)
{
    return use.allocations == 0 && use.deallocations == 0 && use.locks == 0 && use.systemCalls == 0;
}
} // namespace

// Shows that the probe notices each kind of use. Without this, the zero counts demanded by the
// tests below could come from hooks that are never reached.
TEST (AudioThreadProbe, SeesHeapLockAndSystemCallUse)
{
    qgtest::AudioThreadProbe probe;
    int* volatile p = new int (3); // volatile: the pair must not be optimised away
    delete p;
    {
        juce::CriticalSection section;
        const juce::ScopedLock lock (section);
    }
    {
        std::mutex mutex;
        const std::lock_guard<std::mutex> lock (mutex);
    }
    juce::Thread::sleep (1);
    const auto use = probe.use();
    EXPECT_EQ (use.allocations, 1);
    EXPECT_EQ (use.deallocations, 1);
    // One lock from the CriticalSection and one from the std::mutex.
    EXPECT_EQ (use.locks, 2);
    // A lower bound only, as the number of counted calls behind one sleep is up to JUCE.
    EXPECT_GE (use.systemCalls, 1);
}

// The generator has a fixed seed, so a failing block number comes up again with the same input on
// the next run.
template <typename Sample>
void processEveryWay (unsigned seed)
{
    std::mt19937 random (seed);
    QuoravelGateAudioProcessor processor;
    qgtest::TestPlayHead head;
    processor.setPlayHead (&head);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    // Buffers and MIDI storage are the host's; they exist before the audio thread runs.
    juce::AudioBuffer<Sample> buffer (4, 8192);
    juce::AudioBuffer<Sample> mono (1, 600);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);

    // The mode changes every 40 blocks: 0 to 39 run mode 0, 40 to 79 mode 1, 80 to 119 mode 2,
    // then mode 0 again, which makes five rounds in 600 blocks.
    for (int block = 0; block < 600; ++block)
    {
        // Automation from the host between blocks, as a host thread would set it.
        setPlain (*processor.modeParam, (float) (block / 40 % 3));
        if (block % 3 == 0)
            setPlain (*processor.patternStepParams[(size_t) (random() % 16)], (float) (random() % 4));
        if (block % 7 == 0)
        {
            setPlain (*processor.mixAmountParam, (float) (random() % 101));
            // Gives 0.1 to 200.0 in steps of 0.1, as does the decay below.
            setPlain (*processor.attackParam, 0.1f + (float) (random() % 2000) / 10.0f);
            setPlain (*processor.decayParam, 0.1f + (float) (random() % 2000) / 10.0f);
            // Gives lengths from 3 to 16, the latter covering all the step parameters drawn from
            // above.
            setPlain (*processor.patternLengthParam, (float) (3 + random() % 14));
            setPlain (*processor.resetParam, (float) (random() % 2));
        }
        if (block % 11 == 0)
            processor.resetPattern();
        if (block % 17 == 0)
            head.timeInSamples += (juce::int64) (random() % 10000000); // a jump and, with no samples, a walk
        // Even multiples of 29 (0, 58, 116) set a tempo of zero; odd ones (29, 87) set 60 to 259.
        if (block % 29 == 0)
            head.bpm = block % 58 == 0 ? 0.0 : 60.0 + (double) (random() % 200);
        head.playing = block % 13 != 0;

        // Every ninth block is empty. The others go up to 8191 samples, far beyond the 512 given
        // to prepareToPlay, so storage that grew with the block would show up as an allocation.
        const auto numSamples = block % 9 == 0 ? 0 : (int) (random() % 8192);
        midi.clear();
        // The limit is drawn anew on each pass, so a block gets five events at most, and low
        // numbers are likelier.
        for (int e = 0; e < (int) (random() % 6); ++e)
        {
            // An empty block puts its events at 0, which also avoids a modulo by zero.
            const auto position = numSamples > 0 ? (int) (random() % (unsigned) numSamples) : 0;
            switch (random() % 3)
            {
                case 0: midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) (random() % 128)), position); break;
                case 1: midi.addEvent (juce::MidiMessage::noteOff (1, 60), position); break;
                default: midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), position); break;
            }
        }

        // Blocks 0, 23, 46 and so on use the one-channel buffer, where the length is cut to its
        // 600 samples.
        auto& target = block % 23 == 0 ? mono : buffer;
        const auto n = juce::jmin (numSamples, target.getNumSamples());
        // Refers to the target's own memory, so each block gets its length without a new sample
        // buffer.
        juce::AudioBuffer<Sample> view (target.getArrayOfWritePointers(), target.getNumChannels(), n);
        for (int c = 0; c < view.getNumChannels(); ++c)
            for (int i = 0; i < n; ++i)
                view.setSample (c, i, (Sample) std::sin (0.01 * i + c));

        // Opened only once the parameters, events and samples are in place, so none of that set-up
        // is counted.
        qgtest::AudioThreadProbe probe;
        processor.processBlock (view, midi);
        // Copied at once, before the assertion below can build its message.
        const auto use = probe.use();
        ASSERT_TRUE (isClean (use)) << "block " << block << " mode " << processor.modeParam->getIndex() << ": "
                                    << describe (use);

        // Moves on by the samples really processed, so that without a jump the next block follows
        // on from this one.
        head.timeInSamples += n;
    }
}

TEST (RealtimeSafety, ProcessBlockIsCleanForFloatSamples) { processEveryWay<float> (1); }
TEST (RealtimeSafety, ProcessBlockIsCleanForDoubleSamples) { processEveryWay<double> (2); }

// With no play head set, the processor gets neither tempo nor position from a host.
TEST (RealtimeSafety, ProcessBlockIsCleanWithoutAPlayHead)
{
    QuoravelGateAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (4, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.ensureSize (256);

    for (int mode = 0; mode < 3; ++mode)
    {
        setPlain (*processor.modeParam, (float) mode);
        midi.addEvent (juce::MidiMessage::noteOn (2, 10, (juce::uint8) 99), 3);
        qgtest::AudioThreadProbe probe;
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (isClean (probe.use())) << describe (probe.use());
    }
}
