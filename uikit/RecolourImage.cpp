/*
 * Recolours an ARGB image in one pass over its pixels. Each pixel goes through saturation, hue and
 * lightness, and each stage hands the next one whole bytes, so a different order gives different
 * results. Only lightness touches alpha. Copies of a juce::Image share their pixels, so other
 * handles to the same image see the change.
 */
#include "RecolourImage.h"

namespace ktw::UIKit
{
namespace
{
int clampByte (int v) { return juce::jlimit (0, 255, v); }

// The lightness amount for one pixel: percent of full scale, weighted by the pixel's alpha.
int lightnessAmount (float percent, int alpha)
{
    // At 50 percent full is 127.5: an opaque pixel gets 127, one with alpha 51 gets 25, a fully
    // transparent one 0.
    const float full = percent * 255.0f / 100.0f;
    const double a = (double) full * ((double) alpha / 255.0);
    return (int) juce::jlimit (0.0, 255.0, a);
}

// Alpha after laying a layer of opacity a over it (the over operator in 8 bits).
juce::uint8 alphaUnder (int a, int alpha)
{
    // The a >> 7 term takes one more off from 128 up, so a = 255 leaves nothing of the old alpha,
    // while a = 0 returns it unchanged.
    return (juce::uint8) (a + (((256 - a - (a >> 7)) * alpha) >> 8));
}
} // namespace

void recolourImage (juce::Image& image, float hueDegrees, float saturationPercent, float lightnessPercent)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return;

    float s = saturationPercent;
    // A setting of 150 becomes 250 and k 2560; 100 gives k = 1024, which returns each channel
    // unchanged.
    if (s > 100.0f)
        s = (s - 100.0f) * 3.0f + 100.0f;
    const float k = s * 1024.0f / 100.0f;
    const float hueOffset = hueDegrees / 360.0f;

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            auto* p = data.getPixelPointer (x, y);
            int r = p[juce::PixelARGB::indexR];
            int g = p[juce::PixelARGB::indexG];
            int b = p[juce::PixelARGB::indexB];
            int alpha = p[juce::PixelARGB::indexA];

            // Saturation around the luma, in 1/1024 steps; >> 10 keeps the sign (a floor division).
            const int luma = (19595 * r + 38470 * g + 7471 * b) >> 16;
            auto saturate = [&] (int c)
            {
                // With k = 2560 and luma 100, a channel at 200 reaches 350 and one at 50 reaches
                // -25, hence the clamp.
                const int t = (int) ((float) (c - luma) * k + (float) (luma * 1024));
                return clampByte (t >> 10);
            };
            r = saturate (r);
            g = saturate (g);
            b = saturate (b);

            const juce::Colour opaque ((juce::uint8) r, (juce::uint8) g, (juce::uint8) b);
            float h = hueOffset + opaque.getHue();
            // Hue 0.1 turned by -90 degrees is -0.15 and wraps to 0.85; loops also take offsets of
            // several turns.
            while (h < 0.0f)
                h += 1.0f;
            while (h >= 1.0f)
                h -= 1.0f;
            const juce::Colour turned (h, opaque.getSaturation(), opaque.getBrightness(), (juce::uint8) 255);
            r = turned.getRed();
            g = turned.getGreen();
            b = turned.getBlue();

            if (lightnessPercent > 0.0f)
            {
                const int a = lightnessAmount (lightnessPercent, alpha);
                r = clampByte ((r * (255 - a) + 255 * a) / 256);
                g = clampByte ((g * (255 - a) + 255 * a) / 256);
                b = clampByte ((b * (255 - a) + 255 * a) / 256);
                alpha = alphaUnder (a, alpha);
            }
            else if (lightnessPercent < 0.0f)
            {
                // The amount comes from the alpha before it grows. With a = 127 a channel at 200
                // falls to 100.
                const int a = lightnessAmount (-lightnessPercent, alpha);
                r = clampByte ((r * (255 - a)) / 256);
                g = clampByte ((g * (255 - a)) / 256);
                b = clampByte ((b * (255 - a)) / 256);
                alpha = alphaUnder (a, alpha);
            }

            p[juce::PixelARGB::indexR] = (juce::uint8) r;
            p[juce::PixelARGB::indexG] = (juce::uint8) g;
            p[juce::PixelARGB::indexB] = (juce::uint8) b;
            p[juce::PixelARGB::indexA] = (juce::uint8) alpha;
        }
    }
}
} // namespace ktw::UIKit
