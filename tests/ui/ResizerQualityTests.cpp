// The resizer against ImageMagick's Lanczos resize of the real artwork. The reference runs
// here, from the test: `convert <in.png> -filter Lanczos -resize WxH! <out.png>`.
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

// Returns a null image if the program cannot start, takes over 60 seconds or reports an error, so
// the caller must check isValid().
juce::Image imageMagickResize (const char* png, int pngSize, int width, int height)
{
    // Both files are deleted when these objects go out of scope, so the result has to be loaded
    // before the function returns.
    juce::TemporaryFile in (".png"), out (".png");
    in.getFile().replaceWithData (png, (size_t) pngSize);
    juce::ChildProcess p;
    // The "!" forces the exact size; without it ImageMagick would keep the aspect ratio and could
    // return a different height or width. The arguments go to the process as a list, so no shell
    // gets to interpret it.
    const juce::StringArray args { "convert", in.getFile().getFullPathName(), "-filter", "Lanczos", "-resize",
                                   juce::String (width) + "x" + juce::String (height) + "!",
                                   out.getFile().getFullPathName() };
    if (! p.start (args) || ! p.waitForProcessToFinish (60000) || p.getExitCode() != 0)
        return {};
    return juce::ImageFileFormat::loadFrom (out.getFile());
}

// Peak signal-to-noise ratio in dB over the colour channels of two premultiplied ARGB
// images (the framework premultiplies ImageMagick's straight-alpha output on loading, so
// both sides compare as drawn), and separately over alpha.
struct Psnr { double colour, alpha; };

double psnrOf (double squaredError, double count)
{
    const double mse = squaredError / count;
    // Identical images have no error and would give infinity, so 99 stands in as the top value. A
    // mean squared error of 1 gives 10 * log10 (65025), about 48.1 dB.
    return mse <= 0.0 ? 99.0 : 10.0 * std::log10 (255.0 * 255.0 / mse);
}

// Walks the size of a, so b must be at least as large.
Psnr psnr (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    double colour = 0, alpha = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // Reading through Colour works for RGB and ARGB alike, with RGB counting as opaque.
            // getPixelARGB then premultiplies again, so hidden colour under zero alpha adds no
            // error.
            const auto pa = da.getPixelColour (x, y).getPixelARGB(), pb = db.getPixelColour (x, y).getPixelARGB();
            auto sq = [] (int d) { return (double) d * d; };
            colour += sq (pa.getRed() - pb.getRed()) + sq (pa.getGreen() - pb.getGreen()) + sq (pa.getBlue() - pb.getBlue());
            alpha += sq (pa.getAlpha() - pb.getAlpha());
        }
    const double pixels = (double) a.getWidth() * a.getHeight();
    // Colour gathers three squared differences per pixel and alpha one, hence the different
    // divisors.
    return { psnrOf (colour, 3 * pixels), psnrOf (alpha, pixels) };
}
} // namespace

TEST (ResizerQuality, MatchesImageMagicksLanczosOnTheArtwork)
{
    if (! imageMagickAvailable())
        GTEST_SKIP() << "ImageMagick's convert is not installed (Debian imagemagick; absent under Wine)";

    struct Case { const char* name; const char* png; int size; int width, height; double minimum; };
    // The minimum applies to colour and alpha alike. 46 dB allows a mean squared error of about
    // 1.6 and 45 dB about 2.1, so a typical difference of less than one and a half levels out of
    // 255.
    const Case cases[] = {
        { "background", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 612, 328, 46.0 },
        { "background", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 459, 246, 46.0 },
        { "big knob", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 385, 385, 45.0 },
        { "big knob", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 256, 256, 45.0 },
        { "small knob", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 175, 175, 45.0 },
        { "small knob", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 80, 80, 45.0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (c.width) + "x" + juce::String (c.height));
        const auto source = juce::ImageFileFormat::loadFrom (c.png, (size_t) c.size);
        const auto reference = imageMagickResize (c.png, c.size, c.width, c.height);
        ASSERT_TRUE (reference.isValid());
        // The pixel walk relies on equal sizes, so this must stop the test before psnr runs.
        ASSERT_EQ (reference.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));

        const auto ours = ktw::UIKit::resizeImageHighQuality (source, c.width, c.height);
        const auto p = psnr (ours, reference);
        // Printed on success too, so that a drop towards the minimum can be seen before it fails.
        std::cout << "  " << c.name << " " << source.getWidth() << "x" << source.getHeight() << " -> " << c.width
                  << "x" << c.height << ": PSNR colour " << p.colour << " dB, alpha " << p.alpha << " dB\n";
        EXPECT_GE (p.colour, c.minimum);
        EXPECT_GE (p.alpha, c.minimum);
    }
}
