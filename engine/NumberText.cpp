#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace NumberText
{
namespace
{
// std::to_chars writes as printf does in the "C" locale, which is what the framework's
// stream writes in the classic locale.
juce::String format (double value, std::chars_format form, int precision)
{
    std::array<char, 512> buffer {}; // room for the largest double with 100 decimal places
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, form, precision);

    if (result.ec != std::errc())
        return {};

    return juce::String (buffer.data(), static_cast<size_t> (result.ptr - buffer.data()));
}

// The framework's shortening of its long forms: trailing zeros of the decimals go, one
// stays after the point; the exponent loses its "+" and leading zeros, and goes when it is 0.
juce::String shortened (const juce::String& longForm)
{
    const auto text = longForm.toStdString();
    const auto exponentAt = text.find_first_of ("eE");
    auto mantissa = text.substr (0, exponentAt);

    if (const auto point = mantissa.find ('.'); point != std::string::npos)
    {
        const auto lastKept = std::max (mantissa.find_last_not_of ('0'), point + 1);
        mantissa.erase (lastKept + 1);
    }

    if (exponentAt == std::string::npos)
        return mantissa;

    auto digits = std::string_view (text).substr (exponentAt + 1);
    const auto negative = ! digits.empty() && digits.front() == '-';

    if (! digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix (1);

    digits.remove_prefix (std::min (digits.find_first_not_of ('0'), digits.size()));

    if (digits.empty())
        return mantissa;

    return mantissa + text[exponentAt] + (negative ? "-" : "") + std::string (digits);
}

// Where the exponent's 'e' stands (in characters) when its digits would overflow the
// framework's int, else -1.
int findRunawayExponent (const juce::String& text)
{
    auto p = text.getCharPointer();
    int index = 0;
    const auto step = [&p, &index] { ++p; ++index; };

    while (p.isWhitespace())
        step();

    if (*p == '-' || *p == '+')
        step();

    bool digits = false;
    while (p.isDigit() || *p == '.')
    {
        digits = digits || p.isDigit();
        step();
    }

    if (! digits || (*p != 'e' && *p != 'E'))
        return -1;

    const auto exponentAt = index;
    step();

    if (*p == '-' || *p == '+')
        step();

    while (*p == '0')
        step();

    int significant = 0;
    while (p.isDigit())
    {
        ++significant;
        step();
    }

    return significant > 9 ? exponentAt : -1;
}
} // namespace

juce::String xmlForm (double value)
{
    if (! std::isfinite (value))
        return format (value, std::chars_format::fixed, 1); // "nan", "-nan", "inf", "-inf"

    const auto magnitude = std::abs (value);

    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return shortened (format (value, std::chars_format::scientific, 15));

    if (static_cast<double> (static_cast<int> (value)) == value)
        return format (value, std::chars_format::fixed, 1);

    // About 16 significant digits: 15 decimals from 1 to 10, one more for each power of ten
    // below, one fewer for each above.
    constexpr std::array<double, 11> powersOfTen { 1.0e-5, 1.0e-4, 1.0e-3, 1.0e-2, 1.0e-1, 1.0,
                                                   1.0e1,  1.0e2,  1.0e3,  1.0e4,  1.0e5 };
    int power = -5;
    for (size_t i = 1; i < powersOfTen.size() && magnitude >= powersOfTen[i]; ++i)
        ++power;

    return shortened (format (value, std::chars_format::fixed, 15 - power));
}

juce::String plainForm (double value)
{
    return format (value, std::chars_format::general, 6);
}

juce::String fixedForm (double value, int decimalPlaces)
{
    jassert (decimalPlaces > 0);
    return format (value, std::chars_format::fixed, juce::jlimit (1, 100, decimalPlaces));
}

bool hasRunawayExponent (const juce::String& text)
{
    return findRunawayExponent (text) >= 0;
}

float narrowToFloat (double value)
{
    constexpr double roundsToInfinity = 3.4028235677973366e38; // halfway past the largest float

    if (value >= roundsToInfinity)
        return std::numeric_limits<float>::infinity();

    if (value <= -roundsToInfinity)
        return -std::numeric_limits<float>::infinity();

    return static_cast<float> (value);
}

double read (const juce::String& text)
{
    const auto exponentAt = findRunawayExponent (text);

    if (exponentAt < 0)
        return text.getDoubleValue();

    const auto mantissa = text.substring (0, exponentAt).getDoubleValue();

    if (mantissa == 0.0)
        return mantissa;

    const auto negativeExponent = text[exponentAt + 1] == '-';
    return std::copysign (negativeExponent ? 0.0 : std::numeric_limits<double>::infinity(), mantissa);
}
} // namespace NumberText
