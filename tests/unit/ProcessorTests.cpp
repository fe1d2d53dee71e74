/*
 * Checks the answers the processor gives a host without rendering any audio: fixed properties,
 * initial published values, buses, accepted layouts and editor creation. Each test builds its own
 * processor, so no state passes from one to the next. Layout checks travel as LayoutCase rows: the
 * parameterised test turns a row into a BusesLayout through makeLayout and compares the
 * processor's verdict with the row's flag.
 */
#include "QuoravelGateAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// The main input goes in before the side input, the order BusesInDeclarationOrder pins down.
// Swapping the two calls would offer the side set as the main input.
juce::AudioProcessor::BusesLayout makeLayout (Set in, Set out, Set side)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.inputBuses.add (side);
    layout.outputBuses.add (out);
    return layout;
}

struct LayoutCase
{
    const char* name;
    Set in, out, side;
    bool supported;
};
} // namespace

TEST (Processor, FixedAnswers)
{
    QuoravelGateAudioProcessor p;
    EXPECT_EQ (p.getName(), "quoravelGate");
    EXPECT_TRUE (p.supportsDoublePrecisionProcessing());
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 1.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 1);
    // Selecting program 0 has no effect: the index reads 1 before and after.
    p.setCurrentProgram (0);
    EXPECT_EQ (p.getCurrentProgram(), 1);
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    p.changeProgramName (0, "x");
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    EXPECT_EQ (p.getBypassParameter(), nullptr);
    EXPECT_EQ (p.wrapperType, juce::AudioProcessor::wrapperType_Undefined);
}

TEST (Processor, InitialPublishedValues)
{
    QuoravelGateAudioProcessor p;
    EXPECT_EQ (p.stepPosition.load(), 0);
    EXPECT_FLOAT_EQ (p.meterLevelLeft.load(), 0.0f);
    EXPECT_FLOAT_EQ (p.meterLevelRight.load(), 0.0f);
    EXPECT_FALSE (p.midiActivity.load());
}

TEST (Processor, BusesInDeclarationOrder)
{
    QuoravelGateAudioProcessor p;
    // ASSERT rather than EXPECT, because the getBus results below are dereferenced and need these
    // indices to exist.
    ASSERT_EQ (p.getBusCount (true), 2);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    for (auto* bus : { p.getBus (true, 0), p.getBus (true, 1), p.getBus (false, 0) })
    {
        EXPECT_TRUE (bus->isEnabled());
        EXPECT_EQ (bus->getCurrentLayout(), Set::stereo());
    }
    EXPECT_FALSE (p.canAddBus (true));
    EXPECT_FALSE (p.canRemoveBus (true));
}

class Layouts : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (Layouts, MainInputMustEqualMainOutput)
{
    QuoravelGateAudioProcessor p;
    const auto& c = GetParam();
    EXPECT_EQ (p.checkBusesLayoutSupported (makeLayout (c.in, c.out, c.side)), c.supported);
}

// The side set varies while the main pair stays stereo, which shows that the side does not decide
// the answer. Equal main sets are not enough on their own: disabledMain has both disabled and is
// refused.
INSTANTIATE_TEST_SUITE_P (
    Cases, Layouts,
    testing::Values (LayoutCase { "monoMono", Set::mono(), Set::mono(), Set::stereo(), true },
                     LayoutCase { "stereoStereo", Set::stereo(), Set::stereo(), Set::stereo(), true },
                     LayoutCase { "stereoInMonoOut", Set::stereo(), Set::mono(), Set::stereo(), false },
                     LayoutCase { "monoInStereoOut", Set::mono(), Set::stereo(), Set::stereo(), false },
                     LayoutCase { "disabledMain", Set::disabled(), Set::disabled(), Set::stereo(), false },
                     LayoutCase { "monoSide", Set::stereo(), Set::stereo(), Set::mono(), true },
                     LayoutCase { "disabledSide", Set::stereo(), Set::stereo(), Set::disabled(), true },
                     LayoutCase { "quadQuad", Set::quadraphonic(), Set::quadraphonic(), Set::disabled(), true }),
    [] (const testing::TestParamInfo<LayoutCase>& param) { return std::string (param.param.name); });

TEST (Processor, EditorIsCreatedAndDeletedBeforeTheProcessor)
{
    QuoravelGateAudioProcessor p;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (editor->getWidth(), 0);
    EXPECT_GT (editor->getHeight(), 0);
    // A JUCE editor refers to its processor, so it has to be gone before p is destroyed.
    editor.reset();
}
