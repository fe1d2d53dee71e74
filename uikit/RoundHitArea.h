#pragma once

#include <cmath>

namespace ktw::UIKit
{
// The round buttons answer inside a circle around the centre of the top-left square of side
// d (its centre d / 2 in whole pixels), strictly nearer than radius.
inline bool withinRoundHitArea (int x, int y, int d, double radius)
{
    const int c = d / 2;
    const int dx = x - c, dy = y - c;
    return std::sqrt ((double) (dx * dx + dy * dy)) < radius;
}
} // namespace ktw::UIKit
