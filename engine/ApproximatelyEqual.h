#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace ktw
{
// True when a and b differ by at most the smallest normal float, or by at most one float
// epsilon relative to the larger of |a| and |b|. Non-finite values compare exactly.
// (The framework's function of the same name scales by max (a, b) and has no non-finite rule.)
inline bool approximatelyEqual (float a, float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace ktw
