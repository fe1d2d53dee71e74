/*
 * Paints a rotary control in layers: a still background, then a body and pointer turned by one
 * shared angle, then the optional marks. The pictures are decoded once, on construction, and
 * paint() scales them from the square design by the component's width alone, so the height plays
 * no part in the drawing.
 */
#include "MetalKnob.h"

#include "DrawCachedImage.h"
#include "KnobArtwork.h"

#include "BinaryData.h"

namespace ktw::UIKit
{
namespace
{
// Design pixels.
constexpr float centre = 185.0f;
constexpr float hitRadiusDesign = 125.0f;
constexpr float markRadius = 145.0f;
constexpr float lampScale = 0.5f; // the lamps are drawn at half the knob's scale
} // namespace

MetalKnob::MetalKnob()
{
    setKnobStyle();
    background = decodeArtwork (BinaryData::metalKnobBackgroundImage, BinaryData::metalKnobBackgroundImageSize);
    body = decodeArtwork (BinaryData::metalKnobBodyImage, BinaryData::metalKnobBodyImageSize);
    pointer = decodeArtwork (BinaryData::metalKnobPointerImage, BinaryData::metalKnobPointerImageSize);
    loadMarkImages();
    imageName = "metalknob";
}

MetalKnob::~MetalKnob() = default;

void MetalKnob::resized()
{
    placeHitCircle (designSize, centre, hitRadiusDesign);
}

void MetalKnob::paint (juce::Graphics& g)
{
    drawKnobBackground (g, *this, background);

    const float k = (float) getWidth() / designSize;
    // The pivot is the scaled design centre: at 185 px wide, k is 0.5 and the pivot is (92.5,
    // 92.5).
    auto turned = [&] { return juce::AffineTransform::rotation (valueToAngle(), k * centre, k * centre); };

    drawCachedImageTransformed (g, *imageCache, body, bodyName, k, turned());
    if (drawPointer)
    {
        g.setOpacity (isEnabled() ? 1.0f : disabledPartOpacity);
        drawCachedImageTransformed (g, *imageCache, pointer, pointerName, k, turned());
        // Full opacity returns so a disabled pointer's dimming does not carry over to later
        // drawing.
        g.setOpacity (1.0f);
    }

    if (markMode != MarkMode::none)
    {
        const int o = (int) (k * centre);
        // drawMarks() is given no centre, so the origin moves there, cut to whole pixels: 92.5
        // becomes 92.
        g.setOrigin ({ o, o });
        drawMarks (g, (double) (k * lampScale), (double) (k * markRadius));
    }
}
} // namespace ktw::UIKit
