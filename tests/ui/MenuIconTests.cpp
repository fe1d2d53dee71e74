/*
 * Drives the menu icon's mouse handlers with hand-made events and records its painting. A click is
 * reported on the release of the left button, through an onClick that may be left unset, and the
 * drawing is three bars in the normal colour.
 */
#include "MenuIcon.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{
juce::MouseEvent mouse (juce::Component& c, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, { 5.0f, 5.0f }, now, 1, false };
}
} // namespace

TEST (MenuIcon, LeftReleaseCallsOnClickWhenSet)
{
    ktw::MenuIcon icon;
    icon.setBounds (0, 0, 20, 20);

    // Without a handler a click does nothing at all.
    icon.mouseDown (mouse (icon, juce::ModifierKeys::leftButtonModifier));
    icon.mouseUp (mouse (icon, juce::ModifierKeys::leftButtonModifier));

    int clicks = 0;
    icon.onClick = [&] { ++clicks; };
    // Releases of the other buttons are sent with a handler set, so a count of zero comes from the
    // button check.
    icon.mouseUp (mouse (icon, juce::ModifierKeys::rightButtonModifier));
    icon.mouseUp (mouse (icon, juce::ModifierKeys::middleButtonModifier));
    EXPECT_EQ (clicks, 0);
    // The press alone must not report; the count rises at the release.
    icon.mouseDown (mouse (icon, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (clicks, 0);
    icon.mouseUp (mouse (icon, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (clicks, 1);
}

TEST (MenuIcon, DrawsThreeFullWidthBars)
{
    const juce::Colour normal (0xff123456);
    ktw::MenuIcon icon (normal, juce::Colours::white, 0.5f);
    icon.setBounds (0, 0, 30, 70);

    auto bars = qgtest::RecordingGraphics::paintInto (icon).callsOf (qgtest::DrawCall::Kind::fillPath);
    ASSERT_EQ (bars.size(), 3u);
    // The 70 pixel height splits into sevenths: bars of 10 pixels with gaps of 20 between them.
    const float tops[] = { 0.0f, 30.0f, 60.0f };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (bars[i].bounds, juce::Rectangle<float> (0, tops[i], 30, 10)) << i;
        EXPECT_EQ (bars[i].colour(), normal) << i;
    }
}
