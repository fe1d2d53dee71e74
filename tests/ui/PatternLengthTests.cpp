/*
 * Drives the pattern length bar through a real processor and slider attachment, and checks its
 * playing step, lamps, layout, drag distance and mouse gestures. A test writes the length to the
 * parameter and lets the attachment move the bar, or sends mouse events to the bar and reads the
 * parameter back. The playing step takes another path: the test stores a tick in the processor and
 * calls the timer callback by hand, which updates the step that painting then uses. Lamp checks
 * record the images the bar paints instead of reading a screen.
 */
#include "EditorTestSupport.h"
#include "ImageCompare.h"
#include "LeftClickOnly.h"
#include "MessagePump.h"
#include "OnScreenTestSupport.h"
#include "PatternLength.h"
#include "QuoravelGateAudioProcessor.h"
#include "RecordingGraphics.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

using namespace qgtest;

namespace
{
struct AttachedBar
{
    explicit AttachedBar (int width = 865, int height = 40)
    {
        bar.setBounds (0, 0, width, height);
        // setLength runs the message loop, where a running timer could fire and move the playing
        // step before a test has looked at it.
        bar.stopTimer(); // the test ticks it
    }

    // Sets the parameter and waits until the attachment has moved the bar there.
    void setLength (int length)
    {
        *processor.patternLengthParam = length;
        // A timeout leaves only this function, since ASSERT returns from the function it stands
        // in; the calling test carries on.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return bar.getValue() == (double) length; }));
    }

    // Which of the three lamps was drawn, in lamp order: 'o' off, 'l' lit, 'c' the playing step.
    std::string lampsDrawn()
    {
        juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> cache;
        const auto h = bar.getHeight();
        std::string result;

        for (auto& call : RecordingGraphics::paintInto (bar).images())
        {
            // Image equality in JUCE means the same shared pixel data, not equal pixels, so a lamp
            // is recognised only if the cache hands out the same image for the same source, key
            // and size. Anything else becomes '?', and each image drawn adds a letter, so a
            // missing or extra lamp fails the comparison too.
            if (call.image == cache->getResized (bar.offLamp, "lengthLampOff", h, h))
                result += 'o';
            else if (call.image == cache->getResized (bar.onLamp, "lengthLampOn", h, h))
                result += 'l';
            else if (call.image == cache->getResized (bar.currentLamp, "lengthLampCurrent", h, h))
                result += 'c';
            else
                result += '?';
        }

        return result;
    }

    // Declaration order matters: members are destroyed in reverse, so the attachment lets go of
    // the bar and the parameter before either is gone.
    QuoravelGateAudioProcessor processor;
    ktw::LeftClickOnly<PatternLength> bar { processor };
    juce::AudioProcessorValueTreeState::SliderAttachment attachment { processor.apvts, "patternLength", bar };
};
} // namespace

TEST (PatternLength, ThePlayingStepIsTheTickOverFourWithinTheLength)
{
    struct Case { int tick; int length; int step; };
    // Four ticks make a step, and the step wraps at the length: 37 / 4 = 9 stays 9 within 16,
    // while 63 / 4 = 15 wraps to 0 within 3.
    for (auto c : { Case { 37, 16, 9 }, Case { 17, 4, 0 }, Case { 0, 16, 0 }, Case { 63, 16, 15 },
                    Case { 63, 3, 0 }, Case { 12, 3, 0 }, Case { 11, 3, 2 } })
    {
        SCOPED_TRACE (testing::Message() << c.tick << " / " << c.length);
        AttachedBar bar;
        ShownOnDesktop onScreen { bar.bar }; // it ticks only on screen
        bar.setLength (c.length);
        bar.processor.stepPosition = c.tick;
        bar.bar.timerCallback();
        EXPECT_EQ (bar.bar.currentStep, c.step);
    }
}

