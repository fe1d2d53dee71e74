// One block as a whole: meters, MIDI activity, both sample types and hostile input.
#include "SequencerTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace seqtest;

// Covers the float and double overloads in turn on one processor, so the second part also shows
// that a meter holds the latest block's peak and not the highest so far.
TEST (SequencerBlock, MetersArePeaksOfChannelsZeroAndOneAfterProcessing)
{
    GateRig rig;
    rig.setAllSteps (full);
    rig.setMix (50.0f);
    rig.settleMix();

    juce::AudioBuffer<float> buffer (4, 64);
    buffer.clear();
    // Each channel has one non-zero sample, so the expected meters follow directly: half of 0.8 is
    // 0.4 and half of 0.6 is 0.3. The negative value shows that the peak is taken from magnitudes.
    buffer.setSample (0, 10, -0.8f);
    buffer.setSample (1, 20, 0.6f);
    buffer.setSample (2, 30, 5.0f); // the side input is not metered
    juce::MidiBuffer midi;
    rig.processor.processBlock (buffer, midi);

    // Gate closed, half wet: the dry half passes.
    EXPECT_FLOAT_EQ (rig.processor.meterLevelLeft.load(), 0.4f);
    EXPECT_FLOAT_EQ (rig.processor.meterLevelRight.load(), 0.3f);

    juce::AudioBuffer<double> wide (4, 64);
    wide.clear();
    wide.setSample (0, 3, 0.25);
    wide.setSample (1, 4, -1.0e-3);
    rig.processor.processBlock (wide, midi);
    // 0.25 halved is 0.125, well below the 0.4 of the block before, so the old peak must have been
    // dropped.
    EXPECT_FLOAT_EQ (rig.processor.meterLevelLeft.load(), 0.125f);
    EXPECT_FLOAT_EQ (rig.processor.meterLevelRight.load(), 0.5e-3f);

    // An empty block has no samples to measure and must bring both meters back to 0 instead of
    // leaving the old values.
    rig.run (0);
    EXPECT_EQ (rig.processor.meterLevelLeft.load(), 0.0f);
    EXPECT_EQ (rig.processor.meterLevelRight.load(), 0.0f);
}

TEST (SequencerBlock, MidiBufferIsEmptiedAndActivityRaisedByAnyEvent)
{
    GateRig rig;
    for (auto mode : { freeRun, midiRun, midiGate })
    {
        rig.setMode (mode);
        rig.processor.midiActivity = false;

        juce::AudioBuffer<float> buffer (4, 32);
        buffer.clear();
        juce::MidiBuffer midi;
        // A program change is not a note, and 31 is the last sample of the 32-sample block, so
        // neither the kind of event nor a late position may keep it from being noticed.
        midi.addEvent (juce::MidiMessage::programChange (1, 3), 31);
        rig.processor.processBlock (buffer, midi);
        EXPECT_TRUE (midi.isEmpty());
        EXPECT_TRUE (rig.processor.midiActivity.load());

        // The test clears the flag itself and sends the same buffer again, now emptied by the
        // first call. The flag must stay down when a block brings no events.
        rig.processor.midiActivity = false;
        rig.processor.processBlock (buffer, midi);
        EXPECT_FALSE (rig.processor.midiActivity.load());
    }
}

class SequencerPrecision : public testing::TestWithParam<int>
{
};

TEST_P (SequencerPrecision, FloatAndDoublePathsGiveTheSameGains)
{
    // The fixed seed gives the same block sizes and mix values on each run, so a failure can be
    // repeated.
    std::mt19937 random (99);
    GateRig single, wide;
    for (auto* rig : { &single, &wide })
    {
        rig->setMode (GetParam());
        rig->setSteps ({ ratchet, full, off, half, full, off, ratchet, half, full, full, off, off, half, ratchet, full, half });
        rig->setAttack (0.7f);
        rig->setDecay (4.2f);
        rig->playHead.bpm = 141.0;
    }

    for (int block = 0; block < 60; ++block)
    {
        // Sizes run from 0 to 1199, so empty blocks can occur as well.
        const auto n = (int) (random() % 1200);
        juce::MidiBuffer midi;
        // Blocks 0, 10, 20 and so on start a note and blocks 5, 15, 25 and so on end it, in the
        // middle of the block, so the gate also has to change partway through.
        if (block % 5 == 0)
            midi.addEvent (block % 10 == 0 ? noteOn() : noteOff(), n / 2);
        if (block % 7 == 3)
        {
            // Drawn once and then given to both rigs; drawing inside the loop would give them
            // different mixes and make the comparison pointless.
            const auto mix = (float) (random() % 101);
            for (auto* rig : { &single, &wide })
                rig->setMix (mix);
        }

        const auto a = single.run<float> (n, midi);
        const auto b = wide.run<double> (n, midi);

        // The tolerance of 2.0e-6 is about 17 float steps at 1.0. It allows for rounding in the
        // float path, and the loop carries on over 60 blocks so that drift between the two would
        // show.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR (a.getSample (c, i), b.getSample (c, i), 2.0e-6) << block << " " << c << " " << i;

        ASSERT_EQ (single.processor.stepPosition.load(), wide.processor.stepPosition.load());
    }
}

