/*
 * Drives a draggable value widget bound to a float parameter with hand-made mouse events and
 * hand-run timer steps. A handler changes the parameter inside a gesture, the recorder notes what
 * a host would see, and the new value comes back to the widget as currentValue and proportion,
 * which painting uses. Changes made on the message thread arrive at once, while those from another
 * thread wait for the message loop. The highlight has its own path: mouse handlers raise it and
 * timer ticks lower it.
 */
#include "DragValueComponent.h"
#include "MessagePump.h"
#include "ParameterHost.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using qgtest::HostEvent;
using Kind = qgtest::HostEvent::Kind;
using Point = juce::Point<float>;

// Lets the tests see the drag state and tick the timer by hand.
struct ProbedDragValue : ktw::DragValueComponent
{
    using ktw::DragValueComponent::DragValueComponent;
    using ktw::DragValueComponent::dragMode;
    using ktw::DragValueComponent::fading;
    using ktw::DragValueComponent::highlightLevel;
    using ktw::DragValueComponent::proportion;
    using ktw::DragValueComponent::currentValue;
    using ktw::DragValueComponent::repaintPending;
    // Performs one timer step immediately, so the fade can be counted in ticks without running the
    // message loop.
    void tick() { timerCallback(); }
};

const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto leftShift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
const Point pressPoint { 50.0f, 50.0f };

// Every event carries pressPoint as its mouse-down position, whatever its own position is, so a
// drag is only consistent if its press was made there. Hover and wheel events pass empty
// modifiers, meaning no button is held.
juce::MouseEvent mouse (juce::Component& c, Point position, juce::ModifierKeys mods, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, pressPoint, now, clicks, false };
}

struct DragValueTest : testing::Test
{
    // At 100 x 100 the press point is the widget's centre.
    DragValueTest() { widget.setBounds (0, 0, 100, 100); }

    // Press at pressPoint, drag through the points, release at `up`.
    void drag (const std::vector<Point>& moves, Point up, juce::ModifierKeys mods)
    {
        widget.mouseDown (mouse (widget, pressPoint, mods));
        for (auto p : moves)
            widget.mouseDrag (mouse (widget, p, mods));
        widget.mouseUp (mouse (widget, up, mods));
    }

    // The order of these members matters: the widget and the recorder refer to the parameter,
    // which is added to the host. They are destroyed in reverse order, so both are gone before the
    // host.
    qgtest::ParameterHost host;
    // The range of 0 to 1 makes the plain and normalised values equal, so the tests can mix get()
    // with setValueNotifyingHost(). The default of 0.5 is what a double click restores.
    juce::AudioParameterFloat& param = host.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "value", 1 }, "Value", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
    ProbedDragValue widget { param };
    qgtest::ParameterRecorder recorder { param };
};
} // namespace

TEST_F (DragValueTest, DragLocksToOneAxisAfterTenPixels)
{
    struct Case { const char* name; std::vector<Point> moves; Point up; juce::ModifierKeys mods; float expected; };
    // 250 px cover the whole range, or 1000 px with shift held; right and up raise the value.
    // Movement counts from the previous event, so steps made while undecided are lost: in
    // "threshold" the first 10 px add nothing and only the last 0.6 px count.
    const Case cases[] = {
        // 8 px across and 3 down is 8.5 px from the press: undecided, nothing moves.
        { "short", { { 58, 53 } }, { 58, 53 }, left, 0.5f },
        // 10 px is not yet more than 10; 10.6 rounds to 11 and locks.
        { "threshold", { { 60, 50 }, { 60.6f, 50 } }, { 60.6f, 50 }, left, 0.5f + 0.6f / 250.0f },
        // Locked sideways: the vertical 32 px count for nothing, the horizontal 12 + 10 do.
        { "horizontal", { { 62, 52 }, { 62, 20 }, { 72, 20 } }, { 72, 20 }, left, 0.5f + 22.0f / 250.0f },
        // Locked upright: 12 + 8 px up raise it, 38 px across are ignored.
        { "vertical", { { 52, 38 }, { 90, 30 } }, { 90, 30 }, left, 0.5f + 20.0f / 250.0f },
        // The release moves it too.
        { "release", { { 62, 50 } }, { 70, 50 }, left, 0.5f + 20.0f / 250.0f },
        { "fine", { { 50, 30 } }, { 50, 30 }, leftShift, 0.5f + 20.0f / 1000.0f },
        { "clamped", { { 50, 300 } }, { 50, 300 }, left, 0.0f },
    };

    for (auto& c : cases)
    {
        param.setValueNotifyingHost (0.5f);
        // Setting the start value is itself recorded, so the list is emptied before the drag under
        // test.
        recorder.events.clear();

        drag (c.moves, c.up, c.mods);

        EXPECT_NEAR (param.get(), c.expected, 1.0e-5f) << c.name;
        EXPECT_EQ (widget.dragMode, ktw::DragValueComponent::undecided) << c.name;
        // One gesture around every change.
        ASSERT_FALSE (recorder.events.empty()) << c.name;
        // This holds for "short" as well: the press opens a gesture and the release closes it even
        // when the value never moved.
        EXPECT_EQ (recorder.events.front().kind, Kind::gestureStart) << c.name;
        EXPECT_EQ (recorder.events.back().kind, Kind::gestureEnd) << c.name;
        EXPECT_EQ (recorder.count (Kind::gestureStart), 1) << c.name;
        EXPECT_EQ (recorder.count (Kind::gestureEnd), 1) << c.name;
    }
}

