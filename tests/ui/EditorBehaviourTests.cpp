// What the window does to the engine: clearing the pattern, resetting it on a mode change,
// and leaving it alone when opened.
#include "EditorTestSupport.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "KnobSlider.h"
#include "MessagePump.h"
#include "Switches.h"
#include "TestPlayHead.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace qgtest;

namespace
{
struct EditorWithProbes
{
    EditorWithProbes()
    {
        // The choices run 1, 2, 3, 1 and so on and never 0, which is Off, so clearing has to
        // change all sixteen. The recorder joins after the value is set and so doesn't hear of it.
        for (int i = 0; i < 16; ++i)
        {
            *processor.patternStepParams[(size_t) i] = 1 + i % 3;
            probes.push_back (std::make_unique<ParameterRecorder> (*processor.patternStepParams[(size_t) i]));
        }
        EXPECT_TRUE (deliverPostedMessages());
    }

    // The current modifiers are global to the process: a shift key left held would reach the tests
    // that follow.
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
        EXPECT_TRUE (deliverPostedMessages());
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
    std::vector<std::unique_ptr<ParameterRecorder>> probes;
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
        ASSERT_FALSE (probe.values().empty());
        for (auto v : probe.values())
            EXPECT_EQ (v, 0.0f);
        EXPECT_EQ (probe.count (HostEvent::Kind::gestureStart), 0);
        EXPECT_EQ (probe.count (HostEvent::Kind::gestureEnd), 0);
        EXPECT_EQ (e.editor.patternButtons[(size_t) i]->getValue(), 0.0) << "the button follows";
    }
}

TEST (EditorClearPattern, OneRunTellsTheHostOncePerStep)
{
    EditorWithProbes e;
    // clearPattern() is called without a mouse event here, so shift has to be put into the global
    // modifiers by hand.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    e.editor.clearPattern();

    int notifications = 0;
    for (auto& probe : e.probes)
        notifications += probe->count (HostEvent::Kind::value);
    // Sixteen in total, with no messages delivered first, so the host is told during the call
    // itself. The click test can't check the number, as press and release each run the clearing.
    EXPECT_EQ (notifications, 16);
    EXPECT_EQ (e.stepsOff(), 16);
}

TEST (EditorClearPattern, WithoutShiftOrWithAnotherButtonNothingChanges)
{
    struct Case { juce::ModifierKeys keys; juce::ModifierKeys button; };
    // No key, the wrong key, and shift with the right or middle button. The steps all start on, so
    // a count of zero off means none was touched.
    for (auto c : { Case { {}, leftButton }, Case { juce::ModifierKeys::ctrlModifier, leftButton },
                    Case { juce::ModifierKeys::shiftModifier, rightButton },
                    Case { juce::ModifierKeys::shiftModifier, juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier) } })
    {
        EditorWithProbes e;
        e.clickClear (c.keys, c.button);
        EXPECT_EQ (e.stepsOff(), 0);
        for (auto& probe : e.probes)
            EXPECT_EQ (probe->count (HostEvent::Kind::value), 0);
    }
}

namespace
{
// An engine in MIDI Run with a note held and the pattern some way in.
struct RunningEngine
{
    RunningEngine()
    {
        *processor.modeParam = 1;
        // The play head is in place before the first block, and the note on at sample 0 is never
        // released, so in this mode the pattern keeps running.
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
        process (midi);
        // With the note's block this makes 21 x 512 = 10752 samples, 224 ms at 48 kHz, enough to
        // bring the pattern off step 0, as two of the tests check before relying on it.
        for (int i = 0; i < 20; ++i)
            process();
    }

    void process (juce::MidiBuffer midi = {})
    {
        // processBlock() writes its output over the input, so the buffer is filled afresh for each
        // block; afterwards it holds the last output for sameSamples().
        buffer.setSize (2, 512, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 512);
        processor.processBlock (buffer, midi);
        // Moved on after the block, so the next one follows without a gap in the timeline.
        head.timeInSamples += 512;
    }

    // Declared before the processor, which is given its address, so that it is destroyed after it.
    TestPlayHead head;
    QuoravelGateAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
};

// Exact comparison: both engines do the same arithmetic on the same input, so any difference at
// all means they diverged. The length comes from a; b must be at least as long, with two channels
// in both.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}
} // namespace

