/*
 * Builds a widget for each kind number and checks the control inside it, its link to the
 * parameter, its placement and its lifetime. A widget owns either a slider or a button together
 * with the matching attachment, or nothing at all when the kind has no control. Values flow both
 * ways through the attachment: a new control takes the parameter's value during construction and
 * follows it afterwards. The attachment has to be destroyed before its control, which the last
 * test puts under load from a second thread.
 */
#include "BigKnob.h"
#include "DesktopMouse.h"
#include "HorizontalSlider.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "MetalKnob.h"
#include "ParameterWidget.h"
#include "PushButton.h"
#include "SmallKnob.h"
#include "Switches.h"

#include "QuoravelGateAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Each test gets its own processor, so parameter values never carry over. The processor is
// declared first because state refers to its member.
struct ParameterWidgetTest : testing::Test
{
    QuoravelGateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.apvts;
};

// Whether a control is the kit class behind the left-button filter.
template <typename Control>
bool isKitControl (juce::Component* c)
{
    // A null pointer gives false, and so does a bare Control without the filter around it, so this
    // checks the wrapper as well as the class.
    return dynamic_cast<ktw::UIKit::LeftClickOnly<Control>*> (c) != nullptr;
}
} // namespace

TEST_F (ParameterWidgetTest, EachKindBuildsItsControlWithItsAttachment)
{
    // isExpected holds one instantiation of isKitControl, which lets a single loop check a
    // different class for each row.
    struct Case { int kind; const char* id; bool isSlider; bool (*isExpected) (juce::Component*); };
    const Case cases[] = {
        { ParameterWidgetKind::smallKnob, "attack", true, isKitControl<ktw::UIKit::SmallKnob> },
        { ParameterWidgetKind::smallKnobLight, "attack", true, isKitControl<ktw::UIKit::SmallKnob> },
        { ParameterWidgetKind::bigKnob, "mode", true, isKitControl<ktw::UIKit::BigKnob> },
        { ParameterWidgetKind::bigKnobLight, "mode", true, isKitControl<ktw::UIKit::BigKnob> },
        { ParameterWidgetKind::metalKnob, "decay", true, isKitControl<ktw::UIKit::MetalKnob> },
        { ParameterWidgetKind::horizontalSlider, "mix_amount", true, isKitControl<ktw::UIKit::HorizontalSlider> },
        { ParameterWidgetKind::verticalMultiSwitch, "mode", true, isKitControl<ktw::UIKit::VerticalMultiSwitch> },
        { ParameterWidgetKind::horizontalMultiSwitch, "mode", true, isKitControl<ktw::UIKit::HorizontalMultiSwitch> },
        { ParameterWidgetKind::verticalSwitch, "reset", false, isKitControl<ktw::UIKit::VerticalSwitch> },
        { ParameterWidgetKind::horizontalSwitch, "reset", false, isKitControl<ktw::UIKit::HorizontalSwitch> },
        { ParameterWidgetKind::pushButton, "reset", false, isKitControl<ktw::UIKit::PushButton> },
        { ParameterWidgetKind::iconButton, "reset", false, isKitControl<ktw::UIKit::IconButton> },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        auto widget = createParameterWidget (state, c.id, c.kind);
        EXPECT_EQ (widget->kind, c.kind);
        // The slider pair and the button pair exclude each other: isSlider decides which two
        // pointers are set and which two stay null.
        EXPECT_EQ (widget->slider != nullptr, c.isSlider);
        EXPECT_EQ (widget->sliderAttachment != nullptr, c.isSlider);
        EXPECT_EQ (widget->button != nullptr, ! c.isSlider);
        EXPECT_EQ (widget->buttonAttachment != nullptr, ! c.isSlider);
        // The two branches have unrelated pointer types, so both are cast to the base class they
        // share.
        auto* control = c.isSlider ? (juce::Component*) widget->slider.get() : (juce::Component*) widget->button.get();
        EXPECT_TRUE (c.isExpected (control));
        // Neither added to a parent nor shown: that is the owner's business.
        EXPECT_EQ (control->getParentComponent(), nullptr);
        EXPECT_FALSE (control->isVisible());
    }
}

