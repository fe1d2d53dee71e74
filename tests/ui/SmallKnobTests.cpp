/*
 * Checks the small knob by painting it into a recorder and examining the recorded image draws,
 * which are split into lamp marks and other images. The knob is designed on a 361 unit square, so
 * expected positions and sizes come from scaling by width / 361. The tests cover hit area and mark
 * placement, the cached background and turned indicator, the separate light and dark artwork, and
 * the disabled look.
 */
#include "KnobTestSupport.h"
#include "SmallKnob.h"

#include <gtest/gtest.h>

using ktw::UIKit::SmallKnob;

TEST (SmallKnob, GeometryAtTheEditorsSizes)
{
    struct Case { int width; int centre; float radius; int markOrigin; };
    // The hit radius is 125 design units scaled and cut to a whole number: at width 175, 125 * 175
    // / 361 = 60.6 gives 60.
    const Case cases[] = {
        { 361, 180, 125.0f, 180 },
        { 175, 87, 60.0f, 87 },
        { 80, 40, 27.0f, 39 }, // the float centre rounds up to 40, the double origin stays under it
        { 240, 120, 83.0f, 120 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        SmallKnob knob (false);
        // The marks must be switched on here, because the default mode draws none and there would
        // be no lamps to measure.
        knob.markMode = SmallKnob::MarkMode::allUnlit;
        knob.setBounds (0, 0, c.width, c.width);
        EXPECT_EQ (knob.hitCentre, juce::Point<int> (c.centre, c.centre));
        EXPECT_EQ (knob.hitRadius, c.radius);

        auto rec = qgtest::RecordingGraphics::paintInto (knob);
        auto lamps = qgtest::lampsOf (knob, rec);
        ASSERT_EQ (lamps.size(), 2u);
        const float k = (float) c.width / 361.0f;
        // The scale is rounded to float first and then widened. Computing it in double throughout
        // could move the origin by a pixel where a value lies next to a whole number, as at width
        // 80.
        const double radius = (double) k * 112.5;
        EXPECT_EQ (qgtest::markOrigin (knob, lamps[0], k, radius), juce::Point<float> ((float) c.markOrigin, (float) c.markOrigin));
        EXPECT_FLOAT_EQ (lamps[0].bounds.getWidth(), 81.0f * k);
        // The second lamp's left edge is the origin plus its direction times the mark radius, less
        // 40 design units that bring the lamp's middle near that point.
        EXPECT_FLOAT_EQ (lamps[1].transform.getTranslationX(),
                         (float) c.markOrigin + (float) (radius * knob.markDirections[1].x - 40 * (double) k));
    }
}

TEST (SmallKnob, DrawsTheCachedBackgroundThenTheTurnedIndicator)
{
    for (bool light : { false, true })
    {
        SmallKnob knob (light);
        EXPECT_EQ (knob.imageName, light ? "lightsmallknob" : "smallknob");
        knob.setRange (0.0, 1.0);
        knob.setValue (0.75);
        knob.setBounds (0, 0, 175, 175);

        auto rec = qgtest::RecordingGraphics::paintInto (knob);
        auto images = qgtest::nonLampsOf (knob, rec);
        ASSERT_EQ (images.size(), 2u);

        // A null source is enough because painting has already stored this entry. Asked before the
        // paint, the same call would store a null image under the knob's key.
        auto& cached = knob.imageCache->getResized ({}, knob.imageName, 175, 175);
        // Compares the identity of the pixel data, not its contents, so a fresh resize with equal
        // pixels would fail.
        EXPECT_EQ (images[0].image.getPixelData(), cached.getPixelData());
        EXPECT_EQ (images[0].bounds, juce::Rectangle<float> (0, 0, 175, 175));
        EXPECT_EQ (images[0].opacity, 1.0f);

        const float k = 175.0f / 361.0f;
        EXPECT_TRUE (qgtest::drewCached (knob, images[1], SmallKnob::indicatorName));
        EXPECT_EQ (images[1].image.getBounds(), juce::Rectangle<int> (175, 175)); // cached at its drawn size
        // Scaling comes first, so the pivot is given in scaled units: 180.5 * 175 / 361 = 87.5,
        // the middle of the component.
        EXPECT_TRUE (qgtest::coversAsDesigned (images[1], knob.indicator.getBounds(),
                                               juce::AffineTransform::scale (k).rotated (knob.valueToAngle(), k * 180.5f, k * 180.5f)));
        EXPECT_EQ (images[1].opacity, 1.0f);
        EXPECT_TRUE (qgtest::lampsOf (knob, rec).empty()); // mark mode 0 draws no marks
    }
}

TEST (SmallKnob, LightAndDarkKeepTheirOwnCachedBackgrounds)
{
    SmallKnob dark (false), light (true);
    dark.setBounds (0, 0, 175, 175);
    light.setBounds (0, 0, 175, 175);
    auto d = qgtest::nonLampsOf (dark, qgtest::RecordingGraphics::paintInto (dark));
    auto l = qgtest::nonLampsOf (light, qgtest::RecordingGraphics::paintInto (light));
    EXPECT_NE (d[0].image.getPixelData(), l[0].image.getPixelData());
    EXPECT_EQ (dark.imageCache->images.count (juce::String ("smallknob:175:175").hashCode()), 1u);
    // The light knob's entry is looked up through the dark knob's pointer, which shows that both
    // use one cache and that only the name keeps their backgrounds apart.
    EXPECT_EQ (dark.imageCache->images.count (juce::String ("lightsmallknob:175:175").hashCode()), 1u);
}

TEST (SmallKnob, DisabledDimsTheIndicatorAndShowsTheNormalCursor)
{
    SmallKnob knob (false);
    knob.markMode = SmallKnob::MarkMode::fillToValue;
    // The top value in fillToValue is where lit marks would be expected, so it is the telling
    // setting for the disabled look.
    knob.setValue (knob.getMaximum());
    knob.setBounds (0, 0, 175, 175);
    knob.setEnabled (false);

    auto rec = qgtest::RecordingGraphics::paintInto (knob);
    auto images = qgtest::nonLampsOf (knob, rec);
    ASSERT_EQ (images.size(), 2u);
    EXPECT_EQ (images[0].opacity, 1.0f);  // the body stays as it is
    EXPECT_EQ (images[1].opacity, 0.25f); // the indicator dims
    for (auto& lamp : qgtest::lampsOf (knob, rec))
    {
        EXPECT_EQ (qgtest::lampOf (knob, lamp), 'u');
        // Marks on a disabled knob are drawn in their 'u' state at full opacity; only the
        // indicator is faded.
        EXPECT_EQ (lamp.opacity, 1.0f);
    }
    EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}
