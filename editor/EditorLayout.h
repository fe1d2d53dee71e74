#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's design: every number is in pixels of the 919 x 493 design and becomes
// int(v * scale) on screen, the product in single precision truncated toward zero, each
// number on its own (so a width is not the difference of two scaled edges).
namespace EditorLayout
{
constexpr int designWidth = 919;
constexpr int designHeight = 493;

inline int scaled (int designValue, float scale) noexcept
{
    return static_cast<int> (static_cast<float> (designValue) * scale);
}

// The window: 919 x 493 scaled, each side truncated on its own.
inline juce::Point<int> windowSize (float scale) noexcept
{
    return { scaled (designWidth, scale), scaled (designHeight, scale) };
}

struct DesignRect
{
    int x, y, width, height;
};

inline juce::Rectangle<int> scaledBounds (DesignRect design, float scale) noexcept
{
    return { scaled (design.x, scale), scaled (design.y, scale),
             scaled (design.width, scale), scaled (design.height, scale) };
}

// A square item of design size n centred at (cx, cy); the half size is the scaled size
// halved with truncation, applied to both scaled centre coordinates.
inline juce::Rectangle<int> centredSquare (int cx, int cy, int n, float scale) noexcept
{
    const auto w = scaled (n, scale);
    return { scaled (cx, scale) - w / 2, scaled (cy, scale) - w / 2, w, w };
}

struct CentredItem
{
    int centreX, centreY, size;
};

constexpr CentredItem modeKnob { 172, 371, 385 };
constexpr CentredItem attackKnob { 588, 369, 175 };
constexpr CentredItem decayKnob { 803, 371, 175 };
constexpr CentredItem mixKnob { 401, 300, 80 };
constexpr CentredItem clearButton { 42, 48, 35 };

constexpr DesignRect resetSwitch { 365, 410, 70, 40 };
constexpr DesignRect patternLengthBar { 25, 160, 865, 40 };
constexpr DesignRect levelMeters { 529, 232, 322, 46 };
constexpr DesignRect optionsBox { 348, 375, 100, 25 };
constexpr DesignRect midiLight { 328, 210, 50, 50 };

// Step button i: (28 + 54 i, 82, 49, 78).
constexpr DesignRect stepButton (int i) { return { 28 + 54 * i, 82, 49, 78 }; }

inline juce::Rectangle<int> centredSquare (CentredItem item, float scale) noexcept
{
    return centredSquare (item.centreX, item.centreY, item.size, scale);
}
} // namespace EditorLayout
