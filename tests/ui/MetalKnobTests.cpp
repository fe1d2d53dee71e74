/*
 * Lays out a metal knob at several sizes, paints it into a recorder and sorts the recorded images
 * into lamps and other parts. The other parts come in a fixed order, background, body, pointer,
 * which the indices below rely on. Geometry is given for a 370 pixel design and scaled by width /
 * 370.
 */
#include "KnobTestSupport.h"
#include "MetalKnob.h"

#include <gtest/gtest.h>

using ktw::UIKit::MetalKnob;

TEST (MetalKnob, GeometryAndTurningParts)
{
    struct Case { int width; int centre; float radius; };
    // Centre and radius are cut to whole pixels: at width 185 they are 92.5 and 62.5, giving 92
    // and 62.
    for (auto c : { Case { 370, 185, 125.0f }, Case { 185, 92, 62.0f }, Case { 123, 61, 41.0f } })
    {
        SCOPED_TRACE (c.width);
        MetalKnob knob;
        EXPECT_EQ (knob.imageName, "metalknob");
        EXPECT_TRUE (knob.drawPointer);
        knob.setValue (0.3);
        knob.markMode = MetalKnob::MarkMode::allUnlit;
        // Value and mark mode are set before the painting below, as the turning angle and the
        // lamps depend on them.
        knob.setBounds (0, 0, c.width, c.width);
        EXPECT_EQ (knob.hitCentre, juce::Point<int> (c.centre, c.centre));
        EXPECT_EQ (knob.hitRadius, c.radius);

        auto rec = qgtest::RecordingGraphics::paintInto (knob);
        auto parts = qgtest::nonLampsOf (knob, rec);
        ASSERT_EQ (parts.size(), 3u);
        EXPECT_EQ (parts[0].image.getPixelData(), knob.imageCache->getResized ({}, "metalknob", c.width, c.width).getPixelData());
        const float k = (float) c.width / 370.0f;
        // Scaling comes first, so the pivot is the design centre 185 already multiplied by k.
        const auto turned = juce::AffineTransform::scale (k).rotated (knob.valueToAngle(), k * 185.0f, k * 185.0f);
        EXPECT_TRUE (qgtest::drewCached (knob, parts[1], MetalKnob::bodyName));
        EXPECT_TRUE (qgtest::drewCached (knob, parts[2], MetalKnob::pointerName));
        for (size_t i : { 1u, 2u })
        {
            EXPECT_EQ (parts[i].image.getWidth(), qgtest::drawnPixels (370, k));
            EXPECT_TRUE (qgtest::coversAsDesigned (parts[i], { 370, 370 }, turned));
        }

        auto lamps = qgtest::lampsOf (knob, rec);
        ASSERT_EQ (lamps.size(), 2u);
        // Lamps are drawn at half the knob's scale. At width 185 an 81 pixel lamp covers 20.25
        // pixels, while its cached image is 20 pixels wide.
        const float lampScale = k * 0.5f;
        EXPECT_FLOAT_EQ (lamps[0].bounds.getWidth(), 81.0f * lampScale);
        EXPECT_EQ (lamps[0].image.getWidth(), qgtest::drawnPixels (81, lampScale));
        EXPECT_EQ (qgtest::markOrigin (knob, lamps[0], lampScale, (double) (k * 145.0f)),
                   juce::Point<float> ((float) (int) (k * 185.0f), (float) (int) (k * 185.0f)));
    }
}

TEST (MetalKnob, DisabledDimsOnlyThePointer)
{
    MetalKnob knob;
    knob.setBounds (0, 0, 185, 185);
    knob.setEnabled (false);
    auto parts = qgtest::nonLampsOf (knob, qgtest::RecordingGraphics::paintInto (knob));
    ASSERT_EQ (parts.size(), 3u);
    EXPECT_EQ (parts[0].opacity, 1.0f);
    EXPECT_EQ (parts[1].opacity, 1.0f);
    // The last part is the pointer; background and body keep full opacity.
    EXPECT_EQ (parts[2].opacity, 0.25f);
    EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}