INSTANTIATE_TEST_SUITE_P (Modes, SequencerPrecision, testing::Values (freeRun, midiRun, midiGate));

// Two rigs get the same pattern and settings, but only one receives non-finite input. Whatever the
// bad samples left behind in its state would show as a difference from the other rig.
TEST (SequencerBlock, NonFiniteSamplesDoNotReachLaterBlocks)
{
    GateRig clean, dirty;
    for (auto* rig : { &clean, &dirty })
    {
        rig->setSteps ({ full, off, ratchet, half });
        rig->settleMix();
    }

    for (int block = 0; block < 30; ++block)
    {
        auto a = clean.run (777);
        juce::AudioBuffer<float> buffer (4, 777);
        for (int c = 0; c < 4; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, 777);

        // Blocks 0, 3, 6 and so on are spoiled, on channels 0 and 1 only. The two blocks after
        // each must come out as if nothing had happened.
        if (block % 3 == 0)
        {
            buffer.setSample (0, 5, std::numeric_limits<float>::quiet_NaN());
            buffer.setSample (1, 6, std::numeric_limits<float>::infinity());
            buffer.setSample (0, 700, -std::numeric_limits<float>::infinity());
        }

        juce::MidiBuffer midi;
        dirty.processor.processBlock (buffer, midi);
        // processBlock is called directly here, so the test moves the play head on by the block
        // length to keep this rig on the same timeline as the other.
        dirty.playHead.timeInSamples += 777;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 777; ++i)
            {
                // In a spoiled block, non-finite outputs are skipped but the finite ones must
                // still match exactly. In the other blocks nothing is skipped, so a NaN there
                // fails, because it never compares equal.
                if (std::isfinite (buffer.getSample (c, i)) || block % 3 != 0)
                {
                    ASSERT_EQ (buffer.getSample (c, i), a.getSample (c, i)) << block << " " << c << " " << i;
                }
            }

        // The meters of a spoiled block may follow its bad samples, so they are only required to
        // be finite in the blocks after it.
        if (block % 3 != 0)
        {
            ASSERT_TRUE (std::isfinite (dirty.processor.meterLevelLeft.load()));
            ASSERT_TRUE (std::isfinite (dirty.processor.meterLevelRight.load()));
        }
    }
}

// bpm and position go to the play head, and the test derives its block positions from position.
// Values near the ends of the range must leave room for those offsets.
struct HostileCase
{
    const char* name;
    double bpm;
    juce::int64 position;
};

class SequencerHostileTimeline : public testing::TestWithParam<HostileCase>
{
};

