// Texts a host hands to the built quoravelGate.clap, and the numbers it writes, whatever the
// host's locale: what text_to_value makes of texts that are odd, huge or not UTF-8 at all.
#include "ClapTestHost.h"
#include "CommaDecimalLocale.h"
#include "TimeTextCases.h"
#include "XmlDocumentCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace claptest;

namespace
{
constexpr uint32_t pattern0 = 0, mode = 17, reset = 18, attack = 19, decay = 20, mixAmount = 21, parameterCount = 22;

// The text in a heap block of exactly its size with the terminator, so reading past it is a
// heap overflow that the address sanitizer reports.
std::unique_ptr<char[]> exactCopy (const std::string& text)
{
    auto copy = std::make_unique<char[]> (text.size() + 1);
    std::memcpy (copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

size_t occurrences (const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST (ClapTexts, StateAndTextsAreTheClassicOnesWithACommaLocale)
{
    TestHost host;
    PluginInstance p (host);
    p.setValue (attack, 150.3);
    p.setValue (decay, 45.6);
    p.setValue (mode, 1);

    const auto classic = p.saveState();
    const std::string text (classic.begin(), classic.end());
    ASSERT_NE (text.find ("gui_size=\"0.6660000085830688\""), std::string::npos) << text;
    ASSERT_NE (text.find ("<PARAM id=\"attack\" value=\"150.3000030517578\"/>"), std::string::npos) << text;
    ASSERT_NE (text.find ("<PARAM id=\"mode\" value=\"1.0\"/>"), std::string::npos) << text;

    qgtest::CommaDecimalLocale comma;
    EXPECT_EQ (p.saveState(), classic);
    EXPECT_EQ (p.text (attack), "150.3 ms");
    EXPECT_EQ (p.text (decay), "45.6 ms");

    PluginInstance other (host);
    ASSERT_TRUE (other.loadState (classic));
    for (uint32_t i = 0; i < parameterCount; ++i)
        EXPECT_EQ (other.text (i), p.text (i)) << i;
    EXPECT_EQ (other.saveState(), classic);
}

TEST (ClapTexts, TimeTextsGiveFiniteValuesInRange)
{
    TestHost host;
    PluginInstance p (host);

    for (const auto index : { attack, decay })
        for (const auto& c : qgtest::timeTextCases)
        {
            SCOPED_TRACE (std::to_string (index) + ": " + c.text);
            double value = -1.0;
            ASSERT_TRUE (p.params->text_to_value (p.plugin, p.paramId (index), c.text, &value));
            ASSERT_TRUE (std::isfinite (value));
            EXPECT_NEAR (value, c.milliseconds, 1.0e-4);
        }
}

TEST (ClapTexts, TextsThatAreNotUtf8AreRefused)
{
    TestHost host;
    PluginInstance p (host);

    // Cut-off sequences, bytes that start none, and a lead byte before the terminator.
    for (const auto* bad : { "\xff", "\xc3", "\xe2\x82", "\xff\xfe\xfd", "12\xe2\x82", "\x80" "5", "On\xf4\x90\x80\x80" })
        for (uint32_t index = 0; index < parameterCount; ++index)
        {
            SCOPED_TRACE (std::to_string (index));
            const auto text = exactCopy (bad);
            double value = -1.0;
            EXPECT_FALSE (p.params->text_to_value (p.plugin, p.paramId (index), text.get(), &value));
            EXPECT_EQ (value, -1.0) << "left alone";
        }

    // Text beyond ASCII that is valid is read as before.
    double value = -1.0;
    ASSERT_TRUE (p.params->text_to_value (p.plugin, p.paramId (mixAmount), exactCopy ("37\xc2\xa0% Wet \xe2\x82\xac").get(), &value));
    EXPECT_NEAR (value, 37.0, 1.0e-4);
}

// A hang here fails: the test program runs under a time limit.
TEST (ClapTexts, MebibyteTextsAnswer)
{
    TestHost host;
    PluginInstance p (host);
    const std::string blanks (1u << 20, ' '), letters (1u << 20, 'x');

    struct Case
    {
        uint32_t index;
        std::string text;
        double expected;
    };

    for (const auto& c : { Case { mixAmount, "40% Wet" + blanks, 40.0 }, Case { mixAmount, letters, 0.0 },
                           Case { mixAmount, std::string (1u << 20, '-'), 0.0 }, Case { attack, "12.5" + blanks, 12.5 },
                           Case { pattern0, letters, 0.0 }, Case { reset, letters, 0.0 } })
    {
        SCOPED_TRACE (c.index);
        double value = -1.0;
        ASSERT_TRUE (p.params->text_to_value (p.plugin, p.paramId (c.index), exactCopy (c.text).get(), &value));
        EXPECT_NEAR (value, c.expected, 1.0e-4);
    }
}

TEST (ClapTexts, RepeatedParameterIsSavedOnceWithItsValue)
{
    TestHost host;
    PluginInstance p (host);
    ASSERT_TRUE (p.loadState (qgtest::binaryStateBytes (
        "<quoravelGate><PARAM id=\"attack\" value=\"150.3\"/><PARAM id=\"attack\" value=\"7\"/></quoravelGate>")));
    EXPECT_NEAR (p.value (attack), 7.0, 1.0e-6);

    const auto saved = p.saveState();
    const std::string text (saved.begin(), saved.end());
    EXPECT_EQ (occurrences (text, "id=\"attack\""), 1u) << text;
    EXPECT_EQ (occurrences (text, "<PARAM "), (size_t) parameterCount) << text;
    EXPECT_EQ (text.find ("150.3"), std::string::npos) << text;
}
