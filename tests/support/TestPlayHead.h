#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qgtest
{
// A host timeline moved by hand; each field can be left out as hosts may.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! suppliesPosition)
            return {};

        PositionInfo info;
        if (hasTempo)
            info.setBpm (bpm);
        if (hasTime)
            info.setTimeInSamples (timeInSamples);
        if (sampleRate > 0.0)
        {
            // Seconds and quarter notes, as a DAW's transport reports them beside the samples.
            const auto seconds = (double) timeInSamples / sampleRate;
            info.setTimeInSeconds (seconds);
            info.setPpqPosition (seconds * (bpm / 60.0));
        }
        info.setIsPlaying (playing);
        return info;
    }

    bool suppliesPosition = true;
    bool hasTempo = true;
    bool hasTime = true;
    bool playing = true;
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    double sampleRate = 0.0; // above zero: seconds and quarter notes too
};
} // namespace qgtest