TEST (EditorModeReset, OpeningTheWindowLeavesTheRunningPatternAlone)
{
    // Two engines with the same history; the only thing done to one and not the other is opening a
    // window, so a difference in step or sound comes from that.
    RunningEngine withWindow, without;
    ASSERT_GT (withWindow.processor.stepPosition.load(), 0);
    const auto step = withWindow.processor.stepPosition.load();

    QuoravelGateAudioProcessorEditor editor (withWindow.processor, withWindow.processor.apvts);
    EXPECT_TRUE (deliverPostedMessages());
    EXPECT_EQ (withWindow.processor.stepPosition.load(), step);

    // The gate keeps running exactly as in an engine that never had a window.
    withWindow.process();
    without.process();
    EXPECT_EQ (withWindow.processor.stepPosition.load(), without.processor.stepPosition.load());
    EXPECT_TRUE (sameSamples (withWindow.buffer, without.buffer));
}

TEST (EditorModeReset, EveryChangeOfModeResetsThePattern)
{
    struct Change
    {
        const char* what;
        std::function<void (QuoravelGateAudioProcessorEditor&, QuoravelGateAudioProcessor&)> apply;
    };
    // The engine starts in mode 1 and each entry moves it elsewhere: the knob and the preset to 2,
    // normalised 1.0 to the last mode and 0.0 to mode 0.
    const Change changes[] = {
        { "turning the knob", [] (auto& editor, auto&) { editor.modeControl->slider->setValue (2.0, juce::sendNotificationSync); } },
        { "host automation", [] (auto&, auto& processor) { processor.modeParam->setValueNotifyingHost (1.0f); } },
        { "automation from another thread", [] (auto&, auto& processor) {
              std::thread host ([&] { processor.modeParam->setValueNotifyingHost (0.0f); });
              // Joined at once, as the thread refers to processor and a std::thread destroyed
              // while joinable ends the program.
              host.join();
          } },
        { "a preset load", [] (auto&, auto& processor) {
              // copyState() returns a separate tree, so changing it here leaves the mode as it is
              // until loadPresetXml() brings it in.
              auto state = processor.apvts.copyState();
              state.getChildWithProperty ("id", "mode").setProperty ("value", 2, nullptr);
              processor.loadPresetXml (state.createXml()->toString());
          } },
    };

    for (auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        RunningEngine engine;
        QuoravelGateAudioProcessorEditor editor (engine.processor, engine.processor.apvts);
        EXPECT_TRUE (deliverPostedMessages());
        ASSERT_GT (engine.processor.stepPosition.load(), 0);

        // No block is processed after the change, so the position can only get to 0 by a reset,
        // not by the pattern wrapping round.
        change.apply (editor, engine.processor);
        // A change from another thread reaches the knob through a posted message.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return engine.processor.stepPosition.load() == 0; }));
    }
}

TEST (EditorModeReset, AKnobChangeThatKeepsTheModeResetsNothing)
{
    RunningEngine engine;
    QuoravelGateAudioProcessorEditor editor (engine.processor, engine.processor.apvts);
    EXPECT_TRUE (deliverPostedMessages());
    const auto step = engine.processor.stepPosition.load();

    editor.attackControl->slider->setValue (50.0, juce::sendNotificationSync);
    // Setting a juce::Slider to the value it already has sends no notification, so the mode isn't
    // reset.
    editor.modeControl->slider->setValue (1.0, juce::sendNotificationSync); // unchanged
    EXPECT_TRUE (deliverPostedMessages());
    EXPECT_EQ (engine.processor.stepPosition.load(), step);
}

TEST (EditorConstruction, TheKitLooksAndTooltipsServeTheWholeWindow)
{
    QuoravelGateAudioProcessor processor;
    // Kept outside the editor's scope for the check at the end, which compares the address and
    // doesn't use the object.
    const juce::LookAndFeel* installed = nullptr;
    {
        QuoravelGateAudioProcessorEditor editor (processor, processor.apvts);
        installed = &editor.editorLookAndFeel;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);
        EXPECT_FALSE (editor.tooltipWindow->isOpaque());

        // The text "(none)" keeps a component that can't show tooltips apart from one that can but
        // has an empty text, which is what the three quiet knobs must have.
        const auto tipOf = [] (juce::Component* c) {
            auto* client = dynamic_cast<juce::TooltipClient*> (c);
            return client != nullptr ? client->getTooltip() : juce::String ("(none)");
        };
        EXPECT_EQ (tipOf (&editor.clearButton), "Hold shift and click to clear pattern");
        EXPECT_EQ (tipOf (editor.resetControl->button.get()), "Reset pattern position to start on note down");
        EXPECT_EQ (tipOf (editor.modeControl->slider.get()),
                   "Free run: runs whenever audio playing\nMIDI run: runs whilst any note is down\n"
                   "MIDI gate: audio passes whilst note down");
        EXPECT_EQ (tipOf (editor.patternLengthBar.get()), "Drag to set pattern length");
        for (auto& step : editor.patternButtons)
            EXPECT_EQ (tipOf (step.get()), "Click to cycle between Off -> On 1/32nd -> On 1/16th -> On 1/64 x 2");
        for (auto* quiet : { editor.attackControl->slider.get(), editor.decayControl->slider.get(),
                             editor.mixControl->slider.get() })
            EXPECT_EQ (tipOf (quiet), "");
    }

    // Never put back: with the window gone the framework's own default serves again.
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);
}

