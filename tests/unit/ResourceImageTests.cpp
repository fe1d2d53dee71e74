// The embedded artwork as the widgets decode and draw it: sizes, pixel formats,
// filmstrip frames, pointer images and the lamp colour the recolouring relies on.
#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace
{
// The name is both the lookup key and the test's suffix, so it must be unique and a valid
// identifier. hasAlpha sets the colour type expected in the PNG header as well as the JUCE pixel
// format expected after decoding.
struct ImageRow
{
    const char* name;
    int width;
    int height;
    bool hasAlpha;
};

const ImageRow images[] = {
    { "lampOnImage", 81, 81, true },
    { "lampOffImage", 81, 81, true },
    { "smallKnobDarkImage", 361, 361, true },
    { "smallKnobLightImage", 361, 361, true },
    { "smallKnobIndicatorImage", 361, 361, true },
    { "bigKnobDarkImage", 800, 800, true },
    { "bigKnobLightImage", 800, 800, true },
    { "bigKnobMarkerImage", 405, 405, true },
    { "metalKnobBackgroundImage", 370, 370, true },
    { "metalKnobBodyImage", 370, 370, true },
    { "metalKnobPointerImage", 370, 370, true },
    { "horizontalTrackStartImage", 39, 95, true },
    { "horizontalTrackMiddleImage", 76, 95, true },
    { "horizontalTrackEndImage", 39, 95, true },
    { "horizontalAlternateTrackStartImage", 39, 95, true },
    { "horizontalAlternateTrackMiddleImage", 77, 95, true },
    { "horizontalAlternateTrackEndImage", 39, 95, true },
    { "verticalTrackStartImage", 95, 39, true },
    { "verticalTrackMiddleImage", 95, 76, true },
    { "verticalTrackEndImage", 95, 39, true },
    { "verticalAlternateTrackStartImage", 95, 39, true },
    { "verticalAlternateTrackMiddleImage", 95, 77, true },
    { "verticalAlternateTrackEndImage", 95, 39, true },
    { "switchHandleImage", 95, 95, true },
    { "pushButtonUpImage", 85, 85, true },
    { "pushButtonDownImage", 85, 85, true },
    { "iconButtonOffImage", 69, 69, true },
    { "iconButtonOffPressedImage", 69, 69, true },
    { "iconButtonOnImage", 69, 69, true },
    { "iconButtonOnPressedImage", 69, 69, true },
    { "faderLeftCapImage", 16, 16, true },
    { "faderTrackImage", 188, 16, true },
    { "faderRightCapImage", 16, 16, true },
    { "faderThumbImage", 83, 53, true },
    { "stepFilmstripImage", 46, 304, true },
    { "meterFilmstripImage", 462, 1394, true },
    { "editorBackgroundImage", 919, 493, true },
    { "modalSideImage", 100, 300, false },
};

struct Resource
{
    const char* data = nullptr;
    int size = 0;
};

Resource resource (const char* name)
{
    Resource r;
    r.data = BinaryData::getNamedResource (name, r.size);
    return r;
}

// An unknown name and undecodable data both end as an invalid image, so a test has to check
// isValid before it trusts any pixel: reading pixels of an invalid image gives transparent black.
juce::Image decode (const char* name)
{
    const auto r = resource (name);
    return r.data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (r.data, (size_t) r.size);
}

uint32_t bigEndian32 (const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*> (p);
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended, which
    // would spoil the higher bits of the result.
    return (uint32_t) b[0] << 24 | (uint32_t) b[1] << 16 | (uint32_t) b[2] << 8 | b[3];
}

// A pixel counts as lit when it is clearly visible, bright and coloured.
bool isLit (juce::Colour c)
{
    // The saturation limit keeps white and grey highlights out: pure white has full brightness but
    // a saturation of 0, so it is not lit.
    return c.getFloatAlpha() > 0.5f && c.getBrightness() > 0.6f && c.getSaturation() > 0.4f;
}

// The right and bottom edges are exclusive, as in any JUCE rectangle: an area of x 28 and width 25
// covers columns 28 to 52.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;
    return count;
}

// Only the size of a is used; b supplies just its top left corner, so both areas should have the
// same size.
bool sameArea (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (image.getPixelAt (a.getX() + x, a.getY() + y) != image.getPixelAt (b.getX() + x, b.getY() + y))
                return false;
    return true;
}

class EmbeddedImage : public testing::TestWithParam<ImageRow>
{
};

