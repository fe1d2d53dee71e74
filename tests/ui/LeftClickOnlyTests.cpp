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
        for (juce::Component* comp : { (juce::Component*) &outer, (juce::Component*) &kit })
        {
            comp->setBounds (0, 0, 20, 20);
            auto e = eventFor (*comp, c.mods);
            comp->mouseDown (e);
            comp->mouseDrag (e);
            comp->mouseUp (e);
        }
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
    EXPECT_EQ (rects[0].bounds, juce::Rectangle<float> (12, 23, 4, 5));
    EXPECT_EQ (rects[0].colour(), juce::Colours::red);
}
