/*
 * Calls mouse handlers directly on controls wrapped in the two left-button filters,
 * ktw::LeftClickOnly and ktw::UIKit::LeftClickOnly, and expects the same behaviour from both. A
 * counting button shows which events get through, and real knobs show that a filtered drag leaves
 * the value alone while double-click and wheel still work. The counting button also serves to
 * check that RecordingGraphics reports positions relative to the painted parent.
 */
#include "LeftClickOnly.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{
struct CountingButton : juce::Button
{
    CountingButton() : juce::Button ("counting") {}
    void paintButton (juce::Graphics& g, bool, bool) override
    {
        g.setColour (juce::Colours::red);
        g.fillRect (2, 3, 4, 5);
    }
    // Counted in the base class of the filter, so the count rises when the filter has passed the
    // event on.
    void mouseDown (const juce::MouseEvent& e) override { ++downs; juce::Button::mouseDown (e); }
    void mouseDrag (const juce::MouseEvent& e) override { ++drags; juce::Button::mouseDrag (e); }
    void mouseUp (const juce::MouseEvent& e) override { ++ups; juce::Button::mouseUp (e); }
    int downs = 0, drags = 0, ups = 0;
};

juce::MouseEvent eventFor (juce::Component& c, juce::ModifierKeys mods)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return { source, { 1.0f, 1.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
             juce::Time::getCurrentTime(), { 1.0f, 1.0f }, juce::Time::getCurrentTime(), 1, false };
}
} // namespace

TEST (LeftClickOnly, OnlyTheLeftButtonReachesTheControl)
{
    struct Case { juce::ModifierKeys mods; int expected; };
    const Case cases[] = {
        { juce::ModifierKeys::leftButtonModifier, 1 },
        { juce::ModifierKeys::rightButtonModifier, 0 },
        { juce::ModifierKeys::middleButtonModifier, 0 },
        { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier, 1 },
    };
    for (auto& c : cases)
    {
        ktw::LeftClickOnly<CountingButton> outer;
        ktw::UIKit::LeftClickOnly<CountingButton> kit;
        // Both wrappers are driven through Component pointers, so the virtual call enters at the
        // filter as it does for events from the framework.
        for (juce::Component* comp : { (juce::Component*) &outer, (juce::Component*) &kit })
        {
            comp->setBounds (0, 0, 20, 20);
            auto e = eventFor (*comp, c.mods);
            comp->mouseDown (e);
            comp->mouseDrag (e);
            comp->mouseUp (e);
        }
        // The counters belong to the wrapped button, a base that the two otherwise unrelated
        // wrapper types share.
        for (auto* b : { (CountingButton*) &outer, (CountingButton*) &kit })
        {
            EXPECT_EQ (b->downs, c.expected);
            EXPECT_EQ (b->drags, c.expected);
            EXPECT_EQ (b->ups, c.expected);
        }
    }
}

TEST (RecordingGraphics, RecordsWhereAComponentDrew)
{
    juce::Component parent;
    CountingButton child;
    parent.setBounds (0, 0, 100, 100);
    parent.addAndMakeVisible (child);
    child.setBounds (10, 20, 30, 30);

    auto rec = qgtest::RecordingGraphics::paintInto (parent);
    auto rects = rec.callsOf (qgtest::DrawCall::Kind::fillRect);
    ASSERT_EQ (rects.size(), 1u);
    // The child sits at (10, 20) and fills from (2, 3) in its own coordinates, which gives (12,
    // 23) in the parent.
    EXPECT_EQ (rects[0].bounds, juce::Rectangle<float> (12, 23, 4, 5));
    EXPECT_EQ (rects[0].colour(), juce::Colours::red);
}

#include "BigKnob.h"
#include "MetalKnob.h"
#include "MouseEvents.h"
#include "SmallKnob.h"

namespace
{
// Press at the knob's centre, drag 100 pixels up, release; returns the value afterwards.
template <typename Knob>
double dragUp (Knob& knob, juce::ModifierKeys button)
{
    // Range and value are set again on each call, so one knob can be dragged repeatedly from 0.2.
    // The range goes first because a slider limits its value to the range in force.
    knob.setBounds (0, 0, 200, 200);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.2);
    qgtest::pressDragRelease (knob, button, { 100, 100 }, { 100, 0 });
    return knob.getValue();
}

template <typename Knob, typename... Args>
void expectOnlyLeftTurns (Args... args)
{
    Knob plain (args...);
    const double unfiltered = dragUp (plain, juce::ModifierKeys::leftButtonModifier);
    // The drag adds 100/250 = 0.4 of the 0 to 1 range to the starting 0.2.
    EXPECT_NEAR (unfiltered, 0.6, 1e-9); // 100 of 250 pixels

    ktw::UIKit::LeftClickOnly<Knob> kit (args...);
    ktw::LeftClickOnly<Knob> outer (args...);
    for (auto* k : { (Knob*) &kit, (Knob*) &outer })
    {
        EXPECT_EQ (dragUp (*k, juce::ModifierKeys::leftButtonModifier), unfiltered);
        // A blocked drag leaves the 0.2 that dragUp set before pressing.
        EXPECT_EQ (dragUp (*k, juce::ModifierKeys::rightButtonModifier), 0.2);
        EXPECT_EQ (dragUp (*k, juce::ModifierKeys::middleButtonModifier), 0.2);
    }
    // Unfiltered, the framework's slider would drag with the right button too.
    EXPECT_NE (dragUp (plain, juce::ModifierKeys::rightButtonModifier), 0.2);

    // Double-click and the wheel are not filtered.
    kit.setDoubleClickReturnValue (true, 0.5);
    // Start away from 0.5, so that the return value shows the double-click was handled.
    kit.setValue (0.9);
    kit.mouseDoubleClick (qgtest::mouseEventFor (kit, juce::ModifierKeys::rightButtonModifier, { 100, 100 }, { 100, 100 }, 2));
    EXPECT_EQ (kit.getValue(), 0.5);
    juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    // The value is 0.5 after the double-click, so an upward wheel step has room to raise it.
    kit.mouseWheelMove (qgtest::mouseEventFor (kit, {}, { 100, 100 }), wheel);
    EXPECT_GT (kit.getValue(), 0.5);
}
} // namespace

TEST (LeftClickOnly, KnobsTurnOnlyWithTheLeftButton)
{
    // The argument goes to the knob's constructor, both plain and through the two filters.
    expectOnlyLeftTurns<ktw::UIKit::SmallKnob> (false);
    expectOnlyLeftTurns<ktw::UIKit::BigKnob> (false);
    expectOnlyLeftTurns<ktw::UIKit::MetalKnob>();
}
