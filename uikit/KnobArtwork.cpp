/*
 * Requests the background at the component's full size, so source and destination rectangles match
 * and drawing scales nothing.
 */
#include "KnobArtwork.h"

#include "KnobSlider.h"

namespace ktw::UIKit
{
void drawKnobBackground (juce::Graphics& g, KnobSlider& knob, const juce::Image& source)
{
    const int w = knob.getWidth(), h = knob.getHeight();
    const auto& img = knob.imageCache->getResized (source, knob.imageName, w, h);
    g.drawImage (img, 0, 0, w, h, 0, 0, w, h);
}
} // namespace ktw::UIKit
