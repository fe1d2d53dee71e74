// Free Run: the pattern locked to the host timeline, the envelope and the mix ramps.
#include "SequencerTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace seqtest;

namespace
{
constexpr double attackStep = 1.0 / 48.0; // 1 ms at 48 kHz
constexpr double decayStep = 1.0 / 480.0; // 10 ms at 48 kHz
} // namespace

TEST (SequencerFreeRun, HalfStepsOpenOnTheFirstTickAndCloseOnTheThird)
{
    GateRig rig; // 48 kHz and 120 bpm: 1500 samples a tick
    rig.settleMix();
    const auto g = rig.gains (12000);

    // Tick 0 equals the last tick index of a new processor: nothing moves before tick 1.
    for (int i = 0; i <= 1500; ++i)
        ASSERT_EQ (g[(size_t) i], 0.0f) << i;

    for (int m = 1; m <= 47; ++m)
        EXPECT_NEAR (g[(size_t) (1500 + m)], m * attackStep, 1.0e-6) << m;

    for (int i = 1548; i <= 3000; ++i)
        ASSERT_NEAR (g[(size_t) i], 1.0f, 1.0e-6f) << i;

    for (int m = 1; m <= 479; ++m)
        EXPECT_NEAR (g[(size_t) (3000 + m)], 1.0 - m * decayStep, 1.0e-6) << m;

    for (int i = 3481; i <= 6000; ++i)
        ASSERT_EQ (g[(size_t) i], 0.0f) << i;

    for (int m = 1; m <= 47; ++m)
        EXPECT_NEAR (g[(size_t) (6000 + m)], m * attackStep, 1.0e-6) << m;
}

TEST (SequencerFreeRun, FullStepsStillWaitForTickOneAfterConstruction)
{
    GateRig rig;
    rig.setAllSteps (full);
    rig.settleMix();
    const auto g = rig.gains (1600, 100);

    for (int i = 0; i <= 1500; ++i)
        ASSERT_EQ (g[(size_t) i], 0.0f) << i;

    EXPECT_NEAR (g[1501], attackStep, 1.0e-7);
    EXPECT_NEAR (g[1502], 2.0 * attackStep, 1.0e-7);
}

TEST (SequencerFreeRun, EveryChannelGetsTheSameGainsAndTheStateOfOne)
{
    GateRig stereo, mono;
    for (auto* rig : { &stereo, &mono })
    {
        rig->setSteps ({ full, off, ratchet, half, off, full, full, ratchet, half, off, off, full, ratchet, half, full, off });
        rig->setAttack (3.7f);
        rig->setDecay (0.4f);
        rig->settleMix();
    }

    for (int block = 0; block < 40; ++block)
    {
        const auto a = stereo.run (700);
        const auto b = mono.run (700, {}, 1);

        for (int i = 0; i < 700; ++i)
        {
            ASSERT_EQ (a.getSample (0, i), a.getSample (1, i)) << block << " " << i;
            ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << block << " " << i;
            ASSERT_EQ (a.getSample (2, i), 1.0f); // the side input is never touched
        }
    }
}

TEST (SequencerFreeRun, HowTheTimelineIsSplitIntoBlocksChangesNothing)
{
    std::mt19937 random (7);
    GateRig whole, split;
    for (auto* rig : { &whole, &split })
    {
        rig->setSteps ({ ratchet, full, off, half, ratchet, ratchet, off, full, half, half, off, full, off, ratchet, full, half });
        rig->setLength (11);
        rig->setAttack (0.3f);
        rig->setDecay (2.5f);
        rig->playHead.bpm = 173.0;
        rig->playHead.timeInSamples = 123456;
        rig->settleMix();
    }

    const auto expected = whole.gains (60000, 4096);
    std::vector<float> actual;

    while (actual.size() < expected.size())
    {
        const auto n = juce::jmin ((int) (random() % 900), (int) (expected.size() - actual.size()));
        const auto block = split.run (n);
        for (int i = 0; i < n; ++i)
            actual.push_back (block.getSample (0, i));
    }

    ASSERT_EQ (actual, expected);
}

