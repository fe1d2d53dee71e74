#pragma once

#include "QuoravelGateAudioProcessor.h"
#include "TestPlayHead.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace seqtest
{
enum Step
{
    off = 0,
    half = 1,
    full = 2,
    ratchet = 3
};

enum Mode
{
    freeRun = 0,
    midiRun = 1,
    midiGate = 2
};

using qgtest::TestPlayHead;

inline void setPlain (juce::RangedAudioParameter& param, float value)
{
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

// A processor on a test timeline. Its default layout gives four buffer channels
// (main stereo and the stereo side input) and two output channels.
struct GateRig
{
    explicit GateRig (double sampleRate = 48000.0, int blockSize = 512)
    {
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void setSteps (std::initializer_list<int> steps)
    {
        int i = 0;
        for (auto s : steps)
            setPlain (*processor.patternStepParams[(size_t) i++], (float) s);
    }

    void setAllSteps (int choice)
    {
        for (auto* p : processor.patternStepParams)
            setPlain (*p, (float) choice);
    }

    void setMode (int mode) { setPlain (*processor.modeParam, (float) mode); }
    void setMix (float percent) { setPlain (*processor.mixAmountParam, percent); }
    void setAttack (float ms) { setPlain (*processor.attackParam, ms); }
    void setDecay (float ms) { setPlain (*processor.decayParam, ms); }
    void setLength (int steps) { setPlain (*processor.patternLengthParam, (float) steps); }
    void setResetSwitch (bool on) { setPlain (*processor.resetParam, on ? 1.0f : 0.0f); }

    // A block of zero samples at the current position: settles the mix on its target
    // without touching the audio (and without a walk when the position has not moved).
    void settleMix()
    {
        juce::AudioBuffer<float> empty (4, 0);
        juce::MidiBuffer midi;
        processor.processBlock (empty, midi);
    }

    // Processes a block of ones at the play head's position and moves the play head on.
    // With the mix at 100 % every output sample is the gate gain.
    template <typename Sample = float>
    juce::AudioBuffer<Sample> run (int numSamples, juce::MidiBuffer midi = {}, int numChannels = 4)
    {
        juce::AudioBuffer<Sample> buffer (numChannels, numSamples);
        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), (Sample) 1, numSamples);

        processor.processBlock (buffer, midi);
        playHead.timeInSamples += numSamples;
        return buffer;
    }

    // Runs 'total' samples in blocks of blockSize and returns channel 0 of all of them.
    std::vector<float> gains (int total, int blockSize = 512)
    {
        std::vector<float> result;
        for (int done = 0; done < total; done += blockSize)
        {
            const auto block = run (juce::jmin (blockSize, total - done));
            for (int i = 0; i < block.getNumSamples(); ++i)
                result.push_back (block.getSample (0, i));
        }
        return result;
    }

    QuoravelGateAudioProcessor processor;
    TestPlayHead playHead;
};

inline juce::MidiBuffer midiOf (std::initializer_list<std::pair<int, juce::MidiMessage>> events)
{
    juce::MidiBuffer midi;
    for (const auto& [position, message] : events)
        midi.addEvent (message, position);
    return midi;
}

inline juce::MidiMessage noteOn (juce::uint8 velocity = 100) { return juce::MidiMessage::noteOn (1, 60, velocity); }
inline juce::MidiMessage noteOff() { return juce::MidiMessage::noteOff (1, 60); }

// Appends an event behind the others without sorting, as a faulty host might deliver it.
inline void appendUnsorted (juce::MidiBuffer& midi, int position, const juce::MidiMessage& message)
{
    const auto size = static_cast<juce::uint16> (message.getRawDataSize());
    juce::uint8 header[6];
    const auto time = static_cast<juce::int32> (position);
    std::memcpy (header, &time, 4);
    std::memcpy (header + 4, &size, 2);
    midi.data.addArray (static_cast<const juce::uint8*> (header), 6);
    midi.data.addArray (message.getRawData(), size);
}
} // namespace seqtest