TEST_P (EmbeddedImage, IsAn8BitPngOfTheDesignSize)
{
    const auto row = GetParam();
    const auto r = resource (row.name);
    ASSERT_NE (r.data, nullptr) << row.name;
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 tag, 13 data and 4
    // checksum. This covers the fixed offsets read below, the last of which is 28.
    ASSERT_GT (r.size, 33);
    ASSERT_EQ (std::memcmp (r.data, "\x89PNG\r\n\x1a\n", 8), 0);
    // The tag follows the signature and the chunk length, 8 + 4 = 12. The header data therefore
    // starts at 16 with the width, then the height at 20.
    ASSERT_EQ (std::memcmp (r.data + 12, "IHDR", 4), 0);
    EXPECT_EQ ((int) bigEndian32 (r.data + 16), row.width);
    EXPECT_EQ ((int) bigEndian32 (r.data + 20), row.height);
    EXPECT_EQ (r.data[24], 8) << "bit depth";
    EXPECT_EQ (r.data[25], row.hasAlpha ? 6 : 2) << "colour type (6 RGBA, 2 RGB)";
    EXPECT_EQ (r.data[28], 0) << "interlace";
}

TEST_P (EmbeddedImage, DecodesWithTheFrameworkToItsSizeAndFormat)
{
    const auto row = GetParam();
    const auto image = decode (row.name);
    ASSERT_TRUE (image.isValid()) << row.name;
    EXPECT_EQ (image.getWidth(), row.width);
    EXPECT_EQ (image.getHeight(), row.height);
    EXPECT_EQ (image.getFormat(), row.hasAlpha ? juce::Image::ARGB : juce::Image::RGB);
}

INSTANTIATE_TEST_SUITE_P (Resources, EmbeddedImage, testing::ValuesIn (images),
                          [] (const testing::TestParamInfo<ImageRow>& row) { return std::string (row.param.name); });

// Works in the opposite direction to the table-driven tests: it walks the embedded resources, so a
// PNG added without a row in images fails here instead of going untested.
TEST (ResourceImages, EveryEmbeddedPngIsListed)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String file (BinaryData::getNamedResourceOriginalFilename (BinaryData::namedResourceList[i]));
        const auto r = resource (BinaryData::namedResourceList[i]);
        // The size test comes first so that memcmp cannot read past a tiny resource. Fonts, text
        // and icons lack the PNG signature and are skipped.
        if (r.size < 8 || std::memcmp (r.data, "\x89PNG", 4) != 0)
            continue;
        // The original file name is compared with the row's name, not the resource identifier used
        // for the lookup. The two match only while the artwork files carry no extension.
        const auto listed = std::any_of (std::begin (images), std::end (images), [&] (const ImageRow& row) {
            return file == row.name;
        });
        EXPECT_TRUE (listed) << file;
    }
}

// ---------------------------------------------------------------------------

TEST (ResourceImages, LitLampIsOrangeAtAbout35Degrees)
{
    const auto lamp = decode ("lampOnImage");
    ASSERT_TRUE (lamp.isValid());

    // Mean hue of the coloured pixels, weighted by how much each one shows.
    double sumSin = 0, sumCos = 0, weight = 0;
    // Hue is an angle, so it is averaged as a vector: a plain mean of 350 and 10 degrees would
    // give 180, while the summed sines and cosines point to 0. Transparent, grey and black pixels
    // have weight 0 and cannot pull the result.
    for (int y = 0; y < lamp.getHeight(); ++y)
        for (int x = 0; x < lamp.getWidth(); ++x)
        {
            const auto c = lamp.getPixelAt (x, y);
            const auto w = (double) c.getFloatAlpha() * c.getSaturation() * c.getBrightness();
            const auto h = c.getHue() * juce::MathConstants<double>::twoPi;
            sumSin += w * std::sin (h);
            sumCos += w * std::cos (h);
            weight += w;
        }
    // One pixel adds at most 1, so this needs more than 50 coloured pixels and keeps a blank image
    // from producing a meaningless angle.
    ASSERT_GT (weight, 50.0);
    const auto hue = std::atan2 (sumSin, sumCos) * 180.0 / juce::MathConstants<double>::pi;
    EXPECT_NEAR (hue, 35.0, 4.0);

    // The lens is lit, the corners are clear.
    EXPECT_GT (countPixels (lamp, { 28, 28, 25, 25 }, isLit), 200);
    EXPECT_EQ (lamp.getPixelAt (0, 0).getAlpha(), 0);
    // 80 is the last valid index of an image 81 pixels wide and high.
    EXPECT_EQ (lamp.getPixelAt (80, 80).getAlpha(), 0);
}

TEST (ResourceImages, UnlitLampIsDarkAndMostlyTranslucent)
{
    const auto lamp = decode ("lampOffImage");
    ASSERT_TRUE (lamp.isValid());
    EXPECT_EQ (countPixels (lamp, lamp.getBounds(), isLit), 0);
    const auto centre = lamp.getPixelAt (40, 40);
    EXPECT_GT (centre.getAlpha(), 100);
    EXPECT_LT (centre.getBrightness(), 0.4f);
    const auto visible = countPixels (lamp, lamp.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; });
    // For the 81 by 81 image the limit is 6561 / 4 = 1640 pixels that are not fully transparent.
    EXPECT_LT (visible, lamp.getWidth() * lamp.getHeight() / 4);
}

