/*
 * Pins down the processor's parameters as a host sees them: order, ids, names, ranges, defaults
 * and texts. One function builds the expected table in the processor's order, and a test compares
 * it row by row with a new processor. Other tests check that the processor's parameter pointers
 * are the objects in its tree and that choices and steps give the right words. The text functions
 * are tested on their own from a list of cases, then through the parameters, so one that works but
 * isn't attached to its parameter is noticed too.
 */
#include "QuoravelGateAudioProcessor.h"
#include "ValueTexts.h"

#include <gtest/gtest.h>

namespace
{
// Takes the base class because JUCE's concrete parameter classes override getText privately. The
// value is normalised, so callers convert plain values first.
juce::String textOf (const juce::AudioProcessorParameter& param, float normalised, int length)
{
    return param.getText (normalised, length);
}

// Minimum, maximum and default are plain values, not normalised ones. The strings are borrowed and
// must outlive the row.
struct ParameterRow
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
    const char* defaultText;
};

std::vector<ParameterRow> expectedParameters()
{
    // Static because the rows keep c_str() pointers into these strings: with locals, the pointers
    // would dangle once the function returns.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 16; ++i)
            n.push_back ("Pattern Step " + std::to_string (i + 1));
        return n;
    }();
    // Ids count from 0 but names from 1: "pattern0" is called "Pattern Step 1".
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 16; ++i)
            n.push_back ("pattern" + std::to_string (i));
        return n;
    }();

    std::vector<ParameterRow> rows;
    for (int i = 0; i < 16; ++i)
        rows.push_back ({ ids[(size_t) i].c_str(), names[(size_t) i].c_str(), 0.0f, 3.0f, 1.0f, "Half" });

    rows.push_back ({ "patternLength", "Pattern Length", 3.0f, 16.0f, 16.0f, "16" });
    rows.push_back ({ "mode", "Mode", 0.0f, 2.0f, 0.0f, "Free Run" });
    rows.push_back ({ "reset", "Reset pattern", 0.0f, 1.0f, 0.0f, "Off" });
    rows.push_back ({ "attack", "Attack", 0.1f, 200.0f, 1.0f, "1.0 ms" });
    rows.push_back ({ "decay", "Decay", 0.1f, 200.0f, 10.0f, "10.0 ms" });
    rows.push_back ({ "mix_amount", "Mix Amount", 0.0f, 100.0f, 100.0f, "0% Dry / 100% Wet" });
    return rows;
}
} // namespace

TEST (Parameters, TableOrderIdsNamesRangesDefaultsAndTexts)
{
    QuoravelGateAudioProcessor processor;
    const auto& params = processor.getParameters();
    const auto rows = expectedParameters();

    // Stops the test on a mismatch, since the loop below indexes params by row.
    ASSERT_EQ (params.size(), (int) rows.size());

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (rows[i].id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), rows[i].id);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getName (100), rows[i].name);
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().start, rows[i].minimum);
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().end, rows[i].maximum);
        // Defaults are stored normalised, and the trip to 0..1 and back can change the last bits
        // (decay's 10 may return as 10.000001), so the comparison allows for rounding.
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), rows[i].defaultValue);
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getValue()), rows[i].defaultValue);
        EXPECT_EQ (ranged->getCurrentValueAsText(), rows[i].defaultText);
        EXPECT_TRUE (ranged->getLabel().isEmpty());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (ranged->isAutomatable());
    }
}

TEST (Parameters, PointerMembersMatchTheTree)
{
    QuoravelGateAudioProcessor p;
    // These compare addresses: each member must be the very object the tree holds, not an equal
    // one.
    EXPECT_EQ (p.patternLengthParam, p.apvts.getParameter ("patternLength"));
    EXPECT_EQ (p.modeParam, p.apvts.getParameter ("mode"));
    EXPECT_EQ (p.resetParam, p.apvts.getParameter ("reset"));
    EXPECT_EQ (p.attackParam, p.apvts.getParameter ("attack"));
    EXPECT_EQ (p.decayParam, p.apvts.getParameter ("decay"));
    EXPECT_EQ (p.mixAmountParam, p.apvts.getParameter ("mix_amount"));

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (p.patternStepParams[(size_t) i], p.apvts.getParameter ("pattern" + juce::String (i)));

    // This type name is also the root tag of the state documents.
    EXPECT_EQ (p.apvts.state.getType().toString(), "quoravelGate");
}

TEST (Parameters, ChoiceAndStepTexts)
{
    QuoravelGateAudioProcessor p;
    const char* steps[] = { "Off", "Half", "Full", "Ratchet" };
    // Four choices lie evenly on 0..1, so index 2 becomes 2/3 and must read "Full".
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (textOf (*p.patternStepParams[0], p.patternStepParams[0]->convertTo0to1 ((float) i), 100), steps[i]);

    const char* modes[] = { "Free Run", "MIDI Run", "MIDI Gate" };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (textOf (*p.modeParam, p.modeParam->convertTo0to1 ((float) i), 100), modes[i]);

    EXPECT_EQ (textOf (*p.resetParam, 1.0f, 100), "On");
    EXPECT_EQ (textOf (*p.patternLengthParam, p.patternLengthParam->convertTo0to1 (3.0f), 100), "3");
}

// The name becomes part of the gtest test name, where a point or space isn't allowed: 0.1 is
// written "attack01".
struct TextCase
{
    const char* name;
    juce::String (*function) (float, int);
    float value;
    const char* expected;
};

class ValueTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P (ValueTextTest, FormatsAsSpecified)
{
    const auto& c = GetParam();
    // The length 2 is shorter than every expected text, so the functions must not cut their result
    // to it.
    EXPECT_EQ (c.function (c.value, 2), c.expected);
}

// The last case shows that the wet share is cut, not rounded: 37.9 gives 37 wet and 63 dry, where
// rounding would give 38 and 62.
INSTANTIATE_TEST_SUITE_P (Texts, ValueTextTest,
                          testing::Values (TextCase { "attack01", attackValueToText, 0.1f, "0.1 ms" },
                                           TextCase { "attack1", attackValueToText, 1.0f, "1.0 ms" },
                                           TextCase { "attack200", attackValueToText, 200.0f, "200.0 ms" },
                                           TextCase { "decay10", decayValueToText, 10.0f, "10.0 ms" },
                                           TextCase { "decay1234", decayValueToText, 12.34f, "12.3 ms" },
                                           TextCase { "mix100", mixValueToText, 100.0f, "0% Dry / 100% Wet" },
                                           TextCase { "mix0", mixValueToText, 0.0f, "100% Dry / 0% Wet" },
                                           TextCase { "mix37", mixValueToText, 37.0f, "63% Dry / 37% Wet" },
                                           TextCase { "mix379", mixValueToText, 37.9f, "63% Dry / 37% Wet" }),
                          [] (const testing::TestParamInfo<TextCase>& param) { return std::string (param.param.name); });

TEST (Parameters, FloatTextsGoThroughTheParameters)
{
    QuoravelGateAudioProcessor p;
    // Here the length is 0, and the full text is still expected.
    EXPECT_EQ (textOf (*p.attackParam, p.attackParam->convertTo0to1 (0.1f), 0), "0.1 ms");
    EXPECT_EQ (textOf (*p.mixAmountParam, p.mixAmountParam->convertTo0to1 (37.0f), 0), "63% Dry / 37% Wet");
    // The leading number is read, as the framework reads it.
    EXPECT_FLOAT_EQ (p.attackParam->convertFrom0to1 (static_cast<juce::AudioProcessorParameter&> (*p.attackParam).getValueForText ("12.5 ms")), 12.5f);
}
