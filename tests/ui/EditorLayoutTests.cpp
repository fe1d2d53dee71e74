/*
 * Pins the plug-in window's geometry to literal pixel rectangles at three scales, then checks how
 * a stored scale is accepted, changed, saved and painted, and in which order the children stack.
 * Each test opens the editor through OpenEditor, which puts the scale into the processor before
 * the editor is built. The tests read the editor's child controls directly, so moving a control or
 * adding a child in another place means updating the tables here.
 */
#include "EditorTestSupport.h"
#include "InterfaceScale.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "RecordingGraphics.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qgtest;

namespace
{
struct OpenEditor
{
    explicit OpenEditor (float storedScale)
    {
        // Stored before the editor is built, because the tests expect the window to open at this
        // scale without a call to setScale.
        processor.uiScale = storedScale;
        editor = std::make_unique<QuoravelGateAudioProcessorEditor> (processor, processor.apvts);
    }

    // Declared before the editor that is built on it, so it is constructed first and destroyed
    // last.
    QuoravelGateAudioProcessor processor;
    std::unique_ptr<QuoravelGateAudioProcessorEditor> editor;
};

using R = juce::Rectangle<int>;
} // namespace

TEST (EditorLayout, EveryBoundFollowsTheScale)
{
    struct Case
    {
        float scale;
        // Window and overlay start at the origin; the other rectangles are relative to the editor.
        // The step rectangles belong to patternButtons 0 and 15, which pin both ends of the row.
        R editor, modeKnob, attackKnob, decayKnob, mixKnob, step0, step15, resetSwitch, bar, meters, options, light, clear;
    };
    // No single rounding of the 1.0 row yields the others, so each row is written out. The x of
    // clear is 25 at 1.0 and becomes 13 at 0.5 (from 12.5) but 16 at 0.666 (from 16.65). The mode
    // knob's negative x is intended: its square reaches past the window's left edge.
    const Case cases[] = {
        { 0.5f, { 0, 0, 459, 246 }, { -10, 89, 192, 192 }, { 251, 141, 87, 87 }, { 358, 142, 87, 87 },
          { 180, 130, 40, 40 }, { 14, 41, 24, 39 }, { 419, 41, 24, 39 }, { 182, 205, 35, 20 }, { 12, 80, 432, 20 },
          { 264, 116, 161, 23 }, { 174, 187, 50, 12 }, { 164, 105, 25, 25 }, { 13, 16, 17, 17 } },
        { 0.666f, { 0, 0, 612, 328 }, { -14, 119, 256, 256 }, { 333, 187, 116, 116 }, { 476, 189, 116, 116 },
          { 241, 173, 53, 53 }, { 18, 54, 32, 51 }, { 558, 54, 32, 51 }, { 243, 273, 46, 26 }, { 16, 106, 576, 26 },
          { 352, 154, 214, 30 }, { 231, 249, 66, 16 }, { 218, 139, 33, 33 }, { 16, 20, 23, 23 } },
        { 1.0f, { 0, 0, 919, 493 }, { -20, 179, 385, 385 }, { 501, 282, 175, 175 }, { 716, 284, 175, 175 },
          { 361, 260, 80, 80 }, { 28, 82, 49, 78 }, { 838, 82, 49, 78 }, { 365, 410, 70, 40 }, { 25, 160, 865, 40 },
          { 529, 232, 322, 46 }, { 348, 375, 100, 25 }, { 328, 210, 50, 50 }, { 25, 31, 35, 35 } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        OpenEditor open (c.scale);
        auto& e = *open.editor;
        EXPECT_EQ (e.getLocalBounds(), c.editor);
        EXPECT_EQ (e.modal.getBounds(), c.editor);
        EXPECT_EQ (e.patternButtons[0]->getBounds(), c.step0);
        EXPECT_EQ (e.patternButtons[15]->getBounds(), c.step15);
        EXPECT_EQ (e.patternLengthBar->getBounds(), c.bar);
        EXPECT_EQ (e.levelMeters->getBounds(), c.meters);
        EXPECT_EQ (e.midiLight->getBounds(), c.light);

        // Asserted because the lines below dereference these pointers; a null one ends the test
        // here instead of crashing it.
        ASSERT_NE (e.modeControl->slider, nullptr);
        ASSERT_NE (e.attackControl->slider, nullptr);
        ASSERT_NE (e.decayControl->slider, nullptr);
        ASSERT_NE (e.mixControl->slider, nullptr);
        ASSERT_NE (e.resetControl->button, nullptr);
        EXPECT_EQ (e.modeControl->slider->getBounds(), c.modeKnob);
        EXPECT_EQ (e.attackControl->slider->getBounds(), c.attackKnob);
        EXPECT_EQ (e.decayControl->slider->getBounds(), c.decayKnob);
        EXPECT_EQ (e.mixControl->slider->getBounds(), c.mixKnob);
        EXPECT_EQ (e.resetControl->button->getBounds(), c.resetSwitch);
        EXPECT_EQ (e.clearButton.getBounds(), c.clear);
        EXPECT_EQ (e.optionsMenu.getBounds(), c.options);
    }
}

// Both limits, 0.25 and 4.0, are themselves accepted. A value outside them is replaced by 0.666,
// not clamped to the nearer limit: 4.5 gives 0.666, not 4.0.
TEST (EditorLayout, AStoredScaleOutsideTheUsableRangeOpensTheMediumWindow)
{
    // NaN compares false with every number, so a check written as "below the minimum or above the
    // maximum" would let it through; this case guards against that.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    struct Case { float stored; float window; };
    for (auto c : { Case { 0.8f, 0.8f }, Case { 0.25f, 0.25f }, Case { 4.0f, 4.0f }, Case { 0.2f, 0.666f },
                    Case { 4.5f, 0.666f }, Case { 0.0f, 0.666f }, Case { -1.0f, 0.666f }, Case { nan, 0.666f },
                    Case { inf, 0.666f }, Case { -inf, 0.666f } })
    {
        SCOPED_TRACE (c.stored);
        EXPECT_EQ (InterfaceScale::forWindow (c.stored), c.window);
    }

    // The fallback applies to the window only: the editor reports 0.666 while the processor keeps
    // the number it was given.
    OpenEditor open (1.0e9f);
    EXPECT_EQ (open.editor->getScale(), 0.666f);
    EXPECT_EQ (open.editor->getLocalBounds(), R (0, 0, 612, 328));
    EXPECT_EQ (open.processor.uiScale.load(), 1.0e9f) << "the stored value is left as it is";
}

TEST (EditorLayout, SetScaleResizesAndRelaysOutAndStoresTheScale)
{
    OpenEditor open (0.5f);
    auto& e = *open.editor;
    e.setScale (1.0f);
    EXPECT_EQ (e.getLocalBounds(), R (0, 0, 919, 493));
    EXPECT_EQ (e.patternButtons[15]->getBounds(), R (838, 82, 49, 78));
    EXPECT_EQ (open.processor.uiScale.load(), 1.0f);
    EXPECT_EQ (e.getScale(), 1.0f);

    // Setting the current scale again must change nothing.
    e.setScale (1.0f);
    EXPECT_EQ (e.getLocalBounds(), R (0, 0, 919, 493));
    // Going back down gives the same x of 558 as a window opened at 0.666, so the layout is
    // computed from the scale and not from the previous bounds, where rounding would add up.
    e.setScale (0.666f);
    EXPECT_EQ (e.patternButtons[15]->getBounds(), R (558, 54, 32, 51));
}

// Each pass overwrites the same file, so the "1" that follows "0.666" also shows that nothing of
// the longer text is left behind.
TEST (EditorLayout, SaveDefaultScaleWritesTheScaleAsText)
{
    struct Case { float scale; const char* text; };
    for (auto c : { Case { 0.666f, "0.666" }, Case { 1.0f, "1" }, Case { 0.5f, "0.5" } })
    {
        OpenEditor open (c.scale);
        open.editor->saveDefaultScale();
        const auto file = ktw::Legacy::getUiDefaultFile();
        EXPECT_EQ (file.loadFileAsString(), juce::String (c.text));
        EXPECT_EQ (open.editor->getScale(), c.scale) << "the size stays";
    }
    // The file lies outside the test's own objects, so it has to be removed by hand or it would
    // outlive the test.
    ktw::Legacy::getUiDefaultFile().deleteFile();
}

TEST (EditorLayout, PaintDrawsTheBackgroundResizedOnceForTheWindow)
{
    OpenEditor open (0.666f);
    auto rec = RecordingGraphics::paintInto (*open.editor, false);
    auto images = rec.images();
    ASSERT_EQ (images.size(), 1u);
    EXPECT_EQ (images[0].bounds, juce::Rectangle<float> (0, 0, 612, 328));
    // The image itself is as large as the window, so it is drawn pixel for pixel with no scaling
    // left to do during the paint.
    EXPECT_EQ (images[0].image.getBounds(), R (0, 0, 612, 328));
    EXPECT_TRUE (rec.callsOf (DrawCall::Kind::fillRect).empty()) << "nothing filled first";
}

TEST (EditorLayout, TheModalOverlayIsAHiddenChildInFrontOfAllOthers)
{
    OpenEditor open (0.666f);
    auto& e = *open.editor;
    ASSERT_GT (e.getNumChildComponents(), 20);
    // The framework paints children in index order, so the last index is the frontmost.
    EXPECT_EQ (e.getChildComponent (e.getNumChildComponents() - 1), &e.modal);
    EXPECT_FALSE (e.modal.isVisible());
    EXPECT_TRUE (e.modal.body.hasSideImage);
    EXPECT_EQ (e.modal.body.sideImage.getBounds(), R (0, 0, 100, 300));

    // Back to front, as built.
    std::vector<juce::Component*> expected { e.modeControl->slider.get(), e.resetControl->button.get(),
                                             e.attackControl->slider.get(), e.decayControl->slider.get(),
                                             e.mixControl->slider.get(), e.patternLengthBar.get() };
    for (auto& button : e.patternButtons)
        expected.push_back (button.get());
    // The casts give the list one element type, which the loop over a braced list needs.
    for (juce::Component* c : { (juce::Component*) e.levelMeters.get(), (juce::Component*) &e.optionsMenu,
                                (juce::Component*) e.midiLight.get(), (juce::Component*) &e.clearButton,
                                (juce::Component*) &e.modal })
        expected.push_back (c);
    // Comparing the counts first makes a newly added child fail here even if it sits behind the
    // listed ones, and keeps the loop within the children that exist.
    ASSERT_EQ (e.getNumChildComponents(), (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (e.getChildComponent ((int) i), expected[i]) << i;

    // The overlay is still hidden here, yet it has to follow the new size so that it covers the
    // whole window once shown.
    e.setScale (1.0f);
    EXPECT_EQ (e.modal.getBounds(), R (0, 0, 919, 493));
}