TEST_F (ParameterWidgetTest, KnobsComeInTheirVariant)
{
    struct Case { int kind; bool light; };
    // Both kinds give the same class, so only the flag tells them apart. The temporary widget
    // lives until the end of the full expression, long enough to read the flag from its slider.
    // The reference cast throws if the class is wrong.
    for (auto c : { Case { ParameterWidgetKind::smallKnob, false }, Case { ParameterWidgetKind::smallKnobLight, true } })
        EXPECT_EQ (dynamic_cast<ktw::UIKit::SmallKnob&> (*createParameterWidget (state, "attack", c.kind)->slider).lightVariant, c.light);
    for (auto c : { Case { ParameterWidgetKind::bigKnob, false }, Case { ParameterWidgetKind::bigKnobLight, true } })
        EXPECT_EQ (dynamic_cast<ktw::UIKit::BigKnob&> (*createParameterWidget (state, "mode", c.kind)->slider).lightVariant, c.light);
}

TEST_F (ParameterWidgetTest, TheModeKnobIsPlacedByItsCentre)
{
    // The host call takes a normalised value, so the plain 1 is converted first. It is set before
    // the widget exists, to show that the slider picks it up when built.
    processor.modeParam->setValueNotifyingHost (processor.modeParam->convertTo0to1 (1.0f));
    auto widget = createParameterWidget (state, "mode", ParameterWidgetKind::bigKnob);
    ASSERT_NE (widget->slider, nullptr);
    EXPECT_EQ (widget->button, nullptr);
    EXPECT_EQ (widget->buttonAttachment, nullptr);
    EXPECT_EQ (widget->slider->getValue(), 1.0);
    widget->setCentredBounds (172, 371, 385, 385);
    // Half of 385 is 192 in whole pixels, so the corner is 172 - 192 = -20 and 371 - 192 = 179. A
    // negative corner is kept, not clamped to zero.
    EXPECT_EQ (widget->slider->getBounds(), juce::Rectangle<int> (-20, 179, 385, 385));
}

TEST_F (ParameterWidgetTest, ASliderTakesTheParametersRangeAndValueAtOnce)
{
    processor.modeParam->setValueNotifyingHost (processor.modeParam->convertTo0to1 (2.0f));
    auto widget = createParameterWidget (state, "mode", ParameterWidgetKind::horizontalMultiSwitch);
    // The range is the parameter's own, 0 to 2, and not a default of the slider.
    EXPECT_EQ (widget->slider->getMinimum(), 0.0);
    EXPECT_EQ (widget->slider->getMaximum(), 2.0);
    EXPECT_EQ (widget->slider->getValue(), 2.0);
}

TEST_F (ParameterWidgetTest, TheResetSwitchShowsTheParameterAtOnceAndPlacementMovesIt)
{
    *processor.resetParam = true;
    // The parameter is already true when the widget is made, and no message loop runs before the
    // toggle state is read.
    auto widget = makeParameterWidget (state, "reset", ParameterWidgetKind::horizontalSwitch);
    ASSERT_NE (widget->button, nullptr);
    EXPECT_TRUE (widget->button->getToggleState());
    EXPECT_EQ (widget->slider, nullptr);

    // Here x and y are the top-left corner, unlike in setCentredBounds, where they are the middle.
    widget->setBounds (10, 20, 70, 40);
    EXPECT_EQ (widget->button->getBounds(), juce::Rectangle<int> (10, 20, 70, 40));
    // An odd size: the half is rounded toward zero.
    widget->setCentredBounds (100, 100, 71, 41);
    // 71 / 2 = 35 and 41 / 2 = 20, so the corner is (100 - 35, 100 - 20) = (65, 80).
    EXPECT_EQ (widget->button->getBounds(), juce::Rectangle<int> (65, 80, 71, 41));

    // And it follows the parameter from then on.
    *processor.resetParam = false;
    // No messages are pumped in between: a change made on the message thread reaches the control
    // at once.
    EXPECT_FALSE (widget->button->getToggleState());
}

TEST_F (ParameterWidgetTest, KindsWithoutAControlAreInert)
{
    // Numbers that stand for no control. The widget is still returned, not null, and keeps the
    // number it was given.
    for (int kind : { 5, 9, -1, 14 })
    {
        auto widget = createParameterWidget (state, "reset", kind);
        EXPECT_EQ (widget->kind, kind);
        EXPECT_EQ (widget->slider, nullptr);
        EXPECT_EQ (widget->sliderAttachment, nullptr);
        EXPECT_EQ (widget->button, nullptr);
        EXPECT_EQ (widget->buttonAttachment, nullptr);
        // Both placement calls must cope with having neither a slider nor a button to move.
        widget->setBounds (1, 2, 3, 4);
        widget->setCentredBounds (1, 2, 3, 4);
    }
}