struct StepCase
{
    juce::int64 position;
    int length;
    int expectedStep;
};

class SequencerFreeRunStep : public testing::TestWithParam<StepCase>
{
};

TEST_P (SequencerFreeRunStep, IsTheTimelineTickModuloTheTickCount)
{
    const auto [position, length, expectedStep] = GetParam();
    GateRig rig;
    rig.setLength (length);
    rig.playHead.timeInSamples = position;
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), expectedStep);
}

INSTANTIATE_TEST_SUITE_P (Positions, SequencerFreeRunStep,
                          testing::Values (StepCase { 0, 16, 0 }, StepCase { 1500 * 5, 16, 5 },
                                           StepCase { 1500 * 63 + 1499, 16, 63 }, StepCase { 1500 * 64, 16, 0 },
                                           StepCase { 1500 * 12, 3, 0 }, StepCase { 1500 * 13, 3, 1 },
                                           StepCase { 1500 * 100, 5, 0 },
                                           // Before the timeline's start: floored into the pattern.
                                           StepCase { -1500, 16, 63 }, StepCase { -1499, 16, 0 },
                                           StepCase { -3000, 16, 62 }, StepCase { -1500 * 13, 3, 11 },
                                           // -2^63 / 1500 as a float is a multiple of 2^29.
                                           StepCase { std::numeric_limits<juce::int64>::min(), 16, 0 }));

TEST (SequencerFreeRun, PatternRepeatsEveryLengthStepsAcrossBarLines)
{
    GateRig rig;
    rig.setSteps ({ full, off, off, off, off, off, off, off, off, off, off, off, off, off, off, off });
    rig.setLength (3);
    rig.playHead.timeInSamples = 1500 * 11;
    rig.settleMix();
    rig.run (1); // tick 11: step 2, closed

    const auto g = rig.gains (3000); // from position 16501
    EXPECT_EQ (g[1498], 0.0f);               // last sample of tick 11
    EXPECT_EQ (g[1499], 0.0f);               // tick 12's first sample is written before its tick
    EXPECT_NEAR (g[1500], attackStep, 1e-7); // tick 12 is the pattern's tick 0 again
}

TEST (SequencerFreeRun, PositionRecordDefaultsAndKeepsTheLastWhenNoneComes)
{
    GateRig rig;

    rig.playHead.timeInSamples = 4500; // tick 3 at 120 bpm
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), 3);

    rig.playHead.bpm = 60.0; // 3000 samples a tick: tick 1
    rig.playHead.timeInSamples = 4500;
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), 1);

    rig.playHead.hasTempo = false; // a missing tempo reads 120 bpm: tick 3 again
    rig.playHead.timeInSamples = 4500;
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), 3);

    rig.playHead.hasTempo = true;
    rig.playHead.bpm = 60.0;
    rig.playHead.timeInSamples = 4500;
    rig.run (1);
    ASSERT_EQ (rig.processor.stepPosition.load(), 1);

    // A play head without a position, or none at all: the last record (60 bpm, 4500) holds.
    rig.playHead.suppliesPosition = false;
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), 1);
    rig.processor.setPlayHead (nullptr);
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), 1);

    // A missing position reads 0.
    rig.processor.setPlayHead (&rig.playHead);
    rig.playHead.suppliesPosition = true;
    rig.playHead.hasTime = false;
    rig.run (1);
    EXPECT_EQ (rig.processor.stepPosition.load(), 0);
}

struct MixCase
{
    int channel;
    float wet[4];
};

