/*
 * Sends simulated desktop mouse input to a framework button wrapped in the left-button filter and
 * counts its onClick calls. A left click inside must count once, other buttons and a release
 * outside must not count.
 */
#include "DesktopMouse.h"
#include "LeftClickOnly.h"

#include <gtest/gtest.h>

using qgtest::DesktopMouse;

namespace
{
// The plain framework button behind the left-button filter, as the modal's buttons use it.
struct PlainButton : ktw::LeftClickOnly<juce::Button>
{
    PlainButton() : ktw::LeftClickOnly<juce::Button> ("plain") {}
    void paintButton (juce::Graphics&, bool, bool) override {}
};
} // namespace

TEST (LeftClickOnlyButton, OnlyALeftClickTriggersIt)
{
    struct Case { int button; int clicks; };
    for (auto c : { Case { DesktopMouse::left, 1 }, Case { DesktopMouse::right, 0 }, Case { DesktopMouse::middle, 0 } })
    {
        PlainButton button;
        button.setBounds (100, 100, 40, 20);
        int clicks = 0;
        button.onClick = [&] { ++clicks; };
        DesktopMouse mouse (button);
        // The point (20, 10) is the middle of the 40 by 20 button.
        mouse.click ({ 20, 10 }, c.button);
        EXPECT_EQ (clicks, c.clicks);
    }
}

TEST (LeftClickOnlyButton, ALeftReleaseOffTheButtonDoesNotTrigger)
{
    PlainButton button;
    button.setBounds (100, 100, 40, 20);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    DesktopMouse mouse (button);
    mouse.press ({ 20, 10 });
    // The press was accepted, so it is leaving the button before the release that cancels the
    // click.
    mouse.move ({ 200, 200 });
    mouse.release ({ 200, 200 });
    EXPECT_EQ (clicks, 0);
}
