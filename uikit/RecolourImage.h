#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ktw::UIKit
{
// Shifts an ARGB image's colours in place: saturation first (100 leaves it, 0 makes grey,
// above 100 the excess counts triple), then the hue by hueDegrees, then lightness towards
// white (positive) or black (negative) by an amount scaled by each pixel's own alpha, whose
// alpha then grows as under a layer of that opacity. Works on the stored (premultiplied)
// bytes with the integer and single-precision steps below, so results are exact and
// repeatable. Null images and every other pixel format are left alone.
void recolourImage (juce::Image& image, float hueDegrees, float saturationPercent, float lightnessPercent);
} // namespace ktw::UIKit
