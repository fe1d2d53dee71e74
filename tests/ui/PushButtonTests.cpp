/*
 * Tests a momentary button that is on only while the left button is held, so one click produces
 * two callbacks and two parameter gestures. Simulated mouse input passes through the left-button
 * filter, switches the toggle state and from there reaches onClick or the attached parameter,
 * without a message loop in between. The hit area and the drawing are tested on the bare button,
 * because they depend only on its size and toggle state.
 */
#include "ControlTestSupport.h"
#include "DesktopMouse.h"
#include "LeftClickOnly.h"
#include "ParameterHost.h"
#include "PushButton.h"
#include "RecordingGraphics.h"

#include "QuoravelGateAudioProcessor.h"

#include <gtest/gtest.h>

using qgtest::DesktopMouse;

namespace
{
// Stores the toggle state as seen inside each callback, so the order of the entries shows whether
// the state had already changed when onClick ran. The callback keeps references to the log and the
// button, so both must stay in place while clicks arrive.
struct ClickLog
{
    explicit ClickLog (juce::Button& b)
    {
        b.onClick = [this, &b] { states.push_back (b.getToggleState()); };
    }
    std::vector<bool> states;
};
} // namespace

TEST (PushButton, ALeftClickReportsThePressAndTheRelease)
{
    ktw::UIKit::LeftClickOnly<ktw::UIKit::PushButton> button;
    button.setBounds (100, 100, 35, 35);
    ClickLog log (button);
    DesktopMouse mouse (button);

    mouse.press ({ 17, 17 });
    EXPECT_TRUE (button.getToggleState());
    mouse.release ({ 17, 17 });
    EXPECT_FALSE (button.getToggleState());
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ (log.states, (std::vector<bool> { true, false }));
}

TEST (PushButton, ReleasingAfterDraggingOffStillLetsGo)
{
    ktw::LeftClickOnly<ktw::UIKit::PushButton> button;
    button.setBounds (100, 100, 35, 35);
    ClickLog log (button);
    DesktopMouse mouse (button);

    mouse.press ({ 17, 17 });
    mouse.move ({ 200, 200 });
    // Leaving the button while it is held does not let go; only the release does.
    EXPECT_TRUE (button.getToggleState());
    mouse.release ({ 200, 200 });
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (log.states, (std::vector<bool> { true, false }));
}

TEST (PushButton, OtherButtonsCallNothing)
{
    for (int which : { DesktopMouse::right, DesktopMouse::middle })
    {
        ktw::UIKit::LeftClickOnly<ktw::UIKit::PushButton> button;
        button.setBounds (100, 100, 35, 35);
        ClickLog log (button);
        DesktopMouse mouse (button);
        mouse.press ({ 17, 17 }, which);
        // The button stays off during the press, and the empty log below shows that the release
        // was silent too.
        EXPECT_FALSE (button.getToggleState());
        mouse.release ({ 17, 17 });
        EXPECT_TRUE (log.states.empty());
    }
}

TEST (PushButton, AnAttachedParameterSeesOneThenZeroAsTwoGestures)
{
    QuoravelGateAudioProcessor processor;
    ktw::UIKit::LeftClickOnly<ktw::UIKit::PushButton> button;
    // Declared after the processor and the button, so it is destroyed before either of them.
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.apvts, "reset", button);
    button.setBounds (100, 100, 35, 35);
    DesktopMouse mouse (button);
    qgtest::ParameterRecorder recorder (*processor.resetParam);

    mouse.press ({ 17, 17 });
    EXPECT_TRUE (processor.resetParam->get());
    mouse.release ({ 17, 17 });
    EXPECT_FALSE (processor.resetParam->get());
    using Kind = qgtest::HostEvent::Kind;
    // Each edge is a complete gesture of its own, so the host gets start, value, end twice. The
    // gesture events carry 0 as a filler value.
    EXPECT_EQ (recorder.events, (std::vector<qgtest::HostEvent> { { Kind::gestureStart, 0 }, { Kind::value, 1 }, { Kind::gestureEnd, 0 },
                                                               { Kind::gestureStart, 0 }, { Kind::value, 0 }, { Kind::gestureEnd, 0 } }));
}

TEST (PushButton, HitsInsideAThirdOfTheSmallerSide)
{
    // d = 35: centre (17, 17), radius 35 / 3 = 11 whole pixels; the circle is in the top-left
    // square when the button is not square.
    struct Case { int w, h, x, y; bool hits; };
    // A hit needs a distance below 11: (17, 7) is 10 away and hits, (17, 6) is 11 away and misses.
    // In the 60 by 35 row (28, 17) misses, though it would hit if the circle were centred on the
    // full width at x = 30.
    const Case cases[] = { { 35, 35, 17, 7, true }, { 35, 35, 17, 6, false }, { 35, 35, 27, 17, true },
                           { 35, 35, 28, 17, false }, { 35, 60, 17, 28, false }, { 60, 35, 28, 17, false },
                           { 60, 35, 27, 17, true } };
    for (auto& c : cases)
    {
        ktw::UIKit::PushButton button;
        button.setSize (c.w, c.h);
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hits) << c.w << "x" << c.h << " at " << c.x << ", " << c.y;
    }
}

TEST (PushButton, DrawsTheUpOrDownImageOverTheTopLeftSquare)
{
    ktw::UIKit::PushButton button;
    button.setSize (60, 35);
    for (bool on : { false, true })
    {
        // Sets the state without notifying, so only the painting is affected.
        button.setToggleState (on, juce::dontSendNotification);
        auto images = qgtest::RecordingGraphics::paintInto (button).images();
        ASSERT_EQ (images.size(), 1u);
        qgtest::expectDrawnAt (images[0], { 0.0f, 0.0f, 35.0f, 35.0f });
        EXPECT_TRUE (qgtest::drawnFrom (images[0].image, on ? button.downImage : button.upImage));
    }
    // Guards the check in the loop: if the two images counted as the same, it would pass whichever
    // one was drawn.
    EXPECT_FALSE (qgtest::drawnFrom (button.upImage, button.downImage));
}
