/*
 * Draws a knob in layers: the body, the indicator turned to the current value, then any marks.
 * Both bodies are decoded at construction and paint picks one by variant. Sizes are design pixels,
 * scaled by the width alone.
 */
#include "SmallKnob.h"

#include "DrawCachedImage.h"
#include "KnobArtwork.h"

#include "BinaryData.h"

namespace ktw::UIKit
{
namespace
{
// Design pixels.
constexpr float centre = 180.5f;
constexpr float hitRadiusDesign = 125.0f;
constexpr double markRadius = 112.5;
} // namespace

SmallKnob::SmallKnob (bool light) : lightVariant (light)
{
    setKnobStyle();
    darkBackground = decodeArtwork (BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize);
    lightBackground = decodeArtwork (BinaryData::smallKnobLightImage, BinaryData::smallKnobLightImageSize);
    indicator = decodeArtwork (BinaryData::smallKnobIndicatorImage, BinaryData::smallKnobIndicatorImageSize);
    imageName = lightVariant ? "lightsmallknob" : "smallknob";
    loadMarkImages();
}

SmallKnob::~SmallKnob() = default;

void SmallKnob::resized()
{
    placeHitCircle (designSize, centre, hitRadiusDesign);
}

void SmallKnob::paint (juce::Graphics& g)
{
    drawKnobBackground (g, *this, lightVariant ? lightBackground : darkBackground);

    const float k = (float) getWidth() / designSize;
    // Set after the body is drawn, so disabling dims the indicator but not the body; the reset
    // below keeps the marks at full strength.
    g.setOpacity (isEnabled() ? 1.0f : disabledPartOpacity);
    drawCachedImageTransformed (g, *imageCache, indicator, indicatorName, k,
                                juce::AffineTransform::rotation (valueToAngle(), k * centre, k * centre));
    g.setOpacity (1.0f);

    if (markMode != MarkMode::none)
    {
        // The origin is truncated from a double product, the hit centre from a float one: at
        // some widths they differ by a pixel.
        const int o = (int) ((double) k * (double) centre);
        // centre is half of designSize, so o is about half the width, and an even width puts the
        // product next to a whole number, where rounding in k decides the truncation.
        g.setOrigin ({ o, o });
        drawMarks (g, k, (double) k * markRadius);
    }
}
} // namespace ktw::UIKit
