/*
 * Clicks a pattern step button wired to a real choice parameter and checks both the parameter and
 * the painted frame. A left release moves the button on by one of four values, and the attachment
 * passes this to the parameter only when posted messages are delivered. Each test therefore
 * flushes messages after setting the start value and again after the mouse calls, before it reads
 * a result.
 */
#include "EditorTestSupport.h"
#include "MessagePump.h"
#include "PatternButton.h"
#include "QuoravelGateAudioProcessor.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

using namespace qgtest;

namespace
{
// The member order matters: the attachment refers to the processor and the button, so it is built
// after them and destroyed before them. The parameter is the one behind "pattern3", which is index
// 3 in patternStepParams.
struct AttachedStep
{
    AttachedStep()
    {
        button.setBounds (0, 0, 49, 78);
    }

    QuoravelGateAudioProcessor processor;
    PatternButton button;
    juce::AudioProcessorValueTreeState::SliderAttachment attachment { processor.apvts, "pattern3", button };
    juce::AudioParameterChoice& parameter = *processor.patternStepParams[3];

    void setStep (int index) { parameter = index; }

    // Calls the handlers directly with one event for press and release, so the button sees a click
    // without a drag.
    void click (juce::ModifierKeys mods = leftButton)
    {
        auto e = mouseEventAt (button, mods);
        button.mouseDown (e);
        button.mouseUp (e);
    }
};
} // namespace

TEST (PatternButton, ALeftReleaseAdvancesTheStepAndWrapsAfterRatchet)
{
    struct Case { int from; int to; };
    for (auto c : { Case { 0, 1 }, Case { 1, 2 }, Case { 2, 3 }, Case { 3, 0 } })
    {
        SCOPED_TRACE (c.from);
        AttachedStep step;
        step.setStep (c.from);
        // Flushes the start value first, so the change seen below comes from the click alone.
        EXPECT_TRUE (deliverPostedMessages());
        ASSERT_EQ (step.button.getValue(), c.from);

        step.click();
        EXPECT_TRUE (deliverPostedMessages());
        EXPECT_EQ (step.button.getValue(), c.to);
        EXPECT_EQ (step.parameter.getIndex(), c.to);
    }
}

TEST (PatternButton, TheChangeArrivesAfterTheCurrentPassWithoutAGesture)
{
    AttachedStep step;
    step.setStep (1);
    EXPECT_TRUE (deliverPostedMessages());
    // Created after the start value has settled, so it counts only what the click causes.
    ParameterRecorder probe (step.parameter);

    step.click();
    EXPECT_EQ (step.parameter.getIndex(), 1) << "the attachment hears of it asynchronously";
    EXPECT_EQ (probe.count (HostEvent::Kind::value), 0);

    EXPECT_TRUE (deliverPostedMessages());
    EXPECT_EQ (step.parameter.getIndex(), 2);
    EXPECT_EQ (probe.count (HostEvent::Kind::value), 1);
    EXPECT_EQ (probe.count (HostEvent::Kind::gestureStart), 0);
    EXPECT_EQ (probe.count (HostEvent::Kind::gestureEnd), 0);
}

TEST (PatternButton, PressDragDoubleClickAndOtherButtonsChangeNothing)
{
    AttachedStep step;
    step.setStep (2);
    EXPECT_TRUE (deliverPostedMessages());
    auto& b = step.button;

    // The pointer is at (200, 5), well outside the 49 px width, while the press was at (10, 10).
    auto left = mouseEventAt (b, leftButton, 200.0f, 5.0f, 10.0f, 10.0f);
    b.mouseDown (left);
    b.mouseDrag (left);
    b.mouseDoubleClick (left);
    step.click (rightButton);
    step.click (juce::ModifierKeys::middleButtonModifier);
    // Without this flush the next check could pass merely because a change was still waiting in
    // the queue.
    EXPECT_TRUE (deliverPostedMessages());
    EXPECT_EQ (step.parameter.getIndex(), 2);

    // The release after a drag off the button still counts, once.
    b.mouseUp (left);
    EXPECT_TRUE (deliverPostedMessages());
    EXPECT_EQ (step.parameter.getIndex(), 3);
}

TEST (PatternButton, TwoQuickReleasesAdvanceTwice)
{
    AttachedStep step;
    step.setStep (0);
    EXPECT_TRUE (deliverPostedMessages());

    auto first = mouseEventAt (step.button, leftButton);
    // The final 2 is the click count, which marks this as the second click of a double click.
    auto second = mouseEventAt (step.button, leftButton, 1.0f, 1.0f, 1.0f, 1.0f, 2);
    step.button.mouseUp (first);
    EXPECT_TRUE (deliverPostedMessages());
    step.button.mouseUp (second);
    // A double click calls this handler on top of the second release. It must add nothing: the two
    // releases give 0, 1, 2, and a third step would end at 3.
    step.button.mouseDoubleClick (second);
    EXPECT_TRUE (deliverPostedMessages());
    EXPECT_EQ (step.parameter.getIndex(), 2);
}

TEST (PatternButton, PaintsTheFrameOfItsValueOverTheWholeButton)
{
    AttachedStep step;
    // Indexed by step value and starting at zero, since the loop below adds to it pixel by pixel.
    double coverage[4] {};

    for (int value = 0; value < 4; ++value)
    {
        step.setStep (value);
        EXPECT_TRUE (deliverPostedMessages());
        auto rec = RecordingGraphics::paintInto (step.button);
        auto images = rec.images();
        ASSERT_EQ (images.size(), 1u);
        EXPECT_EQ (images[0].bounds, juce::Rectangle<float> (0, 0, 49, 78));
        EXPECT_EQ (images[0].image.getBounds(), juce::Rectangle<int> (0, 0, 49, 78)) << "resized once, drawn unscaled";

        // How much of the cell is lit: Off is empty, Half less than Full.
        const juce::Image::BitmapData pixels (images[0].image, juce::Image::BitmapData::readOnly);
        // Brightness is weighted by opacity, so a dark pixel and a transparent one both add
        // nothing.
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                coverage[value] += pixels.getPixelColour (x, y).getBrightness() * pixels.getPixelColour (x, y).getFloatAlpha();
    }

    EXPECT_LT (coverage[0], coverage[1]);
    EXPECT_LT (coverage[1], coverage[2]);
    // Value 3 is only known to lie between empty and full; it is not compared with value 1.
    EXPECT_LT (coverage[3], coverage[2]);
    EXPECT_GT (coverage[3], coverage[0]);
}
