/*
 * Checks how two on/off switches and two multi-position switches draw themselves, which points
 * they accept as hits, and how they answer a simulated mouse. The drawing tests size a switch, set
 * its state, paint it into a recording graphics context and compare four images, in the order
 * start slice, middle slice, end slice, handle. The mouse tests press, move and release over a
 * switch, then read a log of its callbacks or the events that reach a processor's parameter.
 */
#include "ControlTestSupport.h"
#include "DesktopMouse.h"
#include "LeftClickOnly.h"
#include "ParameterHost.h"
#include "RecordingGraphics.h"
#include "Switches.h"

#include "QuoravelGateAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using qgtest::DesktopMouse;
using qgtest::expectDrawnAt;

namespace
{
juce::Rectangle<float> box (float x, float y, float w, float h) { return { x, y, w, h }; }
} // namespace

// The editor's reset switch at scale 1: 70 x 40, s = 40/95.
TEST (HorizontalSwitch, DrawsTheThreeSlicesAndTheHandleWhereTheGeometrySays)
{
    // expectLight needs both flags: the alternate track shows only when the option is set and the
    // switch is on. handleX is -3 * s = -1.263 when off and 70 - 90 * s = 32.105 when on.
    struct Case { bool on; bool alternateWhenOn; bool expectLight; float handleX; };
    const Case cases[] = {
        { false, false, false, -1.263f },
        { true, false, false, 32.105f },
        { false, true, false, -1.263f },
        { true, true, true, 32.105f },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("on ") + (c.on ? "1" : "0") + " alternate " + (c.alternateWhenOn ? "1" : "0"));
        ktw::UIKit::LeftClickOnly<ktw::UIKit::HorizontalSwitch> sw;
        sw.setBounds (0, 0, 70, 40);
        sw.alternateTrackWhenOn = c.alternateWhenOn;
        sw.setToggleState (c.on, juce::dontSendNotification);

        // The handle is painted last, so it lies on top of the track. The size check is an ASSERT
        // because the lines below index up to 3.
        const auto images = qgtest::RecordingGraphics::paintInto (sw).images();
        ASSERT_EQ (images.size(), 4u);
        const float s = 40.0f / 95.0f;
        // 35.211 is 70 - 2 * (39 * s - 0.5) - 7 * s. The light middle is stretched by 77/76, to
        // about 35.674.
        const float middle = 35.211f * (c.expectLight ? 77.0f / 76.0f : 1.0f);
        expectDrawnAt (images[0], box (0.0f, 0.0f, 39.0f * s, 40.0f));
        // The middle starts at 39 * s - 0.5 = 15.921, half a pixel inside the 16.421 wide start
        // slice. The end slice starts at 50.882, a quarter pixel before the dark middle ends at
        // 51.132, so neighbours overlap rather than leave a gap.
        expectDrawnAt (images[1], box (15.921f, 0.0f, middle, 40.0f));
        expectDrawnAt (images[2], box (50.882f, 0.0f, 39.0f * s, 40.0f));
        expectDrawnAt (images[3], box (c.handleX, 0.842f, 40.0f, 40.0f));

        EXPECT_TRUE (qgtest::drawnFrom (images[0].image, c.expectLight ? sw.alternateTrackStartImage : sw.trackStartImage));
        EXPECT_TRUE (qgtest::drawnFrom (images[1].image, c.expectLight ? sw.alternateTrackMiddleImage : sw.trackMiddleImage));
        EXPECT_TRUE (qgtest::drawnFrom (images[2].image, c.expectLight ? sw.alternateTrackEndImage : sw.trackEndImage));
        EXPECT_TRUE (qgtest::drawnFrom (images[3].image, sw.handleImage));
    }
}

TEST (HorizontalSwitch, TheLightAndDarkTracksDifferInTheArtwork)
{
    // Guards the test above: it can only tell the tracks apart if the artwork does.
    ktw::UIKit::HorizontalSwitch sw;
    EXPECT_FALSE (qgtest::drawnFrom (sw.trackMiddleImage, sw.alternateTrackMiddleImage));
}

