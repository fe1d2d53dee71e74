#pragma once

// Texts a host may hand over for "attack" or "decay", and the time in milliseconds each
// gives. Every text gives a finite time within the range 0.1 to 200.
namespace qgtest
{
struct TimeTextCase
{
    const char* text;
    double milliseconds;
};

inline constexpr TimeTextCase timeTextCases[] = {
    { "12.5 ms", 12.5 },
    { "nan", 0.1 }, // not a number: read as a text without one, which gives the minimum
    { "NaN", 0.1 },
    { "-nan", 0.1 },
    { " nan ms", 0.1 },
    { "words", 0.1 },
    { "inf", 200.0 }, // infinities and numbers too large for a double are out of range
    { "-inf", 0.1 },
    { "Infinity", 200.0 },
    { "1e999", 200.0 },
    { "7e12345678901", 200.0 },
};
} // namespace qgtest
