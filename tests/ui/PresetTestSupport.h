#pragma once

// Helpers of the preset tests: the steps and length a processor holds.

#include "QuoravelGateAudioProcessor.h"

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

// Every parameter's value in its own units, in creation order.
inline std::vector<float> valuesOf (QuoravelGateAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            values.push_back (ranged->convertFrom0to1 (ranged->getValue()));
    return values;
}

// Moves every parameter away from its default.
inline void setNonDefaults (QuoravelGateAudioProcessor& p)
{
    for (auto* step : p.patternStepParams)
        *step = 3;
    *p.patternLengthParam = 7;
    *p.modeParam = 2;
    *p.resetParam = true;
    *p.attackParam = 50.0f;
    *p.decayParam = 120.0f;
    *p.mixAmountParam = 40.0f;
}
} // namespace presettest