TEST (SequencerFreeRun, MixChangeRampsEachChannelFromOneBlockStepFurther)
{
    // A three-channel main bus, so that three channels are processed.
    GateRig rig;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::createLCR());
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::createLCR());
    ASSERT_TRUE (rig.processor.setBusesLayout (layout));
    ASSERT_EQ (rig.processor.getTotalNumOutputChannels(), 3);

    rig.setAllSteps (off); // gate closed: the output is the dry share, 1 - wet
    rig.settleMix();       // previous mix 100 %
    rig.setMix (0.0f);
    const auto out = rig.run (4, {}, 5);

    const MixCase cases[] = {
        { 0, { 0.75f, 0.5f, 0.25f, 0.0f } },
        { 1, { 0.5625f, 0.375f, 0.1875f, 0.0f } },
        { 2, { 0.375f, 0.25f, 0.125f, 0.0f } },
    };

    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ (1.0f - out.getSample (c.channel, i), c.wet[i]) << c.channel << " " << i;

    // The next block uses the new mix throughout.
    const auto next = rig.run (4, {}, 5);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (next.getSample (c, i), 1.0f);
}

TEST (SequencerFreeRun, ZeroSampleBlockAlsoTakesTheNewMix)
{
    GateRig rig;
    rig.setAllSteps (off);
    rig.settleMix();
    rig.setMix (40.0f);
    rig.settleMix(); // zero samples: nothing ramps, but the mix is now 40 %
    const auto out = rig.run (8);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (out.getSample (0, i), 1.0f - 0.4f);
}

struct WalkCase
{
    const char* name;
    double sampleRate; // 120 bpm: samplesPerTick = sampleRate / 32
    int mode;
    int expectedStep;
};

class SequencerWalk : public testing::TestWithParam<WalkCase>
{
};

TEST_P (SequencerWalk, ZeroSampleBlockWalksFromTheNewPosition)
{
    const auto& c = GetParam();
    GateRig rig (c.sampleRate);
    rig.setMode (c.mode);
    rig.playHead.timeInSamples = 1000;
    rig.run (512);

    // Now reporting 1512 with no samples: the walk covers 1512 to 2023.
    rig.playHead.timeInSamples = 1512;
    rig.run (0);
    EXPECT_EQ (rig.processor.stepPosition.load(), c.expectedStep);
}

INSTANTIATE_TEST_SUITE_P (
    Ticks, SequencerWalk,
    testing::Values (
        // 1512 samples a tick: 1000..1511 are tick 0, the walk's 1512 is tick 1.
        WalkCase { "FirstWalkedPositionIsTheNewOne", 48384.0, freeRun, 1 },
        // 1012 samples a tick: 2023 is tick 1 and 2024 tick 2, which the walk must not reach.
        WalkCase { "LastWalkedPositionIsOneBeforeTheGapEnds", 32384.0, freeRun, 1 },
        WalkCase { "MidiRunWalksTheSameWay", 48384.0, midiRun, 1 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SequencerWalk, HugeGapsFinishAtOnceWithTheLastPositionsStep)
{
    // The walk's outcome is the step of its last position, T + gap - 1.
    const juce::int64 positions[] = { (juce::int64 (1) << 31) + 3, (juce::int64 (1) << 40) + 12345, juce::int64 (1) << 61 };

    for (const auto position : positions)
    {
        GateRig rig;
        rig.run (0);
        rig.playHead.timeInSamples = position;
        rig.run (0);
        const auto lastTick = (juce::int64) ((float) (position + position - 1) / 1500.0f);
        EXPECT_EQ (rig.processor.stepPosition.load(), (int) (lastTick % 64)) << position;
    }

    // Gaps that overflow 64 bits saturate and still end inside the pattern.
    GateRig rig;
    for (const auto position : { std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max(),
                                 std::numeric_limits<juce::int64>::min() + 1, std::numeric_limits<juce::int64>::max() })
    {
        rig.playHead.timeInSamples = position;
        rig.run (0);
        const auto step = rig.processor.stepPosition.load();
        EXPECT_GE (step, 0);
        EXPECT_LT (step, 64);
    }
}
