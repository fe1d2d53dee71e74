#pragma once

// Small helpers shared by the control tests: where an image landed, which artwork it came from.

#include "RecordingGraphics.h"
#include "ResizeImageHighQuality.h"

#include <gtest/gtest.h>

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

// Whether a drawn image shows the given artwork: what the controls draw is the artwork
// resized to the drawn size, so compare with a fresh resize of the source to that size.
inline bool drawnFrom (const juce::Image& drawn, const juce::Image& source)
{
    if (! drawn.isValid() || ! source.isValid())
        return false;
    const auto expected = drawn.getBounds() == source.getBounds()
                              ? source
                              : ktw::UIKit::resizeImageHighQuality (source, drawn.getWidth(), drawn.getHeight());
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (drawn.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace qgtest
