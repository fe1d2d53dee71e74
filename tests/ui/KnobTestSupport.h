#pragma once

// Reading a knob's recorded paint: which draw is the background, which are marks, and which
// artwork each shows.

#include "ImageCompare.h"
#include "KnobSlider.h"
#include "RecordingGraphics.h"
#include "ResizeImageHighQuality.h"

#include <array>
#include <vector>

namespace qgtest
{
// Whether the call drew the image cache's copy of the artwork stored under name, at the
// size drawn. Looking adds no entry to the cache.
inline bool drewCached (const ktw::UIKit::ResizedImageCache& cache, const DrawCall& c, const juce::String& name)
{
    const auto key = (name + ":" + juce::String (c.image.getWidth()) + ":" + juce::String (c.image.getHeight())).hashCode();
    auto found = cache.images.find (key);
    return c.image.isValid() && found != cache.images.end() && found->second.getPixelData() == c.image.getPixelData();
}

inline bool drewCached (const ktw::UIKit::KnobSlider& k, const DrawCall& c, const juce::String& name)
{
    return drewCached (*k.imageCache, c, name);
}

// The lamp an image shows, told by its colour alone: 'u' the dark unlit lamp, 'L' the orange
// lit one, '+' the lit one turned green, '-' turned red, '?' none of these. The colour is the
// image's mean weighted by alpha (premultiplied sums over the alpha sum), which resizing keeps.
inline char lampColourOf (const juce::Image& image)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return '?';
    const juce::Image::BitmapData d (image, juce::Image::BitmapData::readOnly);
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            auto* px = d.getPixelPointer (x, y);
            r += px[juce::PixelARGB::indexR];
            g += px[juce::PixelARGB::indexG];
            b += px[juce::PixelARGB::indexB];
            a += px[juce::PixelARGB::indexA];
        }
    if (a <= 0)
        return '?';
    const auto mean = juce::Colour::fromFloatRGBA ((float) (r / a), (float) (g / a), (float) (b / a), 1.0f);
    if (mean.getBrightness() < 0.25f)
        return 'u';
    if (mean.getSaturation() < 0.5f)
        return '?';
    const float hue = mean.getHue() * 360.0f; // the lit lamp is about 35 degrees
    return hue >= 25.0f && hue <= 50.0f ? 'L'
         : hue >= 95.0f && hue <= 135.0f ? '+'
         : hue <= 20.0f || hue >= 345.0f ? '-' : '?';
}

// An embedded PNG as the framework decodes it, resized to w x h as the image cache resizes.
inline juce::Image artworkAt (const char* png, int pngSize, int w, int h)
{
    return ktw::UIKit::resizeImageHighQuality (juce::ImageFileFormat::loadFrom (png, (size_t) pngSize), w, h);
}

// Whether the call drew one of the four lamps from the cache, at the size drawn.
inline bool isLamp (const ktw::UIKit::KnobSlider& k, const DrawCall& c)
{
    using K = ktw::UIKit::KnobSlider;
    for (auto* name : { K::litMarkName, K::unlitMarkName, K::positiveMarkName, K::negativeMarkName })
        if (drewCached (k, c, name))
            return true;
    return false;
}

// The lamp a call drew, by its colour; '?' also for anything but a lamp from the cache.
inline char lampOf (const ktw::UIKit::KnobSlider& k, const DrawCall& c)
{
    return isLamp (k, c) ? lampColourOf (c.image) : '?';
}

// The size an image drawn at scale times its design size is cached at.
inline int drawnPixels (int designSize, float scale)
{
    return juce::jmax (1, juce::roundToInt (scale * (float) designSize));
}

// The corners of the rectangle (0, 0, w, h) under t.
inline std::array<juce::Point<float>, 4> corners (float w, float h, const juce::AffineTransform& t)
{
    return { juce::Point<float> (0, 0).transformedBy (t), juce::Point<float> (w, 0).transformedBy (t),
             juce::Point<float> (w, h).transformedBy (t), juce::Point<float> (0, h).transformedBy (t) };
}

// Whether the call's image, through the call's transform, covers what the whole of design
// (an image of that size) would cover under expected: the same four corners, within the
// rounding of single precision.
inline bool coversAsDesigned (const DrawCall& c, juce::Rectangle<int> design, const juce::AffineTransform& expected,
                              float tolerance = 2.0e-3f)
{
    const auto drawn = corners ((float) c.image.getWidth(), (float) c.image.getHeight(), c.transform);
    const auto wanted = corners ((float) design.getWidth(), (float) design.getHeight(), expected);
    for (size_t i = 0; i < 4; ++i)
        if (drawn[i].getDistanceFrom (wanted[i]) > tolerance)
            return false;
    return true;
}

inline std::vector<DrawCall> lampsOf (const ktw::UIKit::KnobSlider& k, const RecordingGraphics& rec)
{
    std::vector<DrawCall> out;
    for (auto& c : rec.images())
        if (isLamp (k, c))
            out.push_back (c);
    return out;
}

inline std::vector<DrawCall> nonLampsOf (const ktw::UIKit::KnobSlider& k, const RecordingGraphics& rec)
{
    std::vector<DrawCall> out;
    for (auto& c : rec.images())
        if (! isLamp (k, c))
            out.push_back (c);
    return out;
}

// The point the marks are drawn around (a whole pixel): the first mark's translation less
// its offset.
inline juce::Point<float> markOrigin (const ktw::UIKit::KnobSlider& k, const DrawCall& firstMark, double scale, double radius)
{
    const double half = 40 * scale;
    auto& d = k.markDirections.front();
    return { std::round (firstMark.transform.getTranslationX() - (float) (radius * d.x - half)),
             std::round (firstMark.transform.getTranslationY() - (float) (radius * d.y - half)) };
}

inline bool sameTransform (const juce::AffineTransform& a, const juce::AffineTransform& b, float tolerance = 1.0e-4f)
{
    return std::abs (a.mat00 - b.mat00) < tolerance && std::abs (a.mat01 - b.mat01) < tolerance
           && std::abs (a.mat02 - b.mat02) < tolerance && std::abs (a.mat10 - b.mat10) < tolerance
           && std::abs (a.mat11 - b.mat11) < tolerance && std::abs (a.mat12 - b.mat12) < tolerance;
}
} // namespace qgtest
