// The resizer against ImageMagick's Lanczos resize of the real artwork. The reference runs
// here, from the test: `convert <in.png> -filter Lanczos -resize WxH! -depth 16 rgba:<out>`,
// at ImageMagick's full 16 bits a channel: its 8-bit PNG writer drops the low bits instead of
// rounding them, an error of up to a whole step that would hide most of the resizer's own.
#include "ResizeImageHighQuality.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace
{
// Finding a program called convert is not enough, since Windows has an unrelated tool of that
// name; the version text must mention ImageMagick.
bool imageMagickAvailable()
{
    juce::ChildProcess p;
    if (! p.start (juce::StringArray { "convert", "-version" }))
        return false;
    // Reading until the output ends lets the process finish before its exit code is asked for.
    const auto out = p.readAllProcessOutput();
    return p.getExitCode() == 0 && out.contains ("ImageMagick");
}

// ImageMagick's result (straight alpha, 16 bits a channel, most significant byte first) rounded
// once to the premultiplied 8-bit pixels the framework draws.
juce::Image imageMagickResize (const char* png, int pngSize, int width, int height)
{
    juce::TemporaryFile in (".png"), out (".rgba");
    in.getFile().replaceWithData (png, (size_t) pngSize);
    juce::ChildProcess p;
    const juce::StringArray args { "convert", in.getFile().getFullPathName(), "-filter", "Lanczos", "-resize",
                                   juce::String (width) + "x" + juce::String (height) + "!", "-depth", "16",
                                   "-endian", "MSB", "rgba:" + out.getFile().getFullPathName() };
    if (! p.start (args) || ! p.waitForProcessToFinish (60000) || p.getExitCode() != 0)
        return {};
    juce::MemoryBlock raw;
    if (! out.getFile().loadFileAsData (raw) || raw.getSize() != (size_t) width * (size_t) height * 8)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (raw.getData());
    auto channel = [bytes] (size_t i) { return (double) (bytes[2 * i] << 8 | bytes[2 * i + 1]) / 65535.0; };
    auto eightBits = [] (double v) { return (juce::uint8) std::lround (v * 255.0); };
    juce::Image image (juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData d (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto i = ((size_t) y * (size_t) width + (size_t) x) * 4;
            const double alpha = channel (i + 3);
            auto* px = d.getPixelPointer (x, y);
            px[juce::PixelARGB::indexR] = eightBits (channel (i) * alpha);
            px[juce::PixelARGB::indexG] = eightBits (channel (i + 1) * alpha);
            px[juce::PixelARGB::indexB] = eightBits (channel (i + 2) * alpha);
            px[juce::PixelARGB::indexA] = eightBits (alpha);
        }
    return image;
}

// Peak signal-to-noise ratio in dB over the stored colour channels of two premultiplied ARGB
// images (both sides compare as drawn), and separately over alpha.
struct Psnr { double colour, alpha; };

double psnrOf (double squaredError, double count)
{
    const double mse = squaredError / count;
    // Identical images have no error and would give infinity, so 99 stands in as the top value. A
    // mean squared error of 1 gives 10 * log10 (65025), about 48.1 dB.
    return mse <= 0.0 ? 99.0 : 10.0 * std::log10 (255.0 * 255.0 / mse);
}

Psnr psnr (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    double colour = 0, alpha = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* pa = da.getPixelPointer (x, y);
            const auto* pb = db.getPixelPointer (x, y);
            auto sq = [pa, pb] (int i) { return (double) (pa[i] - pb[i]) * (pa[i] - pb[i]); };
            colour += sq (juce::PixelARGB::indexR) + sq (juce::PixelARGB::indexG) + sq (juce::PixelARGB::indexB);
            alpha += sq (juce::PixelARGB::indexA);
        }
    const double pixels = (double) a.getWidth() * a.getHeight();
    return { psnrOf (colour, 3 * pixels), psnrOf (alpha, pixels) };
}
} // namespace

TEST (ResizerQuality, MatchesImageMagicksLanczosOnTheArtwork)
{
    if (! imageMagickAvailable())
        GTEST_SKIP() << "ImageMagick's convert is not installed (Debian imagemagick; absent under Wine)";

    struct Case { const char* name; const char* png; int size; int width, height; double minimum; };
    const Case cases[] = {
        { "background", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 612, 328, 74.0 },
        { "background", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 459, 246, 70.0 },
        { "big knob", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 385, 385, 74.0 },
        { "big knob", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 256, 256, 65.0 },
        { "small knob", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 175, 175, 62.0 },
        { "small knob", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 80, 80, 54.0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (c.width) + "x" + juce::String (c.height));
        const auto source = juce::ImageFileFormat::loadFrom (c.png, (size_t) c.size);
        const auto reference = imageMagickResize (c.png, c.size, c.width, c.height);
        ASSERT_TRUE (reference.isValid());
        ASSERT_EQ (reference.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));

        const auto ours = ktw::UIKit::resizeImageHighQuality (source, c.width, c.height);
        const auto p = psnr (ours, reference);
        std::cout << "  " << c.name << " " << source.getWidth() << "x" << source.getHeight() << " -> " << c.width
                  << "x" << c.height << ": PSNR colour " << p.colour << " dB, alpha " << p.alpha << " dB\n";
        EXPECT_GE (p.colour, c.minimum);
        EXPECT_GE (p.alpha, c.minimum);
    }
}
