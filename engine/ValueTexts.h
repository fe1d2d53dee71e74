#pragma once

#include <juce_core/juce_core.h>

// Value texts of the time and mix parameters; the maximum length is ignored.
juce::String attackValueToText (float value, int maximumStringLength);
juce::String decayValueToText (float value, int maximumStringLength);
juce::String mixValueToText (float value, int maximumStringLength);

// "63% Dry / 37% Wet" for 37 (the value is truncated toward zero first).
juce::String formatMixText (float value);

// A typed mix text is read only this far (in UTF-8 bytes): the texts a user types are short,
// and a host may hand over anything.
constexpr size_t maxTypedTextBytes = 1024;

// The time a typed attack or decay text means: its leading number, in milliseconds, as the
// framework reads it ("12.5 ms" gives 12.5). "nan" is no number: like any text without one
// it reads as 0, which the parameter brings up to its minimum.
float timeTextToValue (const juce::String& text);

// The wet amount a typed mix text means, 0 to 100: the number marked "Wet" when there is one,
// else 100 minus the number marked "Dry", else the text's first number (a bare number is the
// wet amount). Every text formatMixText makes reads back as its value. Only the first
// maxTypedTextBytes bytes are read.
float mixTextToValue (const juce::String& text);
