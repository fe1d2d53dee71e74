/*
 * Checks the helpers that paint an image through a cache of resized copies, with a recording
 * graphics context so that draw calls can be inspected instead of pixels. The table-driven cases
 * paint first and then ask the same cache for the size they expect; equal pixel data shows that
 * the drawn image is the cached entry. Cached size and placement are checked apart, because
 * rounding changes the former and must not move the latter.
 */
#include "DrawCachedImage.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

using ktw::UIKit::drawCachedImage;

TEST (DrawCachedImage, DrawsTheCachedSizeOverExactlyTheDestination)
{
    juce::Image art (juce::Image::ARGB, 100, 50, true);
    art.clear (art.getBounds(), juce::Colours::orange);

    // The cached size is the destination rounded to whole pixels and at least 1 x 1: 33.3 x 16.6
    // gives 33 x 17, and 0.2 x 0.4 gives 1 x 1 rather than nothing.
    struct Case { juce::Rectangle<float> dest; int w, h; };
    const Case cases[] = {
        { { 10.0f, 20.0f, 40.0f, 20.0f }, 40, 20 },
        { { 3.25f, 4.5f, 33.3f, 16.6f }, 33, 17 },
        { { 0.0f, 0.0f, 0.2f, 0.4f }, 1, 1 },
    };
    for (auto& c : cases)
    {
        ktw::UIKit::ResizedImageCache cache;
        qgtest::RecordingGraphics rec;
        juce::Graphics g (rec);
        drawCachedImage (g, cache, art, "art", c.dest);

        auto images = rec.images();
        ASSERT_EQ (images.size(), 1u);
        EXPECT_EQ (images[0].image.getWidth(), c.w);
        EXPECT_EQ (images[0].image.getHeight(), c.h);
        EXPECT_NEAR (images[0].bounds.getX(), c.dest.getX(), 1.0e-4);
        EXPECT_NEAR (images[0].bounds.getY(), c.dest.getY(), 1.0e-4);
        EXPECT_NEAR (images[0].bounds.getWidth(), c.dest.getWidth(), 1.0e-4);
        EXPECT_NEAR (images[0].bounds.getHeight(), c.dest.getHeight(), 1.0e-4);
        EXPECT_EQ (images[0].image.getPixelData(), cache.getResized (art, "art", c.w, c.h).getPixelData());
    }
}

TEST (DrawCachedImage, SecondPaintReusesTheEntryAndNullDrawsNothing)
{
    ktw::UIKit::ResizedImageCache cache;
    juce::Image art (juce::Image::ARGB, 10, 10, true);
    qgtest::RecordingGraphics rec;
    juce::Graphics g (rec);
    drawCachedImage (g, cache, art, "art", { 0, 0, 5, 5 });
    // Only the position differs from the first draw, and it is no part of what tells entries
    // apart, so the count below stays at one.
    drawCachedImage (g, cache, art, "art", { 7, 0, 5, 5 });
    EXPECT_EQ (cache.images.size(), 1u);

    drawCachedImage (g, cache, juce::Image(), "none", { 0, 0, 5, 5 });
    EXPECT_EQ (rec.images().size(), 2u);
}

TEST (DrawCachedImage, TransformedDrawKeepsTheGeometryOfTheScaledSource)
{
    juce::Image art (juce::Image::ARGB, 81, 40, true);
    art.clear (art.getBounds(), juce::Colours::orange);

    // Width and height are 81 and 40 times the scale, rounded, with a floor of 1: 80/361 gives
    // 17.95 x 8.86, so 18 x 9, and 0.001 gives 0.081 x 0.04, so 1 x 1.
    struct Case { float scale; juce::AffineTransform placement; int w, h; };
    const Case cases[] = {
        { 0.5f, juce::AffineTransform::translation (3.25f, -7.5f), 40, 20 }, // 40.5 rounds to even
        { 80.0f / 361.0f, juce::AffineTransform::rotation (2.1f, 40.0f, 40.0f), 18, 9 },
        { 1.0f, juce::AffineTransform::rotation (-0.7f).translated (10.0f, 10.0f), 81, 40 },
        { 1.3f, {}, 105, 52 },
        { 0.001f, juce::AffineTransform::translation (5.0f, 5.0f), 1, 1 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        ktw::UIKit::ResizedImageCache cache;
        qgtest::RecordingGraphics rec;
        juce::Graphics g (rec);
        ktw::UIKit::drawCachedImageTransformed (g, cache, art, "art", c.scale, c.placement);

        auto images = rec.images();
        ASSERT_EQ (images.size(), 1u);
        EXPECT_EQ (images[0].image.getBounds(), juce::Rectangle<int> (c.w, c.h));
        EXPECT_EQ (images[0].image.getPixelData(), cache.getResized (art, "art", c.w, c.h).getPixelData());

        // The drawn image's corners land where the source's would under scale, then placement.
        const auto expected = juce::AffineTransform::scale (c.scale).followedBy (c.placement);
        const juce::Point<float> designCorners[] = { { 0, 0 }, { 81, 0 }, { 81, 40 }, { 0, 40 } };
        for (auto p : designCorners)
        {
            // A design corner is first put in the cached image's own pixels, since the recorded
            // transform acts on those. At scale 0.5 the corner x = 81 becomes 40, and the
            // transform has to stretch it by 40.5 / 40 before the placement to reach 43.75.
            const auto drawn = juce::Point<float> (p.x * (float) c.w / 81.0f, p.y * (float) c.h / 40.0f)
                                   .transformedBy (images[0].transform);
            EXPECT_NEAR (drawn.x, p.transformedBy (expected).x, 1.0e-4);
            EXPECT_NEAR (drawn.y, p.transformedBy (expected).y, 1.0e-4);
        }

        const auto got = ktw::UIKit::getCachedAtScale (cache, art, "art", c.scale);
        EXPECT_EQ (got.image.getPixelData(), images[0].image.getPixelData());
        // The leftover is the factor that rounding left out: at scale 0.5 it is 40.5 / 40 = 1.0125
        // across and 1 down, where 20 needed no rounding.
        EXPECT_FLOAT_EQ (got.leftoverX * (float) c.w, c.scale * 81.0f);
        EXPECT_FLOAT_EQ (got.leftoverY * (float) c.h, c.scale * 40.0f);
    }

    // Nothing to draw: no call and no cache entry.
    ktw::UIKit::ResizedImageCache cache;
    qgtest::RecordingGraphics rec;
    juce::Graphics g (rec);
    ktw::UIKit::drawCachedImageTransformed (g, cache, juce::Image(), "none", 1.0f, {});
    ktw::UIKit::drawCachedImageTransformed (g, cache, art, "art", 0.0f, {});
    EXPECT_TRUE (rec.images().empty());
    EXPECT_TRUE (cache.images.empty());
}
