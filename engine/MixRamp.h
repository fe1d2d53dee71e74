#pragma once

#include "ApproximatelyEqual.h"

// A linear ramp of the dry/wet mix across one block, in 32-bit float steps.
// Values equal to the start within approximatelyEqual do not ramp at all: the start holds.
class MixRamp
{
public:
    // Ramps from 'from' to 'to' in numSteps equal steps; the last step lands exactly on 'to'.
    void start (float from, float to, int numSteps) noexcept
    {
        current = from;
        target = to;

        if (numSteps > 0 && ! ktw::approximatelyEqual (to, from))
        {
            remaining = numSteps;
            step = (to - from) / static_cast<float> (numSteps);
        }
        else
        {
            remaining = 0;
            step = 0.0f;
        }
    }

    bool isRamping() const noexcept { return remaining > 0; }
    int getRemainingSteps() const noexcept { return remaining; }
    float getCurrentValue() const noexcept { return current; }

    float getNextValue() noexcept
    {
        if (remaining <= 0)
            return current;

        --remaining;
        current = remaining > 0 ? current + step : target;
        return current;
    }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int remaining = 0;
};
