// What the window does to the engine: clearing the pattern, resetting it on a mode change,
// and leaving it alone when opened.
#include "EditorTestSupport.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace qgtest;

namespace
{
struct EditorWithProbes
{
    EditorWithProbes()
    {
        for (int i = 0; i < 16; ++i)
        {
            *processor.patternStepParams[(size_t) i] = 1 + i % 3;
            probes.push_back (std::make_unique<ParameterProbe> (*processor.patternStepParams[(size_t) i]));
        }
        runMessageLoop();
    }

    ~EditorWithProbes() { juce::ModifierKeys::currentModifiers = {}; }

    // A press and a release of the left button with these keys held, as the window system
    // delivers them (the framework's current modifiers follow the event).
    void clickClear (juce::ModifierKeys keys, juce::ModifierKeys button = leftButton)
    {
        const auto mods = keys.withFlags (button.getRawFlags());
        juce::ModifierKeys::currentModifiers = mods;
        auto& b = editor.clearButton;
        b.mouseDown (mouseEventAt (b, mods, 17.0f, 17.0f));
        b.mouseUp (mouseEventAt (b, mods, 17.0f, 17.0f));
        juce::ModifierKeys::currentModifiers = keys;
        runMessageLoop();
    }

    int stepsOff() const
    {
        int off = 0;
        for (auto* step : processor.patternStepParams)
            off += step->getIndex() == 0 ? 1 : 0;
        return off;
    }

    QuoravelGateAudioProcessor processor;
    QuoravelGateAudioProcessorEditor editor { processor, processor.apvts };
    std::vector<std::unique_ptr<ParameterProbe>> probes;
};
} // namespace

TEST (EditorClearPattern, ShiftClickSetsEveryStepOffWithoutGestures)
{
    EditorWithProbes e;
    e.clickClear (juce::ModifierKeys::shiftModifier);

    EXPECT_EQ (e.stepsOff(), 16);
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE (i);
        auto& probe = *e.probes[(size_t) i];
        // Each step is told at the press; the release's second run finds it Off already.
        ASSERT_FALSE (probe.values.empty());
        for (auto v : probe.values)
            EXPECT_EQ (v, 0.0f);
        EXPECT_EQ (probe.gestures, 0);
        EXPECT_EQ (e.editor.patternButtons[(size_t) i]->getValue(), 0.0) << "the button follows";
    }
}

TEST (EditorClearPattern, OneRunTellsTheHostOncePerStep)
{
    EditorWithProbes e;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    e.editor.clearPattern();

    int notifications = 0;
    for (auto& probe : e.probes)
        notifications += (int) probe->values.size();
    EXPECT_EQ (notifications, 16);
    EXPECT_EQ (e.stepsOff(), 16);
}

TEST (EditorClearPattern, WithoutShiftOrWithAnotherButtonNothingChanges)
{
    struct Case { juce::ModifierKeys keys; juce::ModifierKeys button; };
    for (auto c : { Case { {}, leftButton }, Case { juce::ModifierKeys::ctrlModifier, leftButton },
                    Case { juce::ModifierKeys::shiftModifier, rightButton },
                    Case { juce::ModifierKeys::shiftModifier, juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier) } })
    {
        EditorWithProbes e;
        e.clickClear (c.keys, c.button);
        EXPECT_EQ (e.stepsOff(), 0);
        for (auto& probe : e.probes)
            EXPECT_TRUE (probe->values.empty());
    }
}
