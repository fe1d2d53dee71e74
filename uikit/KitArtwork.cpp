/*
 * Turns embedded resource bytes into images and paints them through the shared cache. A failed
 * lookup or decode becomes a null image, which drawInto, where both draw paths end, skips.
 */
#include "KitArtwork.h"

#include "BinaryData.h"
#include "DrawCachedImage.h"

namespace ktw::UIKit
{
juce::Image decodeEmbeddedImage (const char* resourceName)
{
    int size = 0;
    if (auto* data = BinaryData::getNamedResource (resourceName, size))
        return decodeArtwork (data, size);
    return {};
}

juce::Image decodeArtwork (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

void KitArtwork::drawScaled (juce::Graphics& g, const juce::Image& source, const char* resourceName,
                             float sx, float sy, float tx, float ty) const
{
    drawInto (g, source, resourceName,
              { tx, ty, (float) source.getWidth() * sx, (float) source.getHeight() * sy });
}

void KitArtwork::drawInto (juce::Graphics& g, const juce::Image& source, const char* resourceName,
                           juce::Rectangle<float> dest) const
{
    // An empty dest, such as drawScaled produces for a zero sx, never reaches the cache.
    if (source.isValid() && ! dest.isEmpty())
        drawCachedImage (g, *cache, source, resourceName, dest);
}
} // namespace ktw::UIKit