TEST (PatternLength, LampsInsideTheLengthAreLitWithThePlayingStepInItsOwnColour)
{
    AttachedBar bar;
    ShownOnDesktop onScreen { bar.bar }; // it ticks only on screen
    bar.setLength (3);
    bar.processor.stepPosition = 4 * 1;
    bar.bar.timerCallback();
    EXPECT_EQ (bar.lampsDrawn(), "lcl" + std::string (13, 'o'));

    bar.setLength (16);
    bar.processor.stepPosition = 4 * 12;
    bar.bar.timerCallback();
    EXPECT_EQ (bar.lampsDrawn(), std::string (12, 'l') + "c" + std::string (3, 'l'));

    // Shortened below the playing step: dark until the next tick moves the step.
    bar.setLength (8);
    // The step is still 12, past the new length of 8, so no lamp shows it. The next tick wraps it
    // to 12 % 8 = 4, the fifth lamp.
    EXPECT_EQ (bar.lampsDrawn(), std::string (8, 'l') + std::string (8, 'o'));
    bar.bar.timerCallback();
    EXPECT_EQ (bar.lampsDrawn(), "llllclll" + std::string (8, 'o'));
}

TEST (PatternLength, TheLampsAreTheArtworkInTheLengthsAndThePlayingStepsColours)
{
    AttachedBar bar;
    const auto lampOn = juce::ImageFileFormat::loadFrom (BinaryData::lampOnImage, (size_t) BinaryData::lampOnImageSize);
    const auto lampOff = juce::ImageFileFormat::loadFrom (BinaryData::lampOffImage, (size_t) BinaryData::lampOffImageSize);
    EXPECT_TRUE (samePixels (bar.bar.offLamp, lampOff));
    // The lit lamp turned by -30 degrees of hue inside the length and by +100 for the playing
    // step, each coloured once.
    EXPECT_GT (pixelsTurnedBy (lampOn, bar.bar.onLamp, -30.0f), 100);
    // Both turns are measured from the untouched artwork. A playing lamp made from the already
    // turned lit one would end at -30 + 100 = 70 degrees.
    EXPECT_GT (pixelsTurnedBy (lampOn, bar.bar.currentLamp, 100.0f), 100);
}

TEST (PatternLength, EachLampIsASquareAsHighAsTheBarCentredOnItsCell)
{
    struct Case { int width; int height; };
    for (auto c : { Case { 865, 40 }, Case { 576, 26 }, Case { 432, 20 } })
    {
        SCOPED_TRACE (c.width);
        AttachedBar bar (c.width, c.height);
        auto images = RecordingGraphics::paintInto (bar.bar).images();
        // Must stop the test on a mismatch, because the loop below indexes 16 images.
        ASSERT_EQ (images.size(), 16u);

        const auto w = (float) c.width, h = (float) c.height;
        const auto cell = w * 0.0625f;
        for (int i = 0; i < 16; ++i)
        {
            // Only the first half cell is cut to whole pixels; the spacing keeps its fraction. At
            // width 432 a cell is 27, so the centres run 13, 40, 67 and so on.
            const auto centreX = (float) (int) (cell * 0.5f) + (float) i * cell;
            const auto centreY = (float) (int) (h * 0.5f);
            EXPECT_NEAR (images[(size_t) i].bounds.getCentreX(), centreX, 1.0e-3f) << i;
            EXPECT_NEAR (images[(size_t) i].bounds.getCentreY(), centreY, 1.0e-3f) << i;
            EXPECT_NEAR (images[(size_t) i].bounds.getWidth(), h, 1.0e-3f) << i;
            EXPECT_NEAR (images[(size_t) i].bounds.getHeight(), h, 1.0e-3f) << i;
        }
    }
}

