#include "IconButton.h"

#include "RoundHitArea.h"

namespace ktw::UIKit
{
namespace
{
constexpr const char* offName = "iconButtonOffImage";
constexpr const char* offPressedName = "iconButtonOffPressedImage";
constexpr const char* onName = "iconButtonOnImage";
constexpr const char* onPressedName = "iconButtonOnPressedImage";
constexpr float designSize = 69.0f;
// The hit circle's radius is the smaller side divided by this.
constexpr double hitRadiusDivisor = 2.75;
} // namespace

IconButton::IconButton() : juce::Button ({})
{
    offImage = decodeEmbeddedImage (offName);
    offPressedImage = decodeEmbeddedImage (offPressedName);
    onImage = decodeEmbeddedImage (onName);
    onPressedImage = decodeEmbeddedImage (onPressedName);
    togglesOnClick = false;
    // No keyboard focus: gaining it on a press would show the pressed image for a plain click.
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

IconButton::~IconButton() = default;

void IconButton::mouseDown (const juce::MouseEvent& e)
{
    // A left press does nothing: the pressed look comes only from a drag over the button.
    if (! e.mods.isLeftButtonDown())
    {
        setState (juce::Button::buttonNormal);
        repaint();
    }
}

void IconButton::mouseUp (const juce::MouseEvent& e)
{
    if (togglesOnClick && isEnabled() && e.mods.isLeftButtonDown())
        setToggleState (! getToggleState(), juce::sendNotification);
    setState (juce::Button::buttonNormal);
}

bool IconButton::hitTest (int x, int y)
{
    const int d = juce::jmin (getWidth(), getHeight());
    return withinRoundHitArea (x, y, d, (double) d / hitRadiusDivisor);
}

void IconButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const float s = (float) juce::jmin (getWidth(), getHeight()) / designSize;
    const bool on = getToggleState();
    if (! isEnabled())
        artwork.drawScaled (g, offImage, offName, s, s, 0.0f, 0.0f);
    else if (down)
        artwork.drawScaled (g, on ? onPressedImage : offPressedImage, on ? onPressedName : offPressedName, s, s, 0.0f, 0.0f);
    else
        artwork.drawScaled (g, on ? onImage : offImage, on ? onName : offName, s, s, 0.0f, 0.0f);
}
} // namespace ktw::UIKit
