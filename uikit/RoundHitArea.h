#pragma once

#include <cmath>

namespace ktw::UIKit
{
// Round controls answer only strictly nearer than radius to their centre (cx, cy), so clicks
// in the corners of their square reach whatever lies behind.
inline bool withinHitCircle (int x, int y, int cx, int cy, double radius)
{
    const double dx = x - cx, dy = y - cy;
    return std::sqrt (dx * dx + dy * dy) < radius;
}

// The round buttons answer inside a circle around the centre of the top-left square of side
// d (its centre d / 2 in whole pixels), strictly nearer than radius.
inline bool withinRoundHitArea (int x, int y, int d, double radius)
{
    const int c = d / 2;
    return withinHitCircle (x, y, c, c, radius);
}
} // namespace ktw::UIKit
