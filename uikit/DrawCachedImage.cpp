#include "DrawCachedImage.h"

namespace ktw::UIKit
{
void drawCachedImage (juce::Graphics& g, ResizedImageCache& cache, const juce::Image& source,
                      const juce::String& name, juce::Rectangle<float> dest)
{
    const int w = juce::jmax (1, juce::roundToInt (dest.getWidth()));
    const int h = juce::jmax (1, juce::roundToInt (dest.getHeight()));
    const auto& img = cache.getResized (source, name, w, h);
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
} // namespace ktw::UIKit
