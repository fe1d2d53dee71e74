// Stack Blur against a slow reference written straight from its definition: a triangle of
// weights r + 1 - |d| over the 2r + 1 neighbours along each row, then each column, edges
// clamped, each pass rounded (halves up) to 8 bits.
#include "StackBlur.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
int channelsOf (juce::Image::PixelFormat format)
{
    return format == juce::Image::ARGB ? 4 : format == juce::Image::RGB ? 3 : 1;
}

// The image's channels as one packed array, row by row.
std::vector<int> channelValues (const juce::Image& image)
{
    const int channels = channelsOf (image.getFormat());
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    std::vector<int> values;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            for (int c = 0; c < channels; ++c)
                values.push_back (bitmap.getPixelPointer (x, y)[c]);
    return values;
}

// Random content; ARGB pixels stay premultiplied (no colour above its alpha).
juce::Image randomImage (juce::Image::PixelFormat format, int w, int h, unsigned seed)
{
    // The pixels start out uninitialised, so the loops below must write every one of them.
    juce::Image image (format, w, h, false);
    // A fixed seed makes a failing image repeatable.
    std::mt19937 random (seed);
    const int channels = channelsOf (format);
    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            auto* p = bitmap.getPixelPointer (x, y);
            if (format == juce::Image::ARGB)
            {
                const auto alpha = (juce::uint8) (random() % 256);
                // The modulus alpha + 1 gives colours from 0 up to alpha itself, and for alpha 0
                // it is 1, which yields 0 and avoids a division by zero.
                juce::PixelARGB argb (alpha, (juce::uint8) (random() % (alpha + 1u)), (juce::uint8) (random() % (alpha + 1u)),
                                      (juce::uint8) (random() % (alpha + 1u)));
                *reinterpret_cast<juce::PixelARGB*> (p) = argb;
            }
            else
            {
                for (int c = 0; c < channels; ++c)
                    p[c] = (juce::uint8) (random() % 256);
            }
        }
    return image;
}

// Works on a copy of the values and costs 2r + 1 reads per channel in each pass, which is why the
// test images are small.
std::vector<int> referenceBlur (std::vector<int> v, int w, int h, int channels, int r)
{
    // The weights 1 up to r + 1 and back down to 1 add up to (r + 1) squared: for r = 2, 1 + 2 + 3
    // + 2 + 1 = 9.
    const int total = (r + 1) * (r + 1);
    auto at = [&] (const std::vector<int>& a, int x, int y, int c) { return a[(size_t) ((y * w + x) * channels + c)]; };
    auto pass = [&] (const std::vector<int>& in, bool alongRows) {
        std::vector<int> out (in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c)
                {
                    int sum = 0;
                    for (int d = -r; d <= r; ++d)
                    {
                        const int weight = r + 1 - std::abs (d);
                        // Clamping repeats the edge pixel, so the weights keep their full total at
                        // the border and for images smaller than the window.
                        sum += weight * (alongRows ? at (in, juce::jlimit (0, w - 1, x + d), y, c)
                                                   : at (in, x, juce::jlimit (0, h - 1, y + d), c));
                    }
                    // Adding half the total rounds to nearest. With r = 1 and a row 0, 0, 255 the
                    // middle pixel is (255 + 2) / 4 = 64 and the last is (2 * 255 + 255 + 2) / 4 =
                    // 191. Even at r = 254 the sum stays near 16.6 million, well inside an int.
                    out[(size_t) ((y * w + x) * channels + c)] = (sum + total / 2) / total;
                }
        return out;
    };
    // The row result is already rounded when the columns are added up, so swapping the passes
    // could change the last digit and break exact equality.
    return pass (pass (v, true), false);
}
} // namespace

