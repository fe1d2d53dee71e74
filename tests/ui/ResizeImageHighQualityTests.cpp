/*
 * Checks the image resizer by properties that hold for any good resampling, without a stored
 * reference picture. Synthetic images are built byte by byte, resized, and walked pixel by pixel
 * through their raw channels. The tests cover format and size, null results, exact reproduction of
 * unchanged and flat content, suppression of moire, valid premultiplied output and an untouched
 * source.
 */
#include "ResizeImageHighQuality.h"

#include <gtest/gtest.h>

#include <cmath>

using ktw::UIKit::resizeImageHighQuality;

namespace
{
int channelsOf (juce::Image::PixelFormat f)
{
    return f == juce::Image::ARGB ? 4 : f == juce::Image::RGB ? 3 : 1;
}

// Calls fn (x, y, channel bytes) for every pixel.
template <typename Fn>
void forEachPixel (const juce::Image& im, Fn&& fn)
{
    const juce::Image::BitmapData d (im, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            fn (x, y, d.getPixelPointer (x, y));
}

// The result of value is cut to 8 bits, so it should lie in 0 to 255. The index c counts bytes in
// memory order, and for ARGB the caller must keep the colours from exceeding alpha.
juce::Image makeImage (juce::Image::PixelFormat format, int w, int h, std::function<int (int x, int y, int c)> value)
{
    juce::Image im (format, w, h, true);
    juce::Image::BitmapData d (im, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channelsOf (format); ++c)
                d.getPixelPointer (x, y)[c] = (juce::uint8) value (x, y, c);
    return im;
}
} // namespace

TEST (ResizeImageHighQuality, KeepsFormatAndGivesTheAskedSize)
{
    struct Case { juce::Image::PixelFormat format; int sw, sh, dw, dh; };
    // The first two rows shrink one side while enlarging the other. The rest go down to a single
    // pixel, start from a single pixel and keep the size.
    const Case cases[] = {
        { juce::Image::ARGB, 37, 21, 12, 50 },
        { juce::Image::RGB, 37, 21, 80, 9 },
        { juce::Image::SingleChannel, 37, 21, 1, 1 },
        { juce::Image::ARGB, 1, 1, 7, 3 },
        { juce::Image::ARGB, 40, 40, 40, 40 },
    };
    for (auto& c : cases)
    {
        // All channels of a pixel get the same value, so colour equals alpha and the ARGB content
        // is validly premultiplied.
        auto src = makeImage (c.format, c.sw, c.sh, [] (int x, int y, int) { return (x * 7 + y * 3) & 0xff; });
        auto out = resizeImageHighQuality (src, c.dw, c.dh);
        ASSERT_TRUE (out.isValid());
        EXPECT_EQ (out.getFormat(), c.format);
        EXPECT_EQ (out.getWidth(), c.dw);
        EXPECT_EQ (out.getHeight(), c.dh);
    }
}

TEST (ResizeImageHighQuality, NullForNullSourceAndEmptySize)
{
    EXPECT_FALSE (resizeImageHighQuality (juce::Image(), 10, 10).isValid());
    juce::Image src (juce::Image::ARGB, 4, 4, true);
    // A zero or negative side gives a null image, not an empty one, so callers can test for both
    // kinds of bad input with isValid().
    EXPECT_FALSE (resizeImageHighQuality (src, 0, 4).isValid());
    EXPECT_FALSE (resizeImageHighQuality (src, 4, -1).isValid());
}

TEST (ResizeImageHighQuality, OwnSizeReproducesTheSource)
{
    // Neighbouring pixels differ strongly, by 37 across and 91 down modulo 256, so even a slight
    // blur or shift would show.
    auto src = makeImage (juce::Image::RGB, 31, 17, [] (int x, int y, int c) { return (x * 37 + y * 91 + c * 53) % 256; });
    auto out = resizeImageHighQuality (src, 31, 17);
    const juce::Image::BitmapData s (src, juce::Image::BitmapData::readOnly);
    forEachPixel (out, [&] (int x, int y, const juce::uint8* p)
    {
        // A failing ASSERT inside a lambda returns from that call only, so the walk goes on and
        // the later pixels are still checked.
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ (p[c], s.getPixelPointer (x, y)[c]) << x << "," << y;
    });
}

TEST (ResizeImageHighQuality, FlatImageStaysFlat)
{
    for (auto format : { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel })
    {
        const int level[] = { 200, 17, 93, 255 };
        // For ARGB the levels are scaled by 200 / 255, giving 156, 13, 72 and an alpha of 200,
        // which keeps the colours within alpha. RGB uses the first three levels as they are, a
        // single channel only the first.
        auto src = makeImage (format, 50, 30, [&] (int, int, int c) { return format == juce::Image::ARGB ? level[c] * 200 / 255 : level[c]; });
        // One size below the source, its own size and one above. The weights behind each output
        // pixel must add up to one, at the edges too, or the flat level would shift.
        for (auto [w, h] : { std::pair { 23, 11 }, std::pair { 50, 30 }, std::pair { 131, 77 } })
        {
            auto out = resizeImageHighQuality (src, w, h);
            const juce::Image::BitmapData s (src, juce::Image::BitmapData::readOnly);
            forEachPixel (out, [&] (int, int, const juce::uint8* p)
            {
                for (int c = 0; c < channelsOf (format); ++c)
                    ASSERT_EQ (p[c], s.getPixelPointer (0, 0)[c]);
            });
        }
    }
}

TEST (ResizeImageHighQuality, FinestCheckerboardShrinksWithoutMoire)
{
    // A one-pixel checkerboard holds only the highest frequency; shrunk by 2.3 it must come
    // out as an even grey, not as a beat pattern.
    auto src = makeImage (juce::Image::SingleChannel, 230, 230, [] (int x, int y, int) { return ((x + y) & 1) ? 255 : 0; });
    auto out = resizeImageHighQuality (src, 100, 100);

    double sum = 0, sumSq = 0;
    int worst = 0;
    forEachPixel (out, [&] (int, int, const juce::uint8* p)
    {
        sum += p[0];
        sumSq += (double) p[0] * p[0];
        // The largest single deviation catches a local fault, for instance along an edge, that
        // would vanish in the averages over 10000 pixels.
        worst = std::max (worst, std::abs (p[0] - 128));
    });
    const double n = 100.0 * 100.0, mean = sum / n;
    // This is the standard deviation, from the mean of the squares less the square of the mean.
    // Merely picking nearby source pixels would leave values of 0 and 255 and a result near 127.5.
    const double rms = std::sqrt (sumSq / n - mean * mean);
    EXPECT_NEAR (mean, 127.5, 1.0);
    EXPECT_LT (rms, 1.5);
    EXPECT_LE (worst, 6);
}

TEST (ResizeImageHighQuality, PremultipliedColourNeverExceedsAlpha)
{
    // Hard edges of full colour against transparency make the kernel ring on both sides.
    juce::Image src (juce::Image::ARGB, 24, 24, true);
    {
        // The inner scope ends the Graphics before the image is read.
        juce::Graphics g (src);
        g.setColour (juce::Colours::white);
        g.fillRect (6, 6, 6, 12);
        // Half-transparent colour touching the white block at x = 12. Stored premultiplied, its
        // red equals its alpha of 128, so there is no headroom if the two channels were to ring or
        // round differently.
        g.setColour (juce::Colour (0x80ff2000));
        g.fillRect (12, 3, 7, 15);
    }
    // One strong reduction and two enlargements, to 73 and 50, none of them a whole multiple of
    // 24.
    for (auto size : { 7, 24 * 3 + 1, 50 })
    {
        auto out = resizeImageHighQuality (src, size, size);
        bool sawPartialAlpha = false;
        forEachPixel (out, [&] (int x, int y, const juce::uint8* p)
        {
            const auto a = p[juce::PixelARGB::indexA];
            sawPartialAlpha |= (a > 0 && a < 255);
            ASSERT_LE (p[juce::PixelARGB::indexR], a) << x << "," << y;
            ASSERT_LE (p[juce::PixelARGB::indexG], a) << x << "," << y;
            ASSERT_LE (p[juce::PixelARGB::indexB], a) << x << "," << y;
        });
        // At alpha 255 any colour byte passes, so the comparison has force only if partly
        // transparent pixels turned up.
        EXPECT_TRUE (sawPartialAlpha);
    }
}

TEST (ResizeImageHighQuality, LeavesTheSourceAsItWas)
{
    // Channel 3 is alpha here; keeping it at 255 lets getPixelAt return the stored colours with no
    // loss from dividing by alpha.
    auto src = makeImage (juce::Image::ARGB, 20, 20, [] (int x, int y, int c) { return c == 3 ? 255 : (x * 13 + y * 7) % 256 * 255 / 255; });
    auto copy = src.createCopy();
    resizeImageHighQuality (src, 9, 33);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ (src.getPixelAt (x, y), copy.getPixelAt (x, y));
}
