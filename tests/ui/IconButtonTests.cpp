/*
 * Covers how the icon button reacts to the mouse and which of its four images it paints. Clicks go
 * through a simulated desktop mouse to the button inside the left-click wrapper, while the image
 * and hit-area tests set state on the bare button. Painting is read back from a recording context
 * and matched against the button's own images. The drag and click tests belong together: a press
 * alone keeps the normal image, and only movement brings up the pressed one.
 */
#include "ControlTestSupport.h"
#include "DesktopMouse.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

using qgtest::DesktopMouse;

TEST (IconButton, FlipsOnALeftClickOnlyWhenItTogglesAndIsEnabled)
{
    struct Case { bool toggles; bool enabled; int button; bool flips; };
    // One row flips and each of the others changes a single condition of it, so every condition is
    // shown to block the flip by itself.
    const Case cases[] = {
        { false, true, DesktopMouse::left, false },
        { true, true, DesktopMouse::left, true },
        { true, false, DesktopMouse::left, false },
        { true, true, DesktopMouse::right, false },
    };
    for (auto& c : cases)
    {
        juce::Component parent;
        ktw::UIKit::LeftClickOnly<ktw::UIKit::IconButton> button;
        parent.setBounds (100, 100, 200, 200);
        parent.addAndMakeVisible (button);
        button.setBounds (10, 10, 69, 69);
        button.togglesOnClick = c.toggles;
        // Disabled through its parent: an ancestor counts too.
        parent.setEnabled (c.enabled);
        int clicks = 0;
        button.onClick = [&] { ++clicks; };
        DesktopMouse mouse (parent);
        // The mouse works on the parent, so (44, 44) less the button's origin (10, 10) is (34,
        // 34), the centre of the round hit area.
        mouse.click ({ 44, 44 }, c.button);
        EXPECT_EQ (button.getToggleState(), c.flips) << c.toggles << c.enabled << c.button;
        // onClick goes with the flip: a left click on an enabled button that does not toggle is
        // expected to leave the count at 0 as well.
        EXPECT_EQ (clicks, c.flips ? 1 : 0);
    }
}

TEST (IconButton, ShowsTheImageOfItsStateAndOffWhenDisabled)
{
    struct Case { bool enabled; bool on; juce::Button::ButtonState state; const char* expected; };
    // Hovering has no image of its own and shows "on", and being disabled outranks the toggle
    // state, so a button that is on still shows "off".
    const Case cases[] = {
        { true, false, juce::Button::buttonNormal, "off" },
        { true, true, juce::Button::buttonNormal, "on" },
        { true, false, juce::Button::buttonDown, "offPressed" },
        { true, true, juce::Button::buttonDown, "onPressed" },
        { true, true, juce::Button::buttonOver, "on" },
        { false, true, juce::Button::buttonNormal, "off" },
    };
    for (auto& c : cases)
    {
        ktw::UIKit::IconButton button;
        // Deliberately taller than wide: the image must stay a 69 x 69 square at the top instead
        // of stretching to 80.
        button.setSize (69, 80);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setState (c.state);
        button.setEnabled (c.enabled);
        const std::map<juce::String, const juce::Image*> byName { { "off", &button.offImage },
                                                                  { "offPressed", &button.offPressedImage },
                                                                  { "on", &button.onImage },
                                                                  { "onPressed", &button.onPressedImage } };
        auto images = qgtest::RecordingGraphics::paintInto (button).images();
        ASSERT_EQ (images.size(), 1u);
        qgtest::expectDrawnAt (images[0], { 0.0f, 0.0f, 69.0f, 69.0f });
        // Tests all four images, so the painted one must match the expected image and none of the
        // other three.
        for (auto& [name, image] : byName)
            EXPECT_EQ (qgtest::drawnFrom (images[0].image, *image), name == c.expected) << c.expected << " vs " << name;
    }
}

TEST (IconButton, ALeftDragOverItShowsThePressedImage)
{
    ktw::UIKit::LeftClickOnly<ktw::UIKit::IconButton> button;
    button.setBounds (100, 100, 69, 69);
    DesktopMouse mouse (button, juce::MouseInputSource::InputSourceType::pen);
    mouse.press ({ 34, 34 });
    // One pixel of movement is enough to turn the press into the down state.
    mouse.move ({ 35, 34 });
    EXPECT_EQ (button.getState(), juce::Button::buttonDown);
    auto images = qgtest::RecordingGraphics::paintInto (button).images();
    ASSERT_EQ (images.size(), 1u);
    EXPECT_TRUE (qgtest::drawnFrom (images[0].image, button.offPressedImage));
    mouse.release ({ 35, 34 });
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}

TEST (IconButton, AClickWithoutMovementNeverShowsThePressedImage)
{
    ktw::UIKit::LeftClickOnly<ktw::UIKit::IconButton> button;
    button.togglesOnClick = true;
    button.setBounds (100, 100, 69, 69);
    DesktopMouse mouse (button, juce::MouseInputSource::InputSourceType::pen);
    mouse.press ({ 34, 34 });
    // Pressing alone neither puts the button down nor takes keyboard focus, yet the release below
    // still toggles it.
    EXPECT_NE (button.getState(), juce::Button::buttonDown);
    EXPECT_FALSE (button.hasKeyboardFocus (true));
    auto images = qgtest::RecordingGraphics::paintInto (button).images();
    ASSERT_EQ (images.size(), 1u);
    EXPECT_TRUE (qgtest::drawnFrom (images[0].image, button.offImage));
    mouse.release ({ 34, 34 });
    EXPECT_TRUE (button.getToggleState());
}

TEST (IconButton, HitsInsideTheSmallerSideOver2Point75)
{
    // d = 69: centre (34, 34), radius 25.09.
    struct Case { int x, y; bool hits; };
    // The limit is 69 / 2.75 = 25.09, so 25 pixels from the centre hits and 26 misses. The row
    // (34, 9) also fixes the centre at the truncated 34: measured from 34.5 the distance would be
    // about 25.5 and miss.
    const Case cases[] = { { 34, 9, true }, { 34, 8, false }, { 59, 34, true }, { 60, 34, false }, { 34, 34, true } };
    ktw::UIKit::IconButton button;
    button.setSize (69, 69);
    for (auto& c : cases)
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hits) << c.x << ", " << c.y;
}