TEST (EditorConstruction, KnobSweepsAndMarks)
{
    QuoravelGateAudioProcessor processor;
    QuoravelGateAudioProcessorEditor editor (processor, processor.apvts);
    using Mode = ktw::UIKit::KnobSlider::MarkMode;
    struct Case { ParameterWidget* widget; double start, end; int marks, mode; };
    // Angles run past 360 so that the end stays above the start: 305 to 415 is a sweep of 110
    // degrees, 225 to 495 one of 270.
    for (auto c : { Case { editor.modeControl.get(), 305.0, 415.0, 3, Mode::nearestGlow },
                    Case { editor.attackControl.get(), 225.0, 495.0, 2, Mode::allUnlit },
                    Case { editor.decayControl.get(), 225.0, 495.0, 2, Mode::allUnlit },
                    Case { editor.mixControl.get(), 225.0, 495.0, 15, Mode::fillToValue } })
    {
        auto* knob = dynamic_cast<ktw::UIKit::KnobSlider*> (c.widget->slider.get());
        ASSERT_NE (knob, nullptr);
        SCOPED_TRACE (knob->getName() + " " + juce::String (c.start));
        EXPECT_EQ (knob->startAngleDegrees, c.start);
        EXPECT_EQ (knob->endAngleDegrees, c.end);
        EXPECT_EQ (knob->markCount, c.marks);
        EXPECT_EQ ((int) knob->markDirections.size(), c.marks) << "directions follow the settings";
        EXPECT_EQ (knob->markMode, c.mode);
    }

    auto* reset = dynamic_cast<ktw::UIKit::HorizontalSwitch*> (editor.resetControl->button.get());
    ASSERT_NE (reset, nullptr);
    EXPECT_TRUE (reset->alternateTrackWhenOn);
}

TEST (EditorConstruction, TheSmallKnobsShowTheirValueInADesktopPopupWhileDragged)
{
    QuoravelGateAudioProcessor processor;
    QuoravelGateAudioProcessorEditor editor (processor, processor.apvts);
    struct Case { ParameterWidget* widget; bool popup; };
    for (auto c : { Case { editor.attackControl.get(), true }, Case { editor.decayControl.get(), true },
                    Case { editor.mixControl.get(), true }, Case { editor.modeControl.get(), false } })
    {
        auto& knob = *c.widget->slider;
        SCOPED_TRACE (knob.getName());
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        // No drag is sent: the press alone must bring up the popup, and it is looked for while the
        // button is still down.
        knob.mouseDown (mouseEventAt (knob, leftButton, centre.x, centre.y));

        auto* popup = knob.getCurrentPopupDisplay();
        EXPECT_EQ (popup != nullptr, c.popup);
        if (popup != nullptr)
        {
            EXPECT_TRUE (popup->isOnDesktop()) << "a window of its own, not a child of the editor";
            EXPECT_EQ (popup->getParentComponent(), nullptr);
        }
        knob.mouseUp (mouseEventAt (knob, leftButton, centre.x, centre.y));
    }
}

TEST (EditorMenuOptions, AtTheMouseInsideTheWindowAndClosedWithTheBox)
{
    juce::Component editor;
    auto box = std::make_unique<juce::Component>();
    const auto options = makeMenuOptions (*box, editor);

    EXPECT_EQ (options.getParentComponent(), &editor);
    // A menu at the mouse has an empty target area there. The position is read a second time here,
    // so the test needs the mouse to stay still between the two reads.
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    EXPECT_EQ (options.getTargetScreenArea(), juce::Rectangle<int> (mouse.x, mouse.y, 0, 0));

    EXPECT_FALSE (options.hasWatchedComponentBeenDeleted());
    // The options outlive the box and only watch it, so deleting it has to show in them; a menu
    // uses this to close with its owner.
    box.reset();
    EXPECT_TRUE (options.hasWatchedComponentBeenDeleted());
}
