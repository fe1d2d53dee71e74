#pragma once

// Small helpers shared by the control tests: where an image landed, which artwork it came
// from, and what a parameter saw of the user's gestures.

#include "RecordingGraphics.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <vector>

namespace qgtest
{
// The drawn image's rectangle on the device, to within a thousandth of a pixel.
inline void expectDrawnAt (const DrawCall& call, juce::Rectangle<float> expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (call.bounds.getX(), expected.getX(), tolerance);
    EXPECT_NEAR (call.bounds.getY(), expected.getY(), tolerance);
    EXPECT_NEAR (call.bounds.getWidth(), expected.getWidth(), tolerance);
    EXPECT_NEAR (call.bounds.getHeight(), expected.getHeight(), tolerance);
    // Only a scale and a translation, no rotation or shear.
    EXPECT_FLOAT_EQ (call.transform.mat01, 0.0f);
    EXPECT_FLOAT_EQ (call.transform.mat10, 0.0f);
}

// Whether a drawn image shows the given artwork: a drawn copy may be resized, so compare
// colours at the same proportional places over the whole image (rims included).
inline bool drawnFrom (const juce::Image& drawn, const juce::Image& source)
{
    if (! drawn.isValid() || ! source.isValid())
        return false;
    constexpr int grid = 16;
    int difference = 0;
    for (int i = 0; i < grid; ++i)
        for (int j = 0; j < grid; ++j)
        {
            const float fx = ((float) i + 0.5f) / (float) grid, fy = ((float) j + 0.5f) / (float) grid;
            auto a = drawn.getPixelAt ((int) (fx * (float) drawn.getWidth()), (int) (fy * (float) drawn.getHeight()));
            auto b = source.getPixelAt ((int) (fx * (float) source.getWidth()), (int) (fy * (float) source.getHeight()));
            difference += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                          + std::abs (a.getBlue() - b.getBlue()) + std::abs (a.getAlpha() - b.getAlpha());
        }
    // Mean difference per channel under 3 of 255.
    return difference < 3 * 4 * grid * grid;
}

// Records what a parameter was told, in order: "begin", "end", and each value set.
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureRecorder() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float value) override { events.push_back (juce::String (value)); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
    std::vector<juce::String> events;
};
} // namespace qgtest