TEST_F (DragValueTest, AxisStaysLockedUntilRelease)
{
    widget.mouseDown (mouse (widget, pressPoint, left));
    // 12 px sideways is past the 10 px limit, so this one event both locks the axis and moves the
    // value by 12 / 250.
    widget.mouseDrag (mouse (widget, { 62, 50 }, left));
    EXPECT_EQ (widget.dragMode, ktw::DragValueComponent::horizontal);
    EXPECT_EQ (widget.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));

    // Far more vertical than horizontal now, still sideways.
    widget.mouseDrag (mouse (widget, { 64, 0 }, left));
    EXPECT_EQ (widget.dragMode, ktw::DragValueComponent::horizontal);
    // The 12 px of the first move and 2 px of the second give 14 / 250 = 0.056. The 50 px upwards
    // add nothing.
    EXPECT_NEAR (param.get(), 0.5f + 14.0f / 250.0f, 1.0e-5f);

    widget.mouseUp (mouse (widget, { 64, 0 }, left));
    // The release forgets the axis and gives back the normal cursor, so neither carries over to
    // the next press.
    EXPECT_EQ (widget.dragMode, ktw::DragValueComponent::undecided);
    EXPECT_EQ (widget.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    // The next press decides afresh.
    widget.mouseDown (mouse (widget, pressPoint, left));
    widget.mouseDrag (mouse (widget, { 50, 62 }, left));
    EXPECT_EQ (widget.dragMode, ktw::DragValueComponent::vertical);
    EXPECT_EQ (widget.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    widget.mouseUp (mouse (widget, { 50, 62 }, left));
}

TEST_F (DragValueTest, OtherButtonsNeitherDragNorReset)
{
    drag ({ { 50, 0 } }, { 50, 0 }, right);
    widget.mouseDoubleClick (mouse (widget, pressPoint, right, 2));

    EXPECT_EQ (param.get(), 0.5f);
    // The value started at its default, so a reset would also leave 0.5. The empty list is what
    // shows that neither the drag nor the double click did anything.
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (widget.dragMode, ktw::DragValueComponent::undecided);
}

TEST_F (DragValueTest, DoubleClickAndWheelAreCompleteGestures)
{
    // Moved off the default first, otherwise the reset would have no visible effect on the value.
    param.setValueNotifyingHost (0.9f);
    recorder.events.clear();

    widget.mouseDoubleClick (mouse (widget, pressPoint, left, 2));
    EXPECT_EQ (param.get(), 0.5f);
    // Compares the complete sequence: the value must change between the start and the end of the
    // gesture, and only once.
    EXPECT_EQ (recorder.events, (std::vector<HostEvent> { { Kind::gestureStart, 0 }, { Kind::value, 0.5f }, { Kind::gestureEnd, 0 } }));
    EXPECT_EQ (widget.highlightLevel, ktw::DragValueComponent::changeHighlight);

    recorder.events.clear();
    juce::MouseWheelDetails wheel {};
    // A tenth of the wheel delta is added to the value: 0.5 x 0.1 takes it from 0.5 to 0.55.
    wheel.deltaY = 0.5f;
    widget.mouseWheelMove (mouse (widget, pressPoint, {}), wheel);
    EXPECT_NEAR (param.get(), 0.55f, 1.0e-6f);
    EXPECT_EQ (recorder.count (Kind::gestureStart), 1);
    EXPECT_EQ (recorder.count (Kind::gestureEnd), 1);

    // Asks for a change of -2 from 0.55, far below the range, and must stop at 0.
    wheel.deltaY = -20.0f;
    widget.mouseWheelMove (mouse (widget, pressPoint, {}), wheel);
    EXPECT_EQ (param.get(), 0.0f);
}

TEST_F (DragValueTest, ValuesFromAnyThreadArriveOnTheMessageThread)
{
    // Made on the message thread, so the widget has the value as soon as the call returns.
    param.setValueNotifyingHost (0.25f);
    EXPECT_EQ (widget.currentValue, 0.25f);
    EXPECT_EQ (widget.proportion, 0.25f);
    EXPECT_TRUE (widget.repaintPending.load());
    // The timer takes the flag (while lit; an idle widget sets it again on every tick).
    widget.mouseEnter (mouse (widget, pressPoint, {}));
    widget.tick();
    EXPECT_FALSE (widget.repaintPending.load());

    std::thread automation ([this] { param.setValueNotifyingHost (0.75f); });
    // Joining first ensures the parameter has already changed, so the old value seen next is due
    // only to the message loop not having run.
    automation.join();
    EXPECT_EQ (widget.currentValue, 0.25f);

    // It arrives once the message loop runs, however long that takes to come round.
    // (The widget's own timer may tick meanwhile and take the repaint flag.)
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([this] { return widget.currentValue == 0.75f; }));
    EXPECT_EQ (widget.currentValue, 0.75f);
    EXPECT_EQ (widget.proportion, 0.75f);
}

