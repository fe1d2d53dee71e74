#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The 64th-note grid of one block. The tick of a timeline position is the position as a
// 32-bit float divided by the float tick length, truncated toward zero. That index never
// moves backwards along the timeline (for a negative tick length it never moves forwards),
// so the next change can be found by galloping and bisecting instead of dividing at every
// sample, and it is exactly the sample where the per-sample division would change.
class TickGrid
{
public:
    TickGrid (std::int64_t blockStartPosition, float tickLength) noexcept
        : blockStart (blockStartPosition), samplesPerTick (tickLength)
    {
    }

    // Truncated quotient; NaN counts as tick 0, and quotients beyond the 64-bit range saturate.
    static std::int64_t tickIndexOf (std::int64_t position, float samplesPerTick) noexcept
    {
        const auto ticks = static_cast<float> (position) / samplesPerTick;

        if (std::isnan (ticks))
            return 0;
        if (ticks >= 0x1p63f)
            return std::numeric_limits<std::int64_t>::max();
        if (ticks < -0x1p63f)
            return std::numeric_limits<std::int64_t>::min();

        return static_cast<std::int64_t> (ticks);
    }

    // position + offset, saturating at the ends of the 64-bit range.
    static std::int64_t offsetPosition (std::int64_t position, std::int64_t offset) noexcept
    {
        constexpr auto highest = std::numeric_limits<std::int64_t>::max();
        constexpr auto lowest = std::numeric_limits<std::int64_t>::min();

        if (offset > 0 && position > highest - offset)
            return highest;
        if (offset < 0 && position < lowest - offset)
            return lowest;

        return position + offset;
    }

    // a - b, saturating at the ends of the 64-bit range.
    static std::int64_t distance (std::int64_t a, std::int64_t b) noexcept
    {
        constexpr auto highest = std::numeric_limits<std::int64_t>::max();
        constexpr auto lowest = std::numeric_limits<std::int64_t>::min();

        if (b < 0 && a > highest + b)
            return highest;
        if (b > 0 && a < lowest + b)
            return lowest;

        return a - b;
    }

    // Remainder in 0 .. count - 1 also for negative ticks (floored modulo).
    static int wrapTick (std::int64_t tick, int count) noexcept
    {
        auto remainder = static_cast<int> (tick % count);
        return remainder < 0 ? remainder + count : remainder;
    }

    std::int64_t tickAt (std::int64_t offset) const noexcept
    {
        return tickIndexOf (offsetPosition (blockStart, offset), samplesPerTick);
    }

    // The first offset after 'offset' and before 'end' whose tick differs from that of
    // 'offset'; 'end' when the tick holds to the end.
    std::int64_t nextChange (std::int64_t offset, std::int64_t end) const noexcept
    {
        const auto tick = tickAt (offset);
        auto same = offset;
        auto other = end;

        for (std::int64_t stride = 1; same + stride < end; stride *= 2)
        {
            const auto probe = same + stride;

            if (tickAt (probe) != tick)
            {
                other = probe;
                break;
            }

            same = probe;
        }

        // Bisect: 'same' has the tick, 'other' differs or is the end.
        while (other - same > 1)
        {
            const auto middle = same + (other - same) / 2;

            if (tickAt (middle) == tick)
                same = middle;
            else
                other = middle;
        }

        return other;
    }

private:
    std::int64_t blockStart;
    float samplesPerTick;
};
