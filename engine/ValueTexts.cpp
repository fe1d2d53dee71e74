#include "ValueTexts.h"

namespace
{
juce::String millisecondsText (float value)
{
    return juce::String (value, 1) + " ms";
}
} // namespace

juce::String attackValueToText (float value, int)
{
    return millisecondsText (value);
}

juce::String decayValueToText (float value, int)
{
    return millisecondsText (value);
}

juce::String mixValueToText (float value, int)
{
    return formatMixText (value);
}

juce::String formatMixText (float value)
{
    const auto wet = static_cast<int> (value);
    return juce::String (100 - wet) + "% Dry / " + juce::String (wet) + "% Wet";
}
