/*
 * Turns attack, decay and mix values into display text, and typed mix text back into a wet amount.
 * Both time formatters share one helper with a single decimal place, and the mix display goes
 * through formatMixText. In the other direction mixTextToValue splits the text at slashes, reads
 * each part's first number through firstNumber and clamps the outcome. No state is kept between
 * calls.
 */
#include "ValueTexts.h"
#include "PluginStateDocument.h"

#include <cmath>
#include <optional>

namespace
{
juce::String millisecondsText (float value)
{
    return juce::String (value, 1) + " ms";
}

// The first decimal number in the text, wherever it starts ("Wet: 37%" gives 37).
std::optional<double> firstNumber (const juce::String& text)
{
    for (int i = 0; i < text.length(); ++i)
    {
        const auto startsDigits = [&text] (int at) { return juce::CharacterFunctions::isDigit (text[at]); };
        const auto c = text[i];
        const auto sign = c == '-' || c == '+';

        // A number may start with a digit, "-5", ".5" or "-.5". Short-circuiting keeps the
        // look-ahead within the terminator: i + 2 is read only when i + 1 held a point.
        if (startsDigits (i) || ((sign || c == '.') && startsDigits (i + 1)) || (sign && text[i + 1] == '.' && startsDigits (i + 2)))
            return PluginStateDocument::readNumber (text.substring (i));
    }

    return {};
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
    // Dry is taken from the truncated wet amount, so both always add up to 100: 37.9 shows as 63
    // and 37.
    const auto wet = static_cast<int> (value);
    return juce::String (100 - wet) + "% Dry / " + juce::String (wet) + "% Wet";
}

float mixTextToValue (const juce::String& text)
{
    std::optional<double> wet, dry;

    juce::StringArray parts;
    parts.addTokens (text, "/", {});

    for (const auto& part : parts)
    {
        const auto number = firstNumber (part);

        if (! number)
            continue;

        // The first number for each mark wins; a later part marked "wet" does not replace it.
        if (part.containsIgnoreCase ("wet") && ! wet)
            wet = number;
        else if (part.containsIgnoreCase ("dry") && ! dry)
            dry = number;
    }

    // "30% dry" alone gives 100 - 30 = 70; "10/20" has no marks and gives 10.
    auto value = wet ? *wet : dry ? 100.0 - *dry : firstNumber (text).value_or (0.0);

    // NaN would pass through jlimit, because its comparisons are all false for NaN.
    if (std::isnan (value))
        value = 0.0;

    return static_cast<float> (juce::jlimit (0.0, 100.0, value));
}