// Tempos and positions no host should send: gains stay finite and within 0..1, the step
// inside the pattern, in every mode, with jumps and loops from block to block.
TEST_P (SequencerHostileTimeline, KeepsGainsFiniteAndTheStepInsideThePattern)
{
    const auto& c = GetParam();
    std::mt19937 random (5);

    for (auto mode : { freeRun, midiRun, midiGate })
    {
        GateRig rig;
        rig.setMode (mode);
        rig.setLength (5);
        rig.setAttack (0.1f);
        rig.setDecay (0.1f);
        rig.playHead.bpm = c.bpm;
        rig.settleMix();

        for (int block = 0; block < 40; ++block)
        {
            // Moving forwards, except near the top of the range; every fourth block jumps back.
            const auto direction = c.position > (juce::int64 (1) << 62) ? -1 : 1;
            // With a position of 1000, block 2 plays at 1600 and block 3 jumps to -4000. Near the
            // top the steps go down, because 1000 samples below the maximum would already overflow
            // at block 4, which adds 1200. The case near the bottom starts 6000 above the minimum,
            // so going back 5000 still fits.
            rig.playHead.timeInSamples = block % 4 == 3 ? c.position - 5000 : c.position + direction * block * 300;
            // Blocks 4, 9, 14 and so on are empty, which mixes zero-length calls with the jumps
            // and events.
            const auto n = block % 5 == 4 ? 0 : (int) (random() % 600);
            juce::MidiBuffer midi;
            if (block % 2 == 0)
                midi.addEvent (block % 4 == 0 ? noteOn() : noteOff(), n / 3);
            // Resets the pattern at blocks 8, 17, 26 and 35, while the timeline is already in use.
            if (block % 9 == 8)
                rig.processor.resetPattern();

            const auto out = rig.run (n, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    const auto g = out.getSample (ch, i);
                    // A NaN fails both comparisons, so this range check also proves that the gain
                    // is finite.
                    ASSERT_TRUE (g >= 0.0f && g <= 1.0f) << mode << " " << block << " " << i << " " << g;
                }

            const auto step = rig.processor.stepPosition.load();
            ASSERT_GE (step, 0);
            ASSERT_LT (step, 64);
        }
    }
}