// Expects the horizontal switch's slice geometry with x and y exchanged: 15.921 and 50.882 return
// as y positions and 35.211 as a height.
TEST (VerticalSwitch, DrawsItsTrackDownwardsWithOnAtTheTop)
{
    ktw::UIKit::VerticalSwitch sw;
    sw.setBounds (0, 0, 40, 70);
    sw.alternateTrackWhenOn = true;
    const float s = 40.0f / 95.0f;
    for (bool on : { false, true })
    {
        sw.setToggleState (on, juce::dontSendNotification);
        const auto images = qgtest::RecordingGraphics::paintInto (sw).images();
        ASSERT_EQ (images.size(), 4u);
        expectDrawnAt (images[0], box (0.0f, 0.0f, 40.0f, 39.0f * s));
        expectDrawnAt (images[1], box (0.0f, 15.921f, 40.0f, 35.211f * (on ? 77.0f / 76.0f : 1.0f)));
        expectDrawnAt (images[2], box (0.0f, 50.882f, 40.0f, 39.0f * s));
        // Off puts the handle at 70 - 89 * s = 32.526, near the bottom; on puts it at -2 * s =
        // -0.842, slightly above the top edge.
        expectDrawnAt (images[3], box (4.0f * s, on ? -2.0f * s : 70.0f - 89.0f * s, 40.0f, 40.0f));
        EXPECT_TRUE (qgtest::drawnFrom (images[1].image, on ? sw.alternateTrackMiddleImage : sw.trackMiddleImage));
    }
}

// The handle follows the value's share of the range. Horizontally x = share * (120 - 87 * s) - 3 *
// s; vertically the share counts from the bottom, so y = (1 - share) * (120 - 83 * s) - 3 * s.
TEST (MultiSwitch, HandleSitsAtTheValuesPlaceInTheRange)
{
    struct Case { double value; float expectedHorizontalX; float expectedVerticalY; };
    // 120 x 40 horizontal and 40 x 120 vertical, s = 40/95, range 0 to 2.
    const float s = 40.0f / 95.0f;
    // In numbers, x runs -1.263, 40.421, 82.105 while y runs 83.789, 41.263, -1.263: a larger
    // value moves the handle right or up.
    const Case cases[] = {
        { 0.0, -3.0f * s, 120.0f - 86.0f * s },
        { 1.0, 0.5f * (120.0f - 87.0f * s) - 3.0f * s, 0.5f * (120.0f - 83.0f * s) - 3.0f * s },
        { 2.0, 120.0f - 90.0f * s, -3.0f * s },
    };
    ktw::UIKit::HorizontalMultiSwitch horizontal;
    ktw::UIKit::VerticalMultiSwitch vertical;
    horizontal.setBounds (0, 0, 120, 40);
    vertical.setBounds (0, 0, 40, 120);
    // The casts give the list one element type. The range has to be set before any value, since a
    // slider clips values to its range.
    for (auto* slider : { (juce::Slider*) &horizontal, (juce::Slider*) &vertical })
        slider->setRange (0.0, 2.0, 1.0);
    for (auto& c : cases)
    {
        horizontal.setValue (c.value, juce::dontSendNotification);
        vertical.setValue (c.value, juce::dontSendNotification);
        const auto h = qgtest::RecordingGraphics::paintInto (horizontal).images();
        const auto v = qgtest::RecordingGraphics::paintInto (vertical).images();
        ASSERT_EQ (h.size(), 4u);
        ASSERT_EQ (v.size(), 4u);
        expectDrawnAt (h[3], box (c.expectedHorizontalX, 2.0f * s, 40.0f, 40.0f));
        expectDrawnAt (v[3], box (4.0f * s, c.expectedVerticalY, 40.0f, 40.0f));
    }
}

TEST (MultiSwitch, TracksFollowTheirOrientationsGeometry)
{
    // cap = 15.921 is an end slice less its half pixel of overlap, and margin = 2.947. The
    // horizontal middle is then 85.211 wide and the end slice starts at 100.882.
    const float s = 40.0f / 95.0f, cap = 39.0f * s - 0.5f, margin = 7.0f * s;
    ktw::UIKit::HorizontalMultiSwitch horizontal;
    horizontal.setBounds (0, 0, 120, 40);
    auto h = qgtest::RecordingGraphics::paintInto (horizontal).images();
    ASSERT_EQ (h.size(), 4u);
    expectDrawnAt (h[0], box (0.0f, 0.0f, 39.0f * s, 40.0f));
    expectDrawnAt (h[1], box (cap, 0.0f, 120.0f - 2.0f * cap - margin, 40.0f));
    expectDrawnAt (h[2], box (120.0f - cap - margin - 0.25f, 0.0f, 39.0f * s, 40.0f));

    // The vertical multi-switch puts its slices on whole pixels: middle from y = 15 and
    // 120 - 32 - margin long, end at floor(120 - cap - margin) - 1 = 100.
    ktw::UIKit::VerticalMultiSwitch vertical;
    vertical.setBounds (0, 0, 40, 120);
    auto v = qgtest::RecordingGraphics::paintInto (vertical).images();
    ASSERT_EQ (v.size(), 4u);
    expectDrawnAt (v[0], box (0.0f, 0.0f, 40.0f, 39.0f * s));
    expectDrawnAt (v[1], box (0.0f, 15.0f, 40.0f, 120.0f - 32.0f - margin));
    expectDrawnAt (v[2], box (0.0f, 100.0f, 40.0f, 39.0f * s));
}

