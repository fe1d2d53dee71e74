/*
 * Draws images through the resized-image cache without letting whole-pixel rounding show in the
 * geometry. Each function asks the cache for a copy at the rounded size, then scales that copy by
 * the small remainder. The first fills a rectangle; the other two work from a scale factor, and
 * drawCachedImageTransformed adds the caller's placement to what getCachedAtScale returns.
 */
#include "DrawCachedImage.h"

namespace ktw::UIKit
{
namespace
{
// A size of 0.3 rounds to 0 and is raised to 1, so the cache is never asked for an empty image.
int drawnPixels (float size)
{
    return juce::jmax (1, juce::roundToInt (size));
}
} // namespace

void drawCachedImage (juce::Graphics& g, ResizedImageCache& cache, const juce::Image& source,
                      const juce::String& name, juce::Rectangle<float> dest)
{
    const auto& img = cache.getResized (source, name, drawnPixels (dest.getWidth()), drawnPixels (dest.getHeight()));
    if (! img.isValid())
        return;

    // The cached pixels are already at the drawn size; the transform only absorbs the
    // sub-pixel difference, so the drawn geometry is dest exactly.
    g.drawImageTransformed (img,
                            juce::AffineTransform::scale (dest.getWidth() / (float) img.getWidth(),
                                                          dest.getHeight() / (float) img.getHeight())
                                .translated (dest.getX(), dest.getY()),
                            false);
}

CachedImageAtScale getCachedAtScale (ResizedImageCache& cache, const juce::Image& source,
                                     const juce::String& name, float scale)
{
    const float w = scale * (float) source.getWidth(), h = scale * (float) source.getHeight();
    CachedImageAtScale c;
    c.image = cache.getResized (source, name, drawnPixels (w), drawnPixels (h));
    if (c.image.isValid())
    {
        // A source 100 px wide at scale 0.333 should cover 33.3 px; the copy has 33, so leftoverX
        // is 33.3 / 33, about 1.009. Without a valid copy both factors stay 1.
        c.leftoverX = w / (float) c.image.getWidth();
        c.leftoverY = h / (float) c.image.getHeight();
    }
    return c;
}

void drawCachedImageTransformed (juce::Graphics& g, ResizedImageCache& cache, const juce::Image& source,
                                 const juce::String& name, float scale, const juce::AffineTransform& placement)
{
    // Written as a negated comparison so that a NaN scale is turned away too.
    if (! source.isValid() || ! (scale > 0.0f))
        return;

    // The remainder is applied before the placement, so it stretches along the image's own axes
    // even when the placement rotates.
    const auto c = getCachedAtScale (cache, source, name, scale);
    if (c.image.isValid())
        g.drawImageTransformed (c.image, c.leftover().followedBy (placement), false);
}
} // namespace ktw::UIKit
