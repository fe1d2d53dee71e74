/*
 * Turns attack, decay and mix values into display text and typed text back into values. Times go
 * out with one decimal and a unit and come back through the shared number reader. Mix text is
 * split at slashes, so each part can mark its own number as wet or dry, and the result is clamped
 * to 0 to 100. No state is kept between calls.
 */
#include "ValueTexts.h"
#include "NumberText.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace
{
juce::String millisecondsText (float value)
{
    return NumberText::fixedForm (value, 1) + " ms";
}

bool isDigit (std::string_view text, size_t at)
{
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// The first decimal number in the text, wherever it starts ("Wet: 37%" gives 37). The text
// is walked byte by byte: every character of a number is ASCII, and no byte of a longer
// UTF-8 sequence is.
std::optional<double> firstNumber (std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = text[i];
        const auto sign = c == '-' || c == '+';

        // A sign counts only with a digit, or a point and a digit, right behind it: "mix - 5"
        // gives 5, but "mix -5" gives -5.
        if (isDigit (text, i) || ((sign || c == '.') && isDigit (text, i + 1))
            || (sign && i + 1 < text.size() && text[i + 1] == '.' && isDigit (text, i + 2)))
        {
            // Stopping at the first non-ASCII byte leaves plain ASCII for the String constructor
            // that takes raw bytes.
            auto end = i;
            while (end < text.size() && static_cast<unsigned char> (text[end]) < 0x80)
                ++end;

            return NumberText::read (juce::String (text.data() + i, end - i));
        }
    }

    return {};
}

// Only the text is lowered, and only A to Z, so the word has to be passed in lower case.
bool containsIgnoringCase (std::string_view text, std::string_view word)
{
    const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; };

    // Adding on the left, not subtracting on the right, keeps the unsigned sizes from wrapping
    // when the word is longer than the text.
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
    {
        size_t matched = 0;
        while (matched < word.size() && lower (text[i + matched]) == word[matched])
            ++matched;

        if (matched == word.size())
            return true;
    }

    return false;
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
    // Both halves come from the one truncated number, so they add up to 100: 37.9 shows 63% Dry
    // and 37% Wet.
    const auto wet = static_cast<int> (value);
    return juce::String (100 - wet) + "% Dry / " + juce::String (wet) + "% Wet";
}

float timeTextToValue (const juce::String& text)
{
    const auto value = NumberText::narrowToFloat (NumberText::read (text));
    return std::isnan (value) ? 0.0f : value;
}

float mixTextToValue (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto all = std::string_view (bytes, strnlen (bytes, maxTypedTextBytes));
    std::optional<double> wet, dry;

    // Each part between slashes may name its number.
    for (size_t start = 0; start <= all.size();)
    {
        // Without a further slash, find gives npos and min makes it the text's size; start then
        // lands one past the end and the loop stops.
        const auto slash = std::min (all.find ('/', start), all.size());
        const auto part = all.substr (start, slash - start);
        start = slash + 1;

        const auto number = firstNumber (part);

        if (! number)
            continue;

        // The first number for each mark wins: "30 wet / 60 wet" gives 30. A part with both words
        // counts as wet while wet is unset.
        if (containsIgnoringCase (part, "wet") && ! wet)
            wet = number;
        else if (containsIgnoringCase (part, "dry") && ! dry)
            dry = number;
    }

    // "63% Dry" alone gives 100 - 63 = 37. With no marked number the whole text is searched, so
    // "40 / 60" gives 40.
    auto value = wet ? *wet : dry ? 100.0 - *dry : firstNumber (all).value_or (0.0);

    // Comparisons with NaN are false, so the clamp below would let it through.
    if (std::isnan (value))
        value = 0.0;

    return static_cast<float> (juce::jlimit (0.0, 100.0, value));
}
