// Texts typed into a host's field for the time and mix parameters, read through the
// parameters as the host reads them.
#include "QuoravelGateAudioProcessor.h"
#include "TimeTextCases.h"
#include "ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
float plainValueForText (juce::RangedAudioParameter& param, const std::string& text)
{
    return param.convertFrom0to1 (static_cast<juce::AudioProcessorParameter&> (param).getValueForText (text));
}

const std::string mebibyteOf (char c)
{
    return std::string (1u << 20, c);
}
} // namespace

TEST (TypedTexts, TimesAreFiniteAndInRangeForEveryText)
{
    QuoravelGateAudioProcessor p;

    for (auto* param : { p.attackParam, p.decayParam })
        for (const auto& c : qgtest::timeTextCases)
        {
            SCOPED_TRACE (param->getParameterID() + ": " + c.text);
            const auto value = plainValueForText (*param, c.text);
            ASSERT_TRUE (std::isfinite (value));
            EXPECT_NEAR (value, c.milliseconds, 1.0e-4);
        }
}

// Texts of a mebibyte: each answers in one pass over what is read. Hanging here is failing:
// the test program runs under a time limit.
TEST (TypedTexts, MebibyteTextsAnswer)
{
    QuoravelGateAudioProcessor p;

    struct Case
    {
        const char* name;
        std::string text;
        juce::RangedAudioParameter* param;
        float expected;
    };

    const Case cases[] = {
        { "mix number then blanks", "40% Wet" + mebibyteOf (' '), p.mixAmountParam, 40.0f },
        { "mix dry part then blanks", "30% Dry / " + mebibyteOf (' '), p.mixAmountParam, 70.0f },
        { "mix of signs", mebibyteOf ('-'), p.mixAmountParam, 0.0f },
        { "mix of letters", mebibyteOf ('x'), p.mixAmountParam, 0.0f },
        { "mix of slashes", mebibyteOf ('/'), p.mixAmountParam, 0.0f },
        // Only the first maxTypedTextBytes are read: a number beyond them is not seen.
        { "mix number past what is read", mebibyteOf (' ') + "40% Wet", p.mixAmountParam, 0.0f },
        { "attack after zeros", mebibyteOf ('0') + "5", p.attackParam, 5.0f },
        { "attack then blanks", "12.5" + mebibyteOf (' '), p.attackParam, 12.5f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (plainValueForText (*c.param, c.text), c.expected, 1.0e-4) << c.name;

    // The limit is in bytes; a number that ends right at it is read whole.
    const auto padded = std::string (maxTypedTextBytes - 2, ' ') + "37";
    EXPECT_NEAR (plainValueForText (*p.mixAmountParam, padded), 37.0f, 1.0e-4);
}
