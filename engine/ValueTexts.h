#pragma once

#include <juce_core/juce_core.h>

// Value texts of the time and mix parameters; the maximum length is ignored.
juce::String attackValueToText (float value, int maximumStringLength);
juce::String decayValueToText (float value, int maximumStringLength);
juce::String mixValueToText (float value, int maximumStringLength);

// "63% Dry / 37% Wet" for 37 (the value is truncated toward zero first).
juce::String formatMixText (float value);

// The wet amount a typed mix text means, 0 to 100: the number marked "Wet" when there is one,
// else 100 minus the number marked "Dry", else the text's first number (a bare number is the
// wet amount). Every text formatMixText makes reads back as its value.
float mixTextToValue (const juce::String& text);