// The pointer images turn about their centre: their mark sits straight above it
// and every other pixel is clear.
struct PointerRow
{
    const char* name;
    // Half the side of the square image, used for both axes: 361 / 2 = 180.5. It is measured in
    // pixel edges, hence the fraction for odd sizes.
    float pivot;
};

class PointerImage : public testing::TestWithParam<PointerRow>
{
};

TEST_P (PointerImage, CarriesItsMarkAtTwelveOClockOnly)
{
    const auto row = GetParam();
    const auto image = decode (row.name);
    ASSERT_TRUE (image.isValid());

    double sumX = 0, sumY = 0, weight = 0;
    int strayPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = image.getPixelAt (x, y).getAlpha();
            if (a == 0)
                continue;
            // The added 0.5 moves from the pixel's edge to its middle. With a pivot of 180.5,
            // column 180 gets a dx of exactly 0.
            const auto dx = (float) x + 0.5f - row.pivot;
            // y grows downwards, so dy is negative above the pivot. For a pivot of 180.5, a pixel
            // is stray when dy is greater than about -27.1. At a dy of -100 the wedge allows dx up
            // to 25 + 7.22 = 32.22 to either side.
            const auto dy = (float) y + 0.5f - row.pivot;
            // Inside a narrow wedge above the pivot, and off the pivot itself.
            if (dy > -0.15f * row.pivot || std::abs (dx) > 0.25f * -dy + 0.04f * row.pivot)
                ++strayPixels;
            sumX += a * dx;
            sumY += a * dy;
            weight += a;
        }
    EXPECT_EQ (strayPixels, 0);
    // Alpha runs to 255, so this asks for the equivalent of more than 20 opaque pixels. It also
    // protects the divisions below from a weight of 0.
    ASSERT_GT (weight, 255.0 * 20);
    EXPECT_NEAR (sumX / weight, 0.0, 0.5) << "mark centred on the vertical through the pivot";
    EXPECT_LT (sumY / weight, -0.3 * row.pivot) << "mark above the pivot";
    EXPECT_GT (countPixels (image, image.getBounds(), isLit), 10) << "the mark glows";
}

INSTANTIATE_TEST_SUITE_P (Resources, PointerImage,
                          testing::Values (PointerRow { "smallKnobIndicatorImage", 180.5f },
                                           PointerRow { "bigKnobMarkerImage", 202.5f },
                                           PointerRow { "metalKnobPointerImage", 185.0f }),
                          [] (const testing::TestParamInfo<PointerRow>& row) { return std::string (row.param.name); });

TEST (ResourceImages, KnobBodiesAreRoundAndCentredOnThePivot)
{
    // centre is a pixel index used for x and y alike. bodyRadius is a distance at which the body
    // must still be opaque, not necessarily its edge.
    const struct
    {
        const char* name;
        int centre;
        int bodyRadius;
    } knobs[] = { { "smallKnobDarkImage", 180, 80 }, { "smallKnobLightImage", 180, 80 }, { "bigKnobDarkImage", 400, 140 },
                  { "bigKnobLightImage", 400, 140 }, { "metalKnobBodyImage", 185, 110 } };
    for (const auto& knob : knobs)
    {
        const auto image = decode (knob.name);
        ASSERT_TRUE (image.isValid()) << knob.name;
        const auto c = knob.centre, r = knob.bodyRadius;
        // Probes the top, right, bottom, left and middle. For the small knobs these are (180,
        // 100), (260, 180), (180, 260), (100, 180) and (180, 180). An off-centre body would leave
        // one of the outer probes on a translucent pixel.
        for (auto [dx, dy] : { std::pair { 0, -r }, { r, 0 }, { 0, r }, { -r, 0 }, { 0, 0 } })
            EXPECT_EQ (image.getPixelAt (c + dx, c + dy).getAlpha(), 255) << knob.name << " at " << dx << "," << dy;
        EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0) << knob.name;
    }
}

// ---------------------------------------------------------------------------

