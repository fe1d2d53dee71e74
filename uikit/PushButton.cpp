#include "PushButton.h"

#include "RoundHitArea.h"

namespace ktw::UIKit
{
namespace
{
constexpr const char* upName = "pushButtonUpImage";
constexpr const char* downName = "pushButtonDownImage";
constexpr float designSize = 85.0f;
} // namespace

PushButton::PushButton() : juce::Button ({})
{
    upImage = decodeEmbeddedImage (upName);
    downImage = decodeEmbeddedImage (downName);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PushButton::~PushButton() = default;

// The framework's own press and release handling stays out (no down state, no auto-repeat,
// no click-on-release): the release counts wherever the pointer is.
void PushButton::mouseDown (const juce::MouseEvent&)
{
    setToggleState (true, juce::sendNotification);
}

void PushButton::mouseUp (const juce::MouseEvent&)
{
    setToggleState (false, juce::sendNotification);
}

bool PushButton::hitTest (int x, int y)
{
    const int d = juce::jmin (getWidth(), getHeight());
    return withinRoundHitArea (x, y, d, (double) (d / 3));
}

void PushButton::paintButton (juce::Graphics& g, bool, bool)
{
    const float s = (float) juce::jmin (getWidth(), getHeight()) / designSize;
    if (getToggleState())
        artwork.drawScaled (g, downImage, downName, s, s, 0.0f, 0.0f);
    else
        artwork.drawScaled (g, upImage, upName, s, s, 0.0f, 0.0f);
}
} // namespace ktw::UIKit
