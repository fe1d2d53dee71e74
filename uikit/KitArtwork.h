#pragma once

#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw::UIKit
{
// Decodes one embedded PNG by its resource name. A resource that is missing or does not
// decode gives a null image, which the controls then never draw.
juce::Image decodeEmbeddedImage (const char* resourceName);

// An embedded PNG decoded from its data; null when it does not decode.
juce::Image decodeArtwork (const char* data, int size);

// Draws a control's artwork where the control's geometry puts it, from a copy the shared
// image cache resized once for that size, so paint never resizes anything.
class KitArtwork
{
public:
    // The image under a scale by (sx, sy) followed by a translation by (tx, ty); the cache
    // key is the artwork's resource name.
    void drawScaled (juce::Graphics&, const juce::Image& source, const char* resourceName,
                     float sx, float sy, float tx, float ty) const;

    // The whole image stretched over dest.
    void drawInto (juce::Graphics&, const juce::Image& source, const char* resourceName,
                   juce::Rectangle<float> dest) const;

private:
    juce::SharedResourcePointer<ResizedImageCache> cache;
};
} // namespace ktw::UIKit