TEST (ResourceImages, StepFilmstripHasOffHalfFullAndRatchetFrames)
{
    const auto strip = decode ("stepFilmstripImage");
    ASSERT_TRUE (strip.isValid());
    // Four frames of 76 rows are stacked downwards and fill the strip's height of 304; frame 3
    // covers rows 228 to 303.
    auto frame = [] (int k) { return juce::Rectangle<int> (0, 76 * k, 46, 76); };
    // x1 is exclusive, so litIn (3, 21, 25) looks at columns 21 to 24 of the last frame.
    auto litIn = [&] (int k, int x0, int x1) {
        return countPixels (strip, { x0, 76 * k, x1 - x0, 76 }, isLit);
    };

    // Compares each of the six pairs once, so two frames with the same picture are caught even
    // when they are not neighbours.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE (sameArea (strip, frame (a), frame (b))) << a << " and " << b;

    EXPECT_EQ (litIn (0, 0, 46), 0) << "Off: an empty cell";

    EXPECT_GT (litIn (1, 0, 23), 200) << "Half: left half filled";
    // Starts at 26, not 23: columns 23 to 25 stay unchecked, which leaves room for the soft edge
    // of the filled half.
    EXPECT_EQ (litIn (1, 26, 46), 0) << "Half: right half empty";

    EXPECT_GT (litIn (2, 0, 23), 200) << "Full";
    EXPECT_GT (litIn (2, 23, 46), 200) << "Full";

    EXPECT_GT (litIn (3, 0, 21), 100) << "Ratchet: left bar";
    EXPECT_GT (litIn (3, 25, 46), 100) << "Ratchet: right bar";
    EXPECT_EQ (litIn (3, 21, 25), 0) << "Ratchet: gap between the bars";
    EXPECT_LT (litIn (3, 0, 46), litIn (2, 0, 46)) << "Ratchet bars are narrow";
}

TEST (ResourceImages, MeterFilmstripFillsFromTheLeftOverFortyOneFrames)
{
    const auto strip = decode ("meterFilmstripImage");
    ASSERT_TRUE (strip.isValid());
    // 41 frames of 34 rows make up the strip's height of 1394, so the last valid k is 40.
    auto frame = [] (int k) { return juce::Rectangle<int> (0, 34 * k, 462, 34); };

    // Rightmost lit column of each frame; -1 for none.
    auto litExtent = [&] (int k) {
        // Columns are scanned from the right, so the first lit pixel found already gives the
        // extent and the search can stop.
        for (int x = 461; x >= 0; --x)
            for (int y = 0; y < 34; ++y)
                if (isLit (strip.getPixelAt (x, 34 * k + y)))
                    return x;
        return -1;
    };

    EXPECT_EQ (litExtent (0), -1) << "frame 0 is the empty meter";
    EXPECT_GT (litExtent (40), 440) << "frame 40 is the full bar";
    // Starts from the empty frame's -1, so frame 1 needs at least one lit column. From there each
    // frame must reach further right than the last; a swapped or repeated frame breaks the chain.
    int previous = litExtent (0);
    for (int k = 1; k <= 40; ++k)
    {
        const auto extent = litExtent (k);
        EXPECT_GT (extent, previous) << "frame " << k;
        previous = extent;
        EXPECT_FALSE (sameArea (strip, frame (k - 1), frame (k))) << "frame " << k;
    }
    // Nothing lights at the left edge of a frame that is not the first segment's.
    EXPECT_EQ (countPixels (strip, { 0, 34, 5, 34 }, isLit), 0);
}

TEST (ResourceImages, EditorBackgroundAndSidePictureAreOpaque)
{
    for (auto name : { "editorBackgroundImage", "modalSideImage" })
    {
        const auto image = decode (name);
        ASSERT_TRUE (image.isValid());
        // This has most to prove for the editor background, which is stored with an alpha channel.
        // The side picture is RGB and has no alpha to vary.
        const auto translucent = countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() < 255; });
        EXPECT_EQ (translucent, 0) << name;
    }
}

TEST (ResourceImages, SwitchMiddleSlicesAreUniformAlongTheTrack)
{
    // The middle slices and the fader track are stretched along their length, so
    // every column (or row) must be the same.
    for (auto [name, horizontal] : { std::pair { "horizontalTrackMiddleImage", true },
                                     { "horizontalAlternateTrackMiddleImage", true },
                                     { "verticalTrackMiddleImage", false },
                                     { "verticalAlternateTrackMiddleImage", false },
                                     { "faderTrackImage", true } })
    {
        const auto image = decode (name);
        ASSERT_TRUE (image.isValid());
        int differing = 0;
        for (int i = 1; i < (horizontal ? image.getWidth() : image.getHeight()); ++i)
            for (int j = 0; j < (horizontal ? image.getHeight() : image.getWidth()); ++j)
            {
                const auto a = horizontal ? image.getPixelAt (0, j) : image.getPixelAt (j, 0);
                const auto b = horizontal ? image.getPixelAt (i, j) : image.getPixelAt (j, i);
                // The comparison adds 1 for a mismatch and 0 otherwise, so a failure reports how
                // many pixels differ.
                differing += a != b;
            }
        EXPECT_EQ (differing, 0) << name;
    }
}
} // namespace