namespace
{
struct HitCase { int x, y; bool hits; };

// Runs one table against a default-built switch of the given size. Taking the array by reference
// lets the compiler deduce n, so callers name only the switch type.
template <typename Switch, size_t n>
void expectHits (int width, int height, const HitCase (&cases)[n])
{
    Switch sw;
    sw.setBounds (0, 0, width, height);
    for (auto& c : cases)
        EXPECT_EQ (sw.hitTest (c.x, c.y), c.hits) << width << "x" << height << " at " << c.x << ", " << c.y;
}
} // namespace

TEST (Switches, HitTestsUseTheirSinglePrecisionBoxes)
{
    // 2/70 is below 0.0333, 68/70 above 0.9666, 4/40 is exactly 0.1 and the test is strict.
    const HitCase horizontal[] = { { 2, 20, false }, { 3, 20, true }, { 67, 20, true }, { 68, 20, false },
                                   { 35, 4, false }, { 35, 5, true }, { 35, 35, true }, { 35, 36, false } };
    // The first four points sit at mid-height so that only x decides, the others at mid-width so
    // that only y does.
    expectHits<ktw::UIKit::HorizontalSwitch> (70, 40, horizontal);

    // 40 x 70: 6/40 = 0.15, 34/40 = 0.85, 7/70 = 0.1 and 63/70 = 0.9 all miss.
    const HitCase vertical[] = { { 6, 35, false }, { 7, 35, true }, { 33, 35, true }, { 34, 35, false },
                                 { 20, 7, false }, { 20, 8, true }, { 20, 62, true }, { 20, 63, false } };
    expectHits<ktw::UIKit::VerticalSwitch> (40, 70, vertical);

    // 12/120 = 0.1 and 108/120 = 0.9 lie on the limits and miss, as does 4/40 = 0.1 in height; one
    // pixel further in hits.
    const HitCase horizontalMulti[] = { { 12, 20, false }, { 13, 20, true }, { 107, 20, true }, { 108, 20, false },
                                        { 60, 4, false }, { 60, 5, true } };
    expectHits<ktw::UIKit::HorizontalMultiSwitch> (120, 40, horizontalMulti);

    // 40 x 120 (3/120 = 0.025, 4/120 ≈ 0.0333 rounds above 0.0333f, 116/120 ≈ 0.9667).
    const HitCase verticalMulti[] = { { 6, 60, false }, { 7, 60, true }, { 20, 3, false }, { 20, 4, true },
                                      { 20, 115, true }, { 20, 116, false } };
    expectHits<ktw::UIKit::VerticalMultiSwitch> (40, 120, verticalMulti);

    // Without setBounds the width and height are zero, and even the corner point has to miss.
    ktw::UIKit::HorizontalSwitch unsized;
    EXPECT_FALSE (unsized.hitTest (0, 0));
}

namespace
{
// Logs the notifications in the order they reach the switch's own hooks and its users.
struct LoggingSwitch : ktw::UIKit::LeftClickOnly<ktw::UIKit::HorizontalSwitch>, juce::Button::Listener
{
    // Registers the switch as its own listener and fills both callback slots, so one log shows the
    // order of hooks, listener calls and callbacks. onClick also records the toggle state, which
    // tells whether the flip came first.
    LoggingSwitch()
    {
        addListener (this);
        onClick = [this] { log.add ("onClick " + juce::String ((int) getToggleState())); };
        onStateChange = [this] { log.add ("onStateChange"); };
    }
    ~LoggingSwitch() override { removeListener (this); }
    using juce::Button::clicked;
    using juce::Button::Listener::buttonStateChanged;
    // The using lines above keep the base overloads of these names visible, which the overrides
    // would otherwise hide.
    void clicked() override { log.add ("clicked"); }
    void buttonStateChanged() override { log.add ("buttonStateChanged"); }
    void buttonClicked (juce::Button*) override { log.add ("buttonClicked"); }
    juce::StringArray log;
};
} // namespace

