/*
 * Stretches a knob's background over its local bounds, ignoring aspect ratio.
 */
#include "KnobArtwork.h"

#include "DrawCachedImage.h"
#include "KnobSlider.h"

namespace ktw::UIKit
{
void drawKnobBackground (juce::Graphics& g, KnobSlider& knob, const juce::Image& source)
{
    // Knobs sharing an imageName must share the same source artwork.
    drawCachedImage (g, *knob.imageCache, source, knob.imageName, knob.getLocalBounds().toFloat());
}
} // namespace ktw::UIKit
