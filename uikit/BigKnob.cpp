#include "BigKnob.h"

#include "DrawCachedImage.h"
#include "KnobArtwork.h"

#include "BinaryData.h"

namespace ktw::UIKit
{
namespace
{
// Design pixels.
constexpr float centre = 400.0f;
constexpr float hitRadiusDesign = 165.0f;
constexpr float markRadius = 180.0f;
} // namespace

BigKnob::Marker::Marker()
{
    image = decodeArtwork (BinaryData::bigKnobMarkerImage, BinaryData::bigKnobMarkerImageSize);
    setInterceptsMouseClicks (false, false);
}

BigKnob::Marker::~Marker() = default;

void BigKnob::Marker::paint (juce::Graphics& g)
{
    // Stretched over the whole Marker, from the copy cached at the Marker's size.
    if (! getLocalBounds().isEmpty())
        drawCachedImage (g, *imageCache, image, cacheName, getLocalBounds().toFloat());
}

BigKnob::BigKnob (bool light) : lightVariant (light)
{
    setKnobStyle();
    addAndMakeVisible (marker);
    onValueChange = [this] { updateMarkerTransform(); };
    darkBackground = decodeArtwork (BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize);
    lightBackground = decodeArtwork (BinaryData::bigKnobLightImage, BinaryData::bigKnobLightImageSize);
    loadMarkImages();
    imageName = lightVariant ? "lightbigknob" : "bigknob";
}

BigKnob::~BigKnob() = default;

void BigKnob::enablementChanged()
{
    // Only the pointer dims; the cursor stays the drag cursor. The marks show the
    // enablement too, so the knob repaints.
    marker.setAlpha (isEnabled() ? 1.0f : disabledPartOpacity);
    repaint();
}

void BigKnob::resized()
{
    placeHitCircle (designSize, centre, hitRadiusDesign);

    const float k = (float) getWidth() / designSize;
    const int d = (int) (k * (float) Marker::designSize);
    marker.setBounds ((int) ((getWidth() - d) * 0.5), (int) ((getHeight() - d) * 0.5), d, d);
    updateMarkerTransform();
}

void BigKnob::updateMarkerTransform()
{
    // About the knob's centre in this component's coordinates, not the Marker's corner.
    const float r = ((float) getWidth() / designSize) * centre;
    marker.setTransform (juce::AffineTransform::rotation (valueToAngle(), r, r));
}

void BigKnob::paint (juce::Graphics& g)
{
    drawKnobBackground (g, *this, lightVariant ? lightBackground : darkBackground);

    if (markMode != MarkMode::none)
    {
        const float k = (float) getWidth() / designSize;
        const int o = (int) (k * centre);
        g.setOrigin ({ o, o });
        drawMarks (g, k, (double) (k * markRadius));
    }
}
} // namespace ktw::UIKit