TEST (HorizontalSwitch, ALeftReleaseFlipsItWhereverThePointerWentWithEveryNotificationBeforeItReturns)
{
    LoggingSwitch sw;
    sw.setBounds (100, 100, 70, 40);
    DesktopMouse mouse (sw);

    mouse.press ({ 35, 20 });
    mouse.move ({ 300, 300 });
    EXPECT_FALSE (sw.getToggleState());
    // Drops whatever the press and the move logged, leaving only what the release causes.
    sw.log.clear();
    mouse.release ({ 300, 300 });
    EXPECT_TRUE (sw.getToggleState());
    // The 1 shows that the state had already flipped when onClick ran. The log is read straight
    // after the release, so a notification that arrived later would be missing from it.
    EXPECT_EQ (sw.log.joinIntoString (", "), "clicked, buttonClicked, onClick 1, buttonStateChanged, onStateChange");

    // And back.
    mouse.click ({ 35, 20 });
    EXPECT_FALSE (sw.getToggleState());
}

TEST (HorizontalSwitch, OtherButtonsNeverFlipIt)
{
    for (int button : { DesktopMouse::right, DesktopMouse::middle })
    {
        LoggingSwitch sw;
        sw.setBounds (100, 100, 70, 40);
        DesktopMouse mouse (sw);
        sw.log.clear();
        mouse.click ({ 35, 20 }, button);
        EXPECT_FALSE (sw.getToggleState());
        // contains compares whole entries, and a flip from off to on would log exactly this one.
        EXPECT_FALSE (sw.log.contains ("onClick 1"));
    }
}

TEST (HorizontalSwitch, EachFlipReachesTheParameterAsOneGesture)
{
    QuoravelGateAudioProcessor processor;
    ktw::UIKit::LeftClickOnly<ktw::UIKit::HorizontalSwitch> sw;
    // Locals are destroyed in reverse order, so the attachment goes before the switch and the
    // processor it is tied to. Keep this order of declarations.
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.apvts, "reset", sw);
    sw.setBounds (100, 100, 70, 40);
    DesktopMouse mouse (sw);
    qgtest::ParameterRecorder recorder (*processor.resetParam);

    mouse.click ({ 35, 20 });
    EXPECT_EQ (processor.resetParam->get(), true);
    mouse.click ({ 35, 20 });
    EXPECT_EQ (processor.resetParam->get(), false);
    using Kind = qgtest::HostEvent::Kind;
    // Whole lists are compared, so a repeated value, a missing gesture end or an extra event fails
    // the test.
    EXPECT_EQ (recorder.events, (std::vector<qgtest::HostEvent> { { Kind::gestureStart, 0 }, { Kind::value, 1 }, { Kind::gestureEnd, 0 },
                                                               { Kind::gestureStart, 0 }, { Kind::value, 0 }, { Kind::gestureEnd, 0 } }));
}

TEST (MultiSwitch, HooksRunBeforeTheSliderHandlesPressAndRelease)
{
    ktw::UIKit::LeftClickOnly<ktw::UIKit::HorizontalMultiSwitch> sw;
    sw.setRange (0.0, 2.0, 1.0);
    sw.setBounds (100, 100, 105, 40);
    juce::StringArray log;
    sw.onMouseDown = [&] (const juce::MouseEvent&) { log.add ("onMouseDown"); };
    sw.onMouseUp = [&] (const juce::MouseEvent&) { log.add ("onMouseUp"); };
    sw.onDragStart = [&] { log.add ("dragStart"); };
    sw.onDragEnd = [&] { log.add ("dragEnd"); };
    DesktopMouse mouse (sw);
    // The log is not cleared after this right click, so the exact list expected from the left
    // click also relies on it having stayed empty.
    mouse.click ({ 52, 20 }, DesktopMouse::right);
    EXPECT_TRUE (log.isEmpty());
    mouse.click ({ 52, 20 });
    EXPECT_EQ (log.joinIntoString (", "), "onMouseDown, dragStart, onMouseUp, dragEnd");
}