TEST_F (DragValueTest, HighlightHoldsWhileHoveredAndFadesAfterwards)
{
    widget.mouseEnter (mouse (widget, pressPoint, {}));
    // While the pointer is over the widget, ticks must not lower the highlight.
    for (int i = 0; i < 5; ++i)
        widget.tick();
    EXPECT_EQ (widget.highlightLevel, ktw::DragValueComponent::hoverHighlight);

    widget.mouseExit (mouse (widget, pressPoint, {}));
    // The fade takes 0.1 per tick, so five ticks bring the hover level down to 0.5.
    for (int i = 0; i < 5; ++i)
        widget.tick();
    EXPECT_NEAR (widget.highlightLevel, 0.5f, 1.0e-5f);

    // One tick more than the remaining 0.5 needs. It absorbs float rounding and shows that the
    // level stops at exactly 0.
    for (int i = 0; i < 6; ++i)
        widget.tick();
    EXPECT_EQ (widget.highlightLevel, 0.0f);
    // An idle widget asks for a repaint on every tick, unlike a lit one, whose tick takes the
    // flag.
    EXPECT_TRUE (widget.repaintPending.load());

    // A drag lights it fully and the release lets it fade.
    drag ({ { 50, 30 } }, { 50, 30 }, left);
    EXPECT_EQ (widget.highlightLevel, ktw::DragValueComponent::changeHighlight);
    EXPECT_TRUE (widget.fading);
    widget.tick();
    // The change level is well above the hover level but fades at the same 0.1 per tick, here to
    // 2.9.
    EXPECT_NEAR (widget.highlightLevel, 2.9f, 1.0e-5f);
}

TEST_F (DragValueTest, DrawsTheValueTextBarAndHighlight)
{
    widget.setSize (100, 20);
    param.setValueNotifyingHost (0.25f);

    // Paints the widget again on each call and counts the filled paths in colours other than the
    // two excluded ones, so the result reflects the highlight at that moment. Text is not counted,
    // since glyphs are recorded as another kind of call.
    auto outlines = [this]
    {
        int n = 0;
        for (auto& call : qgtest::RecordingGraphics::paintInto (widget).callsOf (qgtest::DrawCall::Kind::fillPath))
            n += call.colour().getARGB() != 0xff222222 && call.colour().getARGB() != 0xff616161 ? 1 : 0;
        return n;
    };

    auto rec = qgtest::RecordingGraphics::paintInto (widget);
    auto paths = rec.callsOf (qgtest::DrawCall::Kind::fillPath);
    // An ASSERT, because the next lines index the first two paths.
    ASSERT_GE (paths.size(), 2u);
    EXPECT_EQ (paths[0].bounds, juce::Rectangle<float> (0, 0, 100, 20));
    // The bar's width is the value's share of the widget: 0.25 x 100 = 25 px, over the full
    // height.
    EXPECT_EQ (paths[1].bounds, juce::Rectangle<float> (0, 0, 25, 20));
    EXPECT_EQ (rec.glyphText().removeCharacters (" "), static_cast<juce::AudioProcessorParameter&> (param).getText (0.25f, 0).removeCharacters (" "));
    // Nothing has touched the widget with the mouse yet, and setting the parameter alone must not
    // light it.
    EXPECT_EQ (outlines(), 0);

    // The wheel raises the highlight, which then adds exactly one more filled path.
    widget.mouseWheelMove (mouse (widget, pressPoint, {}), { 0.0f, 0.1f, false, false, false });
    EXPECT_EQ (outlines(), 1);
}