TEST (StackBlur, EqualsTheReferenceExactly)
{
    struct Size { int w, h; };
    // Several sides are shorter than many of the radii, so the window often hangs over both edges
    // at once; 1 x 1 is the extreme case.
    const Size sizes[] = { { 1, 1 }, { 2, 3 }, { 5, 40 }, { 37, 23 }, { 64, 9 } };
    const int radii[] = { 1, 2, 3, 4, 7, 9, 11, 19, 25, 32, 40, 100, 254 };
    unsigned seed = 1;
    for (auto format : { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel })
        for (auto size : sizes)
            for (auto r : radii)
            {
                // Each of the 195 combinations gets its own content through seed++, and the
                // failure message names the format, size and radius.
                auto image = randomImage (format, size.w, size.h, seed++);
                // The expected values must be taken first, because stackBlur overwrites the image.
                const auto expected = referenceBlur (channelValues (image), size.w, size.h, channelsOf (format), r);
                ktw::UIKit::stackBlur (image, r);
                ASSERT_EQ (channelValues (image), expected)
                    << "format " << (int) format << ", " << size.w << " x " << size.h << ", radius " << r;
            }
}

// Steps through the radii without gaps. From 6 on, the window around any pixel reaches past the
// image's width, and from 17 on past its height as well.
TEST (StackBlur, EveryRadiusUpTo40OnAnImageNarrowerThanIt)
{
    for (int r = 1; r <= 40; ++r)
    {
        auto image = randomImage (juce::Image::ARGB, 6, 17, (unsigned) r);
        const auto expected = referenceBlur (channelValues (image), 6, 17, 4, r);
        ktw::UIKit::stackBlur (image, r);
        ASSERT_EQ (channelValues (image), expected) << "radius " << r;
    }
}

TEST (StackBlur, FlatAreasAndPremultipliedColoursSurvive)
{
    juce::Image flat (juce::Image::ARGB, 30, 20, false);
    // Stored premultiplied with alpha 128. On a flat area each sum is total * v, and (total * v +
    // total / 2) / total gives back v, so not even one level of drift is allowed.
    flat.clear (flat.getBounds(), juce::Colour (0x80402010));
    const auto before = channelValues (flat);
    ktw::UIKit::stackBlur (flat, 9);
    EXPECT_EQ (channelValues (flat), before);

    auto image = randomImage (juce::Image::ARGB, 40, 30, 99);
    ktw::UIKit::stackBlur (image, 5);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
        {
            // All channels are averaged with the same weights and rounding, so a colour that
            // starts no higher than alpha in every pixel cannot end above it.
            const auto p = *reinterpret_cast<const juce::PixelARGB*> (bitmap.getPixelPointer (x, y));
            ASSERT_LE (juce::jmax (p.getRed(), p.getGreen(), p.getBlue()), p.getAlpha()) << x << ", " << y;
        }
}

TEST (StackBlur, LeavesImagesAloneItCannotOrNeedNotBlur)
{
    juce::Image null;
    ktw::UIKit::stackBlur (null, 5);
    EXPECT_FALSE (null.isValid());
    // One image without width and one without height, since either could leave a pass with no edge
    // pixel to read.
    for (auto size : { juce::Point<int> (0, 4), juce::Point<int> (4, 0) })
    {
        juce::Image empty (juce::Image::ARGB, size.x, size.y, true);
        ktw::UIKit::stackBlur (empty, 3);
        EXPECT_EQ (empty.getBounds().getWidth(), size.x);
    }

    // Radius 0 would weigh only the pixel itself, and a negative one has no window, so both must
    // leave the bytes as they were.
    for (int r : { 0, -3 })
    {
        auto image = randomImage (juce::Image::RGB, 12, 12, 5);
        const auto before = channelValues (image);
        ktw::UIKit::stackBlur (image, r);
        EXPECT_EQ (channelValues (image), before) << r;
    }

    // Radii past the largest blur as the largest does.
    auto wide = randomImage (juce::Image::SingleChannel, 9, 7, 6);
    // A deep copy, so that each blur starts from the same pixels and works on its own.
    auto widest = wide.createCopy();
    ktw::UIKit::stackBlur (wide, 1000);
    ktw::UIKit::stackBlur (widest, ktw::UIKit::stackBlurMaxRadius);
    EXPECT_EQ (channelValues (wide), channelValues (widest));
}
