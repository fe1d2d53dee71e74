/*
 * Checks the in-place recolouring of ARGB images by hue, saturation and lightness, down to the
 * stored bytes. Helpers write and read the premultiplied channels directly, so that no conversion
 * through juce::Colour rounds the expected numbers. Single pixels fix exact results, the embedded
 * lamp picture covers real artwork with its alpha, and the last test covers inputs that must come
 * back unchanged.
 */
#include "RecolourImage.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

using ktw::UIKit::recolourImage;

namespace
{
// Channels as stored, so in a valid pixel r, g and b do not exceed a.
struct Rgba { int r, g, b, a; };

// One ARGB pixel written and read as its stored (premultiplied) bytes.
juce::Image onePixel (Rgba p)
{
    juce::Image im (juce::Image::ARGB, 1, 1, true);
    // juce::Image is a shared handle, so what is written through this view is also seen by the
    // copy that is returned.
    juce::Image::BitmapData d (im, juce::Image::BitmapData::writeOnly);
    auto* px = d.getPixelPointer (0, 0);
    px[juce::PixelARGB::indexR] = (juce::uint8) p.r;
    px[juce::PixelARGB::indexG] = (juce::uint8) p.g;
    px[juce::PixelARGB::indexB] = (juce::uint8) p.b;
    px[juce::PixelARGB::indexA] = (juce::uint8) p.a;
    return im;
}

// Needs an ARGB image: in a format with fewer channels these offsets would reach past the pixel.
Rgba stored (const juce::Image& im, int x = 0, int y = 0)
{
    const juce::Image::BitmapData d (im, juce::Image::BitmapData::readOnly);
    auto* px = d.getPixelPointer (x, y);
    return { px[juce::PixelARGB::indexR], px[juce::PixelARGB::indexG], px[juce::PixelARGB::indexB],
             px[juce::PixelARGB::indexA] };
}

// Decodes the picture again on each call, so recolouring one result in place leaves the others
// alone.
juce::Image lampOn()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::lampOnImage, (size_t) BinaryData::lampOnImageSize);
}
} // namespace

TEST (RecolourImage, SinglePixels)
{
    struct Case { Rgba in; float hue, saturation, lightness; Rgba out; };
    // Hue is an offset in degrees, saturation a percentage with 100 as neutral, and lightness lies
    // on either side of 0. Pure red turned by 80 becomes 170, 255, 0, whose hue is 60 + 60 * (255
    // - 170) / 255 = 80. In the last row lightening a translucent pixel also raises its alpha,
    // from 128 to 191, and the colours stay below it.
    const Case cases[] = {
        { { 255, 0, 0, 255 }, 80, 100, 0, { 170, 255, 0, 255 } },
        { { 255, 0, 0, 255 }, -25, 100, 0, { 255, 0, 106, 255 } },
        { { 100, 50, 0, 255 }, 0, 100, 50, { 176, 151, 126, 255 } },
        { { 100, 50, 0, 255 }, 0, 100, -50, { 50, 25, 0, 255 } },
        { { 100, 50, 0, 255 }, 0, 0, 0, { 59, 59, 59, 255 } },
        { { 100, 50, 0, 255 }, 0, 200, 0, { 223, 23, 0, 255 } },
        { { 100, 50, 0, 128 }, 0, 100, 100, { 177, 152, 127, 191 } },
    };
    for (auto& c : cases)
    {
        auto im = onePixel (c.in);
        recolourImage (im, c.hue, c.saturation, c.lightness);
        auto p = stored (im);
        SCOPED_TRACE (juce::String (c.in.r) + "," + juce::String (c.in.g) + "," + juce::String (c.in.b) + ","
                      + juce::String (c.in.a) + " with " + juce::String (c.hue) + "/" + juce::String (c.saturation)
                      + "/" + juce::String (c.lightness));
        EXPECT_EQ (p.r, c.out.r);
        EXPECT_EQ (p.g, c.out.g);
        EXPECT_EQ (p.b, c.out.b);
        EXPECT_EQ (p.a, c.out.a);
    }
}

TEST (RecolourImage, SaturationZeroGivesTheLumaGreyAndKeepsAlpha)
{
    auto im = lampOn();
    ASSERT_TRUE (im.isValid());
    // Plain assignment would share the pixels and change along with im, so a deep copy is needed.
    auto before = im.createCopy();
    recolourImage (im, 0, 0, 0);
    for (int y = 0; y < im.getHeight(); ++y)
        for (int x = 0; x < im.getWidth(); ++x)
        {
            auto was = stored (before, x, y), now = stored (im, x, y);
            // The weights add up to 65536, so the shift gives a weighted average rounded down. For
            // 100, 50, 0 it is 3883000 >> 16 = 59, the grey in the table above.
            const int luma = (19595 * was.r + 38470 * was.g + 7471 * was.b) >> 16;
            ASSERT_EQ (now.r, luma);
            ASSERT_EQ (now.g, luma);
            ASSERT_EQ (now.b, luma);
            ASSERT_EQ (now.a, was.a);
        }
}

TEST (RecolourImage, HueTurnsTheLampWithoutTouchingAlpha)
{
    auto orange = lampOn();
    auto green = lampOn(), red = lampOn();
    recolourImage (green, 80, 100, 0);
    recolourImage (red, -25, 100, 0);

    // The brightest pixel's hue in degrees; orange is about 35.
    auto hueAtCentre = [] (const juce::Image& im)
    {
        auto p = stored (im, im.getWidth() / 2 - 4, im.getHeight() / 2 - 4);
        // Hue depends on the ratios between the channels, so premultiplied bytes will do without
        // dividing by alpha, apart from rounding.
        return juce::Colour ((juce::uint8) p.r, (juce::uint8) p.g, (juce::uint8) p.b).getHue() * 360.0f;
    };
    EXPECT_NEAR (hueAtCentre (orange), 35.0f, 12.0f);
    EXPECT_NEAR (hueAtCentre (green), hueAtCentre (orange) + 80.0f, 3.0f);
    // Adding 360 before fmod keeps a turn below zero in range: 15 - 25 gives 350, not -10.
    EXPECT_NEAR (hueAtCentre (red), std::fmod (hueAtCentre (orange) - 25.0f + 360.0f, 360.0f), 3.0f);

    for (int y = 0; y < orange.getHeight(); ++y)
        for (int x = 0; x < orange.getWidth(); ++x)
        {
            ASSERT_EQ (stored (green, x, y).a, stored (orange, x, y).a);
            ASSERT_EQ (stored (red, x, y).a, stored (orange, x, y).a);
        }
}

TEST (RecolourImage, OtherFormatsAndNullAreLeftAlone)
{
    for (auto format : { juce::Image::RGB, juce::Image::SingleChannel })
    {
        juce::Image im (format, 3, 3, false);
        im.clear (im.getBounds(), juce::Colour (200, 40, 10));
        auto before = im.createCopy();
        // Saturation 0 would turn this red grey in an ARGB image, so equal pixels show that the
        // format was skipped.
        recolourImage (im, 80, 0, 50);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ (im.getPixelAt (x, y), before.getPixelAt (x, y));
    }
    juce::Image none;
    recolourImage (none, 80, 0, 50);
    EXPECT_FALSE (none.isValid());
}