TEST (PatternLength, DragSensitivityIsOneStepPerLampCell)
{
    AttachedBar bar;
    // The sensitivity is the drag distance for the whole range, 3 to 16, which is 13 steps of a
    // sixteenth of the width: 865 * 13 / 16 = 702.8, cut to 702.
    EXPECT_EQ (bar.bar.getMouseDragSensitivity(), 702);
    EXPECT_EQ (PatternLength::dragSensitivityFor (432), 351);

    bar.bar.setSize (0, 40);
    EXPECT_EQ (bar.bar.getMouseDragSensitivity(), 702) << "a bar of no width keeps its sensitivity";
}

TEST (PatternLength, ASideDragMovesTheLengthByTheLampCellsCrossed)
{
    struct Case { int from; float dx; int to; };
    // At 702 pixels for 13 steps, 54 pixels make one step and -108 make two back. The last two
    // cases overshoot and stop at the ends, 16 and 3.
    for (auto c : { Case { 10, 54.0f, 11 }, Case { 10, 0.0f, 10 }, Case { 10, -108.0f, 8 },
                    Case { 10, 2000.0f, 16 }, Case { 4, -500.0f, 3 } })
    {
        SCOPED_TRACE (c.dx);
        AttachedBar bar;
        bar.setLength (c.from);
        // Created after the starting length is set, so it records the drag alone. Even the drag of
        // 0 pixels must give one complete gesture.
        ParameterRecorder probe (*bar.processor.patternLengthParam);

        const auto startX = 300.0f;
        auto& b = bar.bar;
        b.mouseDown (mouseEventAt (b, leftButton, startX, 20.0f, startX, 20.0f));
        b.mouseDrag (mouseEventAt (b, leftButton, startX + c.dx, 20.0f, startX, 20.0f));
        b.mouseUp (mouseEventAt (b, leftButton, startX + c.dx, 20.0f, startX, 20.0f));
        EXPECT_EQ (bar.processor.patternLengthParam->get(), c.to);
        EXPECT_EQ (probe.count (HostEvent::Kind::gestureStart), 1) << "one change gesture";
        EXPECT_EQ (probe.count (HostEvent::Kind::gestureEnd), 1) << "one change gesture";
    }
}

TEST (PatternLength, ARightDragChangesNothing)
{
    AttachedBar bar;
    bar.setLength (10);
    auto& b = bar.bar;
    b.mouseDown (mouseEventAt (b, rightButton, 300.0f, 20.0f, 300.0f, 20.0f));
    // With the left button these 200 pixels would be about 3.7 steps, enough to show if the drag
    // were not ignored.
    b.mouseDrag (mouseEventAt (b, rightButton, 500.0f, 20.0f, 300.0f, 20.0f));
    b.mouseUp (mouseEventAt (b, rightButton, 500.0f, 20.0f, 300.0f, 20.0f));
    EXPECT_EQ (bar.processor.patternLengthParam->get(), 10);
}

TEST (PatternLength, ADoubleClickOrAltClickRestoresTheFullLengthAsOneGesture)
{
    for (bool altClick : { false, true })
    {
        SCOPED_TRACE (altClick);
        AttachedBar bar;
        // Starts away from 16, so that the restore is a visible change.
        bar.setLength (5);
        ParameterRecorder probe (*bar.processor.patternLengthParam);
        auto& b = bar.bar;

        if (altClick)
        {
            const auto mods = leftButton.withFlags (juce::ModifierKeys::altModifier);
            b.mouseDown (mouseEventAt (b, mods, 300.0f, 20.0f));
            b.mouseUp (mouseEventAt (b, mods, 300.0f, 20.0f));
        }
        else
        {
            b.mouseDoubleClick (mouseEventAt (b, leftButton, 300.0f, 20.0f, 300.0f, 20.0f, 2));
        }

        EXPECT_EQ (bar.processor.patternLengthParam->get(), 16);
        EXPECT_EQ (probe.count (HostEvent::Kind::gestureStart), 1);
        EXPECT_EQ (probe.count (HostEvent::Kind::gestureEnd), 1);
    }
}
