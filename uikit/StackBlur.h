#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ktw::UIKit
{
// Stack Blur, in place: each channel of every pixel becomes the average of its neighbours
// weighted by a triangle (weight r + 1 at the pixel itself, falling by one per pixel of
// distance, 0 beyond r), taken first along each row and then down each column, with pixels
// beyond the edges counting as copies of the edge pixel. Each pass rounds to 8 bits, to the
// nearest value with halves up, so a flat area stays exactly as it was; premultiplied
// colours stay valid because every channel is weighted alike.
//
// Works on ARGB (all four channels), RGB and single-channel images; any other image, a null
// or empty image and a radius below 1 are left untouched. Radii above maxRadius blur at maxRadius,
// which already spreads each pixel over 509 of its neighbours.
constexpr int stackBlurMaxRadius = 254;
void stackBlur (juce::Image& image, int radius);
} // namespace ktw::UIKit