// The last row places the position at 2 to the power of 45, where neighbouring float values are
// 4194304 apart. Timeline arithmetic done in float would lose whole blocks there.
INSTANTIATE_TEST_SUITE_P (
    Cases, SequencerHostileTimeline,
    testing::Values (HostileCase { "TempoZero", 0.0, 1000 }, HostileCase { "TempoNaN", std::nan (""), 1000 },
                     HostileCase { "TempoInfinite", std::numeric_limits<double>::infinity(), 1000 },
                     HostileCase { "TempoMinusInfinite", -std::numeric_limits<double>::infinity(), 1000 },
                     HostileCase { "TempoNegative", -133.0, 1000 }, HostileCase { "TempoHuge", 1.0e300, 1000 },
                     HostileCase { "TempoTiny", 1.0e-300, 1000 }, HostileCase { "TempoFast", 500000.0, 1000 },
                     HostileCase { "PositionNegative", 120.0, -987654321 },
                     HostileCase { "PositionNearTheTop", 120.0, std::numeric_limits<juce::int64>::max() - 1000 },
                     HostileCase { "PositionNearTheBottom", 120.0, std::numeric_limits<juce::int64>::min() + 6000 },
                     HostileCase { "PositionBeyondFloatPrecision", 97.0, juce::int64 (1) << 45 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SequencerBlock, TempoZeroStandsOnTheFirstTick)
{
    GateRig rig;
    rig.setAllSteps (full);
    rig.playHead.bpm = 0.0;
    rig.settleMix();
    // Set after settleMix, so the measured block starts far along the timeline. With a tempo of 0,
    // that distance must still count as no musical time at all.
    rig.playHead.timeInSamples = 5000000;
    const auto g = rig.gains (20000);
    EXPECT_EQ (rig.processor.stepPosition.load(), 0);
    EXPECT_EQ (*std::max_element (g.begin(), g.end()), 0.0f); // tick 0 was the last tick already
}

TEST (SequencerBlock, NonFiniteParameterValuesDoNotStickInTheEnvelope)
{
    // A restored state or a host can hand a parameter a NaN; the gain must recover.
    GateRig rig;
    rig.setMode (midiGate);
    rig.settleMix();
    // Goes through the parameter's own host call, so the NaN arrives as it would from a host.
    rig.processor.attackParam->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    // The note makes the gate run an attack while the bad value is in force, which gives the NaN a
    // chance to enter the envelope before the attack is repaired below.
    rig.run (64, midiOf ({ { 0, noteOn() } }));

    rig.setAttack (1.0f);
    const auto g = rig.run (100, midiOf ({ { 0, noteOn() } }));
    // Reaching 1 by sample 48 needs a finite envelope: a NaN kept from the earlier block would
    // carry through any further arithmetic.
    EXPECT_NEAR (g.getSample (0, 48), 1.0f, 1e-6f);
}

// The main set is used for both input and output. bufferChannels is separate from the layout, so a
// row can hand over fewer channels than the buses describe, even none. ProcessorTests.cpp has a
// type of the same name inside an unnamed namespace, which keeps the two apart.
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet main, side;
    int bufferChannels;
};

class SequencerLayouts : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (SequencerLayouts, EveryModeRunsOnEveryLayoutAndBufferShape)
{
    const auto& c = GetParam();
    for (auto mode : { freeRun, midiRun, midiGate })
    {
        GateRig rig (44100.0, 64);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.main);
        layout.inputBuses.add (c.side);
        layout.outputBuses.add (c.main);
        // Without this ASSERT, a refused layout would leave the default buses in place and the row
        // would test the wrong shape.
        ASSERT_TRUE (rig.processor.setBusesLayout (layout));
        rig.setMode (mode);
        rig.setAllSteps (full);
        rig.setAttack (0.1f);
        rig.settleMix();

        // Blocks larger than prepared, empty ones and the usual size.
        for (const auto n : { 64, 0, 20000, 1, 64 })
        {
            // The note is sent at offset 0 of each block, so the empty block also carries an event
            // although it has no sample to hold it.
            const auto out = rig.run (n, midiOf ({ { 0, noteOn() } }), c.bufferChannels);
            for (int ch = 0; ch < c.bufferChannels; ++ch)
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE (out.getSample (ch, i) >= 0.0f && out.getSample (ch, i) <= 1.0f);
        }

        // The gate opened on the processed channels.
        const auto out = rig.run (64, {}, c.bufferChannels);
        // NoBufferChannels has no sample to read. For that row the test only shows that the calls
        // complete in each mode.
        if (c.bufferChannels > 0)
        {
            // The last sample is used so that the opening has the whole block to finish. The range
            // check above would accept a gate that stays at 0; this one does not.
            EXPECT_EQ (out.getSample (0, 63), 1.0f) << mode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SequencerLayouts,
    testing::Values (LayoutCase { "StereoWithSide", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), 4 },
                     LayoutCase { "StereoSideDisabled", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled(), 2 },
                     LayoutCase { "MonoWithMonoSide", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), 2 },
                     LayoutCase { "MonoSideDisabled", juce::AudioChannelSet::mono(), juce::AudioChannelSet::disabled(), 1 },
                     LayoutCase { "NoBufferChannels", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), 0 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Uses 3 buffer channels: one for the mono main bus and two for the stereo side input. No notes
// are sent, so in MIDI Run the gate stays closed and a gated channel reads 0 while an untouched
// one keeps its 1.
TEST (SequencerBlock, MonoMainBusMidiRunAlsoGatesTheSideInputsFirstChannel)
{
    GateRig rig;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (rig.processor.setBusesLayout (layout));
    rig.settleMix();

    rig.setMode (midiRun);
    auto out = rig.run (16, {}, 3);
    EXPECT_EQ (out.getSample (1, 8), 0.0f); // buffer channel 1 is the side input's first
    EXPECT_EQ (out.getSample (2, 8), 1.0f);

    rig.setMode (freeRun);
    out = rig.run (16, {}, 3);
    // Channel 0 is still gated, which shows that the 1 on the next channel comes from leaving it
    // alone and not from an open gate.
    EXPECT_EQ (out.getSample (0, 8), 0.0f);
    EXPECT_EQ (out.getSample (1, 8), 1.0f); // Free Run processes the output channels only
}

TEST (SequencerBlock, BlockBeforePrepareToPlayIsSane)
{
    // A bare processor with its own play head takes the place of GateRig here, and the test never
    // calls prepareToPlay, so the first block has to work from the processor's initial state.
    QuoravelGateAudioProcessor processor;
    TestPlayHead head;
    processor.setPlayHead (&head);
    setPlain (*processor.modeParam, (float) midiGate);

    juce::AudioBuffer<float> buffer (4, 100);
    for (int c = 0; c < 4; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, 100);
    juce::MidiBuffer midi;
    // The note sits at sample 0, so the attack has the whole block of 100 samples to complete.
    midi.addEvent (noteOn(), 0);
    processor.processBlock (buffer, midi);

    // 44.1 kHz until told otherwise: a 1 ms attack is 44.1 samples, while the first block
    // also ramps the mix up from 0.
    EXPECT_GT (buffer.getSample (0, 99), 0.9f);
    EXPECT_LE (buffer.getSample (0, 99), 1.0f);
    // Sample 40 lies before the end of the 44.1-sample attack and sample 50 after it, so the
    // output must be higher at 50. An output that jumped straight to its final level would fail
    // here.
    EXPECT_LT (buffer.getSample (0, 40), buffer.getSample (0, 50));
}
