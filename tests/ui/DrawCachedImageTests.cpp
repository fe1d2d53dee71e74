#include "DrawCachedImage.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

using ktw::UIKit::drawCachedImage;

TEST (DrawCachedImage, DrawsTheCachedSizeOverExactlyTheDestination)
{
    juce::Image art (juce::Image::ARGB, 100, 50, true);
    art.clear (art.getBounds(), juce::Colours::orange);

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
    drawCachedImage (g, cache, art, "art", { 7, 0, 5, 5 });
    EXPECT_EQ (cache.images.size(), 1u);

    drawCachedImage (g, cache, juce::Image(), "none", { 0, 0, 5, 5 });
    EXPECT_EQ (rec.images().size(), 2u);
}