TEST_F (ParameterWidgetTest, AnUnknownParameterLeavesTheSwitchUnconnected)
{
    // The control is built even though the state holds no parameter of that name.
    auto widget = createParameterWidget (state, "noSuchParameter", ParameterWidgetKind::horizontalSwitch);
    ASSERT_NE (widget->button, nullptr);
    // The click needs a size to land in; (35, 20) is the middle of 70 by 40.
    widget->setBounds (100, 100, 70, 40);
    {
        qgtest::DesktopMouse mouse (*widget->button);
        mouse.click ({ 35, 20 });
    }
    // The switch still flips its own toggle state, while the reset parameter stays as it was.
    EXPECT_TRUE (widget->button->getToggleState());
    EXPECT_FALSE (processor.resetParam->get());
}

TEST_F (ParameterWidgetTest, MovingKeepsTheControlAttached)
{
    auto widget = createParameterWidget (state, "reset", ParameterWidgetKind::horizontalSwitch);
    // Kept to show that a move hands over the same control and does not build a new one.
    auto* button = widget->button.get();
    ParameterWidget moved (std::move (*widget));
    // Destroys the moved-from widget, so nothing below can depend on it still being there.
    widget.reset();
    *processor.resetParam = true;
    EXPECT_EQ (moved.button.get(), button);
    EXPECT_TRUE (button->getToggleState());

    // This widget already holds a slider and its attachment, so the assignment has to release
    // those as well as take over the switch.
    ParameterWidget other (state, "mode", ParameterWidgetKind::horizontalMultiSwitch);
    other = std::move (moved);
    EXPECT_EQ (other.kind, ParameterWidgetKind::horizontalSwitch);
    *processor.resetParam = false;
    // The raw pointer is still valid because other now owns the button, and the parameter still
    // reaches it after the second move.
    EXPECT_FALSE (button->getToggleState());
}

// The host automates from its own thread while the window comes and goes: each attachment
// must be gone before its control, and no update may reach a deleted control.
TEST_F (ParameterWidgetTest, DestroyingWidgetsWhileTheirParametersAreAutomatedIsSafe)
{
    // Atomic because the host thread reads it while this thread sets it.
    std::atomic<bool> stop { false };
    // These are the four parameters that the cases below attach to, so each widget is built and
    // destroyed while its own parameter is being written.
    juce::AudioProcessorParameter* automated[] = { processor.resetParam, processor.modeParam, processor.mixAmountParam,
                                                   processor.attackParam };
    std::thread host ([&] {
        float v = 0.0f;
        while (! stop.load())
        {
            for (auto* p : automated)
                p->setValueNotifyingHost (v);
            // Flips between 0 and 1 after each pass, so every pass sends a value different from
            // the last one.
            v = v > 0.5f ? 0.0f : 1.0f;
        }
    });

    struct Case { const char* id; int kind; };
    const Case cases[] = { { "reset", ParameterWidgetKind::horizontalSwitch },
                           { "reset", ParameterWidgetKind::pushButton },
                           { "mode", ParameterWidgetKind::horizontalMultiSwitch },
                           { "mix_amount", ParameterWidgetKind::horizontalSlider },
                           { "mode", ParameterWidgetKind::bigKnob },
                           { "attack", ParameterWidgetKind::smallKnob } };
    // 20 rounds of 6 cases build and destroy 120 widgets, giving the two threads many different
    // moments to meet.
    for (int round = 0; round < 20; ++round)
    {
        for (auto& c : cases)
        {
            auto widget = createParameterWidget (state, c.id, c.kind);
            // Let queued updates from the host thread arrive while the widget lives, and
            // leave some queued as it goes.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            widget.reset();
        }
    }
    stop = true;
    // The thread uses stop, automated and the processor by reference, so it has to end before they
    // go out of scope.
    host.join();
    // Delivers what the host thread left queued; an update still aimed at a deleted control would
    // run here.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}
