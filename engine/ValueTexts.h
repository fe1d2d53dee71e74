#pragma once

#include <juce_core/juce_core.h>

// Value texts of the time and mix parameters; the maximum length is ignored.
juce::String attackValueToText (float value, int maximumStringLength);
juce::String decayValueToText (float value, int maximumStringLength);
juce::String mixValueToText (float value, int maximumStringLength);

// "63% Dry / 37% Wet" for 37 (the value is truncated toward zero first).
juce::String formatMixText (float value);
