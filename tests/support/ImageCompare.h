#pragma once

// Comparing pictures pixel by pixel.

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstring>

namespace qgtest
{
// Whether the two images have the same size, pixel format and stored bytes.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

// How many of from's opaque, bright and saturated pixels were checked to have their hue turned
// by degrees (within tolerance) in to; -1 when one was not, or when any alpha differs.
inline int pixelsTurnedBy (const juce::Image& from, const juce::Image& to, float degrees, float tolerance = 3.0f)
{
    if (from.getBounds() != to.getBounds())
        return -1;
    int checked = 0;
    for (int y = 0; y < from.getHeight(); ++y)
        for (int x = 0; x < from.getWidth(); ++x)
        {
            const auto a = from.getPixelAt (x, y), b = to.getPixelAt (x, y);
            if (a.getAlpha() != b.getAlpha())
                return -1;
            if (a.getAlpha() < 255 || a.getBrightness() < 0.5f || a.getSaturation() < 0.3f)
                continue;
            float turn = (b.getHue() - a.getHue()) * 360.0f - degrees;
            turn -= 360.0f * std::round (turn / 360.0f);
            if (std::abs (turn) > tolerance)
                return -1;
            ++checked;
        }
    return checked;
}
} // namespace qgtest
