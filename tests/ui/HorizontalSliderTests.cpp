/*
 * Paints the slider into a recording context and checks which images are drawn and where, always
 * in the order left cap, right cap, track, thumb. One test uses the full height of 53, the other a
 * reduced height at which every piece shrinks by the same factor.
 */
#include "ControlTestSupport.h"
#include "HorizontalSlider.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

TEST (HorizontalSlider, LaysOutCapsTrackAndThumbOnWholePixels)
{
    ktw::UIKit::HorizontalSlider slider;
    slider.setBounds (0, 0, 300, 53);
    slider.setRange (0.0, 1.0);
    struct Case { double value; float thumbX; };
    // The thumb is 83 wide, so it travels 300 - 83 = 217 pixels; at 0.5 that is 108.5, cut to 108.
    // The caps lie half a thumb in from the ends: 41.5 - 16 = 25.5 gives 25, and 300 - 41.5 =
    // 258.5 gives 258.
    for (auto& c : { Case { 0.0, 0.0f }, Case { 0.5, 108.0f }, Case { 1.0, 217.0f } })
    {
        slider.setValue (c.value, juce::dontSendNotification);
        auto images = qgtest::RecordingGraphics::paintInto (slider).images();
        ASSERT_EQ (images.size(), 4u);
        qgtest::expectDrawnAt (images[0], { 25, 18, 16, 16 });
        qgtest::expectDrawnAt (images[1], { 258, 18, 16, 16 });
        qgtest::expectDrawnAt (images[2], { 41, 18, 217, 16 });
        qgtest::expectDrawnAt (images[3], { c.thumbX, 0, 83, 53 });
        EXPECT_TRUE (qgtest::drawnFrom (images[0].image, slider.leftCapImage));
        EXPECT_TRUE (qgtest::drawnFrom (images[1].image, slider.rightCapImage));
        EXPECT_TRUE (qgtest::drawnFrom (images[2].image, slider.trackImage));
        EXPECT_TRUE (qgtest::drawnFrom (images[3].image, slider.thumbImage));
    }
}

TEST (HorizontalSlider, ScalesEverythingByTheHeight)
{
    // Half size: s = 26.5 / 53 = 0.5... on 150 x 26 s = 26/53; pieces truncate to whole pixels.
    ktw::UIKit::HorizontalSlider slider;
    slider.setBounds (0, 0, 150, 26);
    slider.setRange (0.0, 10.0);
    slider.setValue (10.0, juce::dontSendNotification);
    const float s = 26.0f / 53.0f;
    auto images = qgtest::RecordingGraphics::paintInto (slider).images();
    ASSERT_EQ (images.size(), 4u);
    // With s about 0.4906: 20.36 - 7.85 = 12.51 gives 12, 13 - 3.92 = 9.08 gives 9, and 150 -
    // 20.36 = 129.64 gives 129. The track fills the gap between the caps, from 12 + 7 = 19 and 129
    // - 12 - 7 = 110 wide.
    const int capX = (int) (83.0f * s * 0.5f - 16.0f * s);
    const int capY = (int) (13.0f - 16.0f * s * 0.5f);
    const int rightX = (int) (150.0f - 83.0f * s * 0.5f);
    EXPECT_EQ (capX, 12);
    EXPECT_EQ (rightX, 129);
    qgtest::expectDrawnAt (images[0], { (float) capX, (float) capY, 7, 7 });
    qgtest::expectDrawnAt (images[1], { (float) rightX, (float) capY, 7, 7 });
    qgtest::expectDrawnAt (images[2], { 19, (float) capY, (float) (rightX - capX - 7), 7 });
    qgtest::expectDrawnAt (images[3], { (float) (int) (150.0f - 83.0f * s), 0, 40, 26 });
}
