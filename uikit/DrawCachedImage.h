#pragma once

#include "ResizedImageCache.h"

#include <juce_graphics/juce_graphics.h>

namespace ktw::UIKit
{
// Draws source so that it covers exactly dest, from the cached copy resized to dest's size
// rounded to whole pixels (at least 1 x 1) and stored under name. The name must stand for
// this one source artwork (and its colouring). A null result draws nothing.
void drawCachedImage (juce::Graphics& g, ResizedImageCache& cache, const juce::Image& source,
                      const juce::String& name, juce::Rectangle<float> dest);
} // namespace ktw::UIKit
