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

// The cached copy of source for drawing it at scale times its design size: resized to that
// size rounded to whole pixels (at least 1 x 1) and stored under name, with the scale still
// left to apply to the copy so that it covers exactly what source scaled by scale would.
struct CachedImageAtScale
{
    juce::Image image;
    float leftoverX = 1.0f, leftoverY = 1.0f;

    juce::AffineTransform leftover() const { return juce::AffineTransform::scale (leftoverX, leftoverY); }
};

CachedImageAtScale getCachedAtScale (ResizedImageCache& cache, const juce::Image& source,
                                     const juce::String& name, float scale);

// Draws what g.drawImageTransformed (source, AffineTransform::scale (scale).followedBy (placement))
// would, with the same geometry, from the cached copy at the drawn size. For artwork that
// turns or moves, so only the placement changes from paint to paint. A null source, a null
// result or a scale that is not positive draws nothing.
void drawCachedImageTransformed (juce::Graphics& g, ResizedImageCache& cache, const juce::Image& source,
                                 const juce::String& name, float scale, const juce::AffineTransform& placement);
} // namespace ktw::UIKit
