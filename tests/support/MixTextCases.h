#pragma once

// Texts a user may type into a host's field for "mix_amount", and the wet amount each means.
namespace qgtest
{
struct MixTextCase
{
    const char* text;
    double wet;
};

inline constexpr MixTextCase mixTextCases[] = {
    { "100% Dry / 0% Wet", 0.0 },  // the texts the plug-in shows
    { "0% Dry / 100% Wet", 100.0 },
    { "63% Dry / 37% Wet", 37.0 },
    { "37", 37.0 },                // a bare number is the wet amount
    { "37%", 37.0 },
    { "25% Wet", 25.0 },
    { "30% Dry", 70.0 },           // the dry amount alone
    { "30% dry / 40% wet", 40.0 }, // the wet amount wins when both are given
    { "Wet: 45%", 45.0 },
    { "150", 100.0 },              // out of range: clamped
    { "-5", 0.0 },
    { "120% Dry", 0.0 },
    { "no number", 0.0 },
};
} // namespace qgtest
