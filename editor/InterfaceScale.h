#pragma once

#include <cmath>

// The scale the window opens at for a stored interface scale. The options menu offers
// 0.5, 0.666 and 1.0; a damaged ".uidefault" or host state may hold anything, and a
// window of no size, or many times the screen, helps nobody. Outside 0.25 to 4 (or not a
// number) the window opens at the medium size; the stored value itself is left as it is.
namespace InterfaceScale
{
constexpr float fallback = 0.666f;
constexpr float smallest = 0.25f;
constexpr float largest = 4.0f;

inline float forWindow (float stored) noexcept
{
    return std::isfinite (stored) && stored >= smallest && stored <= largest ? stored : fallback;
}
} // namespace InterfaceScale
