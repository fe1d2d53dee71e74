#pragma once

// Helpers of the preset tests: the steps and length a processor holds, and the state tests' helpers.

#include "../unit/StateTestSupport.h"

#include <array>

namespace presettest
{
struct Pattern
{
    std::array<int, 16> steps {};
    int length = 0;

    bool operator== (const Pattern& other) const { return steps == other.steps && length == other.length; }
};

inline Pattern patternOf (QuoravelGateAudioProcessor& p)
{
    Pattern pattern;
    for (size_t step = 0; step < pattern.steps.size(); ++step)
        pattern.steps[step] = p.patternStepParams[step]->getIndex();
    pattern.length = p.patternLengthParam->get();
    return pattern;
}

inline std::ostream& operator<< (std::ostream& out, const Pattern& pattern)
{
    for (auto step : pattern.steps)
        out << step << ' ';
    return out << "length " << pattern.length;
}

using statetest::setNonDefaults;
using statetest::valuesOf;
} // namespace presettest
