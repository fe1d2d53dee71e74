#pragma once

// Reading a knob's recorded paint: which draw is the background, which are marks.

#include "KnobSlider.h"
#include "RecordingGraphics.h"

#include <vector>

namespace qgtest
{
inline bool isLamp (const ktw::UIKit::KnobSlider& k, const DrawCall& c)
{
    auto* d = c.image.getPixelData();
    return d == k.litMark.getPixelData() || d == k.unlitMark.getPixelData() || d == k.positiveMark.getPixelData()
           || d == k.negativeMark.getPixelData();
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
