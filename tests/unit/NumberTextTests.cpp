// Numbers in documents and texts: the framework's classic-locale forms, whatever C++ locale
// the host has installed.
#include "CommaDecimalLocale.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace
{
// Doubles across the magnitudes every form distinguishes, the floats the parameters and the
// scale hold among them.
std::vector<double> sweep()
{
    std::vector<double> values { 0.0, -0.0, 1.0e-300, 1.0e300, 0.5, 0.666f, 1.0, 10.0f + 1.0e-6f };

    for (int tenth = 1; tenth <= 2000; ++tenth)
        values.push_back (static_cast<float> (tenth) * 0.1f); // attack and decay

    std::mt19937 random (7);
    std::uniform_real_distribution<double> mantissa (1.0, 10.0);
    for (int power = -8; power <= 9; ++power)
        for (int i = 0; i < 50; ++i)
        {
            const auto value = mantissa (random) * std::pow (10.0, power);
            values.push_back (value);
            values.push_back (-value);
            values.push_back (std::round (value)); // whole numbers take their own form
        }

    return values;
}

class NumberTextLocales : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
            comma.emplace();
    }

    std::optional<qgtest::CommaDecimalLocale> comma;
};

std::string localeName (const testing::TestParamInfo<bool>& info)
{
    return info.param ? "CommaLocale" : "ClassicLocale";
}
} // namespace

// The framework's own conversions in the classic locale are the reference.
TEST (NumberText, FormsAreTheFrameworksInTheClassicLocale)
{
    for (const auto value : sweep())
    {
        SCOPED_TRACE (testing::Message() << std::hexfloat << value);
        EXPECT_EQ (NumberText::xmlForm (value), juce::var (value).toString());
        EXPECT_EQ (NumberText::plainForm (value), juce::String (value));

        // The framework cuts fixed forms at 48 characters.
        if (std::abs (value) < 1.0e20)
        {
            EXPECT_EQ (NumberText::fixedForm (value, 1), juce::String (value, 1));
            EXPECT_EQ (NumberText::fixedForm (value, 3), juce::String (value, 3));
        }
    }
}

TEST_P (NumberTextLocales, TextsOfTheDocumentsAndTheSizeDefault)
{
    if (comma)
    {
        ASSERT_EQ (juce::String (0.5), "0,5") << "the framework follows the comma locale";
    }

    struct Case
    {
        double value;
        const char* xml;
        const char* plain;
        const char* oneDecimal;
    };

    const Case cases[] = {
        { 0.5, "0.5", "0.5", "0.5" },
        { 1.0, "1.0", "1", "1.0" },
        { 0.666f, "0.6660000085830688", "0.666", "0.7" },
        { 10.0f + 1.0e-6f, "10.00000095367432", "10", "10.0" }, // the decay default as its float
        { 16.0, "16.0", "16", "16.0" },
        { 0.0, "0.0", "0", "0.0" },
        { -3.0, "-3.0", "-3", "-3.0" },
        { 150.3f, "150.3000030517578", "150.3", "150.3" },
        { 1234.5, "1234.5", "1234.5", "1234.5" }, // no thousands separator
        { 1.0e7, "1.0e7", "1e+07", "10000000.0" },
        { 0.0000012345678901234567, "1.234567890123457e-6", "1.23457e-06", "0.0" },
        { 12345678901.0, "1.2345678901e10", "1.23457e+10", "12345678901.0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.xml);
        EXPECT_EQ (NumberText::xmlForm (c.value), c.xml);
        EXPECT_EQ (NumberText::plainForm (c.value), c.plain);
        EXPECT_EQ (NumberText::fixedForm (c.value, 1), c.oneDecimal);
        EXPECT_EQ (static_cast<float> (NumberText::read (c.xml)), static_cast<float> (c.value)); // the floats stored
    }

    // A comma is no decimal point, in any locale.
    EXPECT_EQ (NumberText::read ("0,5"), 0.0);
    EXPECT_EQ (NumberText::read (" 2.5"), 2.5);
}

INSTANTIATE_TEST_SUITE_P (Locales, NumberTextLocales, testing::Bool(), localeName);
