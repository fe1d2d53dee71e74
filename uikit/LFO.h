#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

namespace ktw
{
// Tempo-synced speeds, slowest first; each name covers one 21st of the speed range.
extern const std::array<juce::String, 21> lfoDivisionNames;

// The kit's LFO parameter set: the factories make the parameters and give them their value
// texts. The speed and slew texts read the members below through the LFO they capture, so
// the LFO has to outlive the parameters it made. The owner points syncParameter and
// syncTypeParameter at its own switches and keeps sampleRate current.
class LFO
{
public:
    static constexpr const char* speedId = "lfo_speed";
    static constexpr const char* depthId = "lfo_depth";
    static constexpr const char* slewRateId = "lfo_slew";
    static constexpr int parameterVersion = 1;

    // Free-running speed in hertz, 0.01 to 20 with 1 Hz at the middle of the range; synced,
    // the same normalised position picks a division. Also sets speedParameter.
    std::unique_ptr<juce::AudioParameterFloat> createSpeedParameter (float defaultHertz);
    // Bipolar depth, -1 to 1 (shown as -100% to +100%), default +50%.
    std::unique_ptr<juce::AudioParameterFloat> createDepthParameter();
    // Slew time in samples, 0 to 96000 (two seconds at 48 kHz), default 0.
    std::unique_ptr<juce::AudioParameterInt> createSlewRateParameter();

    // Not owned; any of them may be null (no speed or sync parameter: shown as hertz; no
    // sync type: no suffix).
    juce::RangedAudioParameter* speedParameter = nullptr;
    juce::RangedAudioParameter* syncParameter = nullptr;
    juce::RangedAudioParameter* syncTypeParameter = nullptr;
    double sampleRate = 44100.0;
};

// "1/16T" while synced (sync type 1 adds "T", 2 adds "D"), "0.050Hz" free-running.
juce::String speedValueToText (const LFO& lfo, float value);
// "+50.0%", "-25.0%", "+0.0%".
juce::String depthValueToText (float value);
// "123ms" below half a second, "0.50s" from there on.
juce::String slewRateValueToText (const LFO& lfo, int value);
} // namespace ktw
