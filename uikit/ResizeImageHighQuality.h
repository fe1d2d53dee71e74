#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ktw::UIKit
{
// Resizes an image to width x height with a separable windowed-sinc filter (Lanczos, three
// lobes, widened by the ratio when shrinking so that nothing aliases). The result is a new
// native image of the source's pixel format. Every channel is filtered as stored: ARGB
// stays premultiplied, and its colour is kept at or below its alpha. RGB and single-channel
// images work the same way; any other format, a null source or a size below 1 gives a null
// image. A pure function: it runs on the caller's thread and touches nothing but its
// arguments.
juce::Image resizeImageHighQuality (const juce::Image& source, int width, int height);
} // namespace ktw::UIKit
