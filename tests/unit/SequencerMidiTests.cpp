// MIDI Run and MIDI Gate: note parsing, event timing, realignment and the gate flag.
#include "SequencerTestSupport.h"

#include <gtest/gtest.h>

using namespace seqtest;

namespace
{
// The gain climbs by this much a sample, so n samples after the gate opens it reads n / 48 and
// reaches 1 at n = 48. Checks index from the sample of the event or tick, which itself still shows
// the old gain.
constexpr double attackStep = 1.0 / 48.0; // 1 ms at 48 kHz

// Puts the published step at 'step' by a one-sample Free Run block inside that tick.
void moveToStep (GateRig& rig, int step)
{
    // Leaves the rig in Free Run, so callers select their own mode afterwards. A failed assertion
    // in here ends only this helper, not the calling test.
    rig.setMode (freeRun);
    // The extra 100 samples keep the position well inside the tick. For step 37 the block sits at
    // 55600, and 55600 / 1500 floors to 37.
    rig.playHead.timeInSamples = 1500 * (juce::int64) step + 100;
    rig.run (1);
    ASSERT_EQ (rig.processor.stepPosition.load(), step);
}
} // namespace

// Each case starts at step 37, the second tick of the four-tick group 36 to 39. A note-on drops
// back to 36, or to 0 with the reset switch on.
struct RealignCase
{
    const char* name;
    bool resetSwitch;
    // Velocity 0 is included because MIDI defines such a note-on as a note-off, which must leave
    // the step at 37.
    std::vector<int> noteOnVelocities; // all at sample 0
    int expectedStep;
};

class SequencerMidiRunRealign : public testing::TestWithParam<RealignCase>
{
};

TEST_P (SequencerMidiRunRealign, NoteOnContinuesFromTheStartOfTheStep)
{
    const auto& c = GetParam();
    GateRig rig;
    moveToStep (rig, 37);
    rig.setMode (midiRun);
    rig.setResetSwitch (c.resetSwitch);

    juce::MidiBuffer midi;
    for (auto velocity : c.noteOnVelocities)
        midi.addEvent (noteOn ((juce::uint8) velocity), 0);

    rig.run (64, midi); // stays inside tick 37, so no tick is taken
    EXPECT_EQ (rig.processor.stepPosition.load(), c.expectedStep);
}

// With two note-ons at one sample, the first moves 37 to 36 and the second finds 36 already at a
// group start, so realigning twice does not step back further.
INSTANTIATE_TEST_SUITE_P (Cases, SequencerMidiRunRealign,
                          testing::Values (RealignCase { "ResetOff", false, { 100 }, 36 },
                                           RealignCase { "ResetOn", true, { 100 }, 0 },
                                           RealignCase { "TwoNoteOnsAtOneSample", false, { 100, 90 }, 36 },
                                           RealignCase { "VelocityZeroIsANoteOff", false, { 0 }, 37 }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SequencerMidiRun, PatternAdvancesOneTickPerBoundaryFromTheNoteOn)
{
    GateRig rig;
    rig.setMode (midiRun);
    rig.setSteps ({ full, off, off, off, off, off, off, off, off, off, off, off, off, off, off, off });
    rig.settleMix();

    // The note arrives during tick 0 and starts the run, but the pattern takes an entry only when
    // the tick index changes.
    const auto first = rig.run (1500, midiOf ({ { 0, noteOn() } }));
    EXPECT_EQ (first.getMagnitude (0, 0, 1500), 0.0f); // tick 0 equals the last tick index: no slope yet
    const auto rest = rig.gains (9000);

    // Tick 1 (position 1500) takes entry 0, the first tick of step 1 (open): the gain rises.
    EXPECT_EQ (rest[0], 0.0f);
    EXPECT_NEAR (rest[1], attackStep, 1e-7);
    // Entries 1 to 3 keep it open; tick 5 (position 7500) takes entry 4 (closed).
    EXPECT_NEAR (rest[7500 - 1500], 1.0f, 1e-6f);
    EXPECT_LT (rest[7501 - 1500], 1.0f);
    // Positions 1500 to 10499 were rendered. The published step is the entry that comes next, so
    // after entries 0 to 5 it reads 6.
    EXPECT_EQ (rig.processor.stepPosition.load(), 6); // ticks 1 to 6 taken
}

TEST (SequencerMidiRun, NoteInsideATickWithAStaleTickIndexTakesItsSlopeAtOnce)
{
    GateRig rig;
    rig.setMode (midiRun);
    rig.setAllSteps (full);
    rig.settleMix();
    rig.playHead.timeInSamples = 5 * 1500 + 200; // tick 5, while the last evaluated tick is 0
    // The block covers positions 7700 to 7799, all in tick 5, so no boundary is crossed. The note
    // at sample 10 starts the run, the index differs from the stale 0, and entry 0 is taken there,
    // which leaves the published step at 1.
    const auto g = rig.run (100, midiOf ({ { 10, noteOn() } }));
    EXPECT_EQ (g.getSample (0, 10), 0.0f);
    EXPECT_NEAR (g.getSample (0, 11), attackStep, 1e-7);
    EXPECT_EQ (rig.processor.stepPosition.load(), 1);
}

TEST (SequencerMidiRun, NoteOffStopsTheTicksAndDecaysAtOnce)
{
    GateRig rig;
    rig.setMode (midiRun);
    rig.setAllSteps (full);
    rig.settleMix();
    rig.run (1500, midiOf ({ { 0, noteOn() } }));
    rig.run (1000); // open from tick 1
    ASSERT_EQ (rig.processor.stepPosition.load(), 1);

    // The block starts at position 2500, so tick 2 falls at sample 500. The decay from sample 100
    // needs 480 samples and ends near 580; had tick 2 been taken, its full step would have opened
    // the gate again.
    const auto g = rig.run (2000, midiOf ({ { 100, noteOff() } }));
    EXPECT_NEAR (g.getSample (0, 100), 1.0f, 1e-6f);
    EXPECT_NEAR (g.getSample (0, 101), 1.0 - 1.0 / 480.0, 1e-6);
    // Tick 2 begins inside this block but is not taken: the step stays and the gain keeps falling.
    EXPECT_EQ (rig.processor.stepPosition.load(), 1);
    EXPECT_EQ (g.getSample (0, 1999), 0.0f);
}

TEST (SequencerMidiRun, StoppedTransportPutsTheStepAtZeroEveryBlock)
{
    GateRig rig;
    moveToStep (rig, 37);
    rig.setMode (midiRun);
    rig.playHead.playing = false;
    rig.run (32);
    EXPECT_EQ (rig.processor.stepPosition.load(), 0);

    // The transport is still stopped here, yet the helper's own check passes: Free Run follows the
    // reported position whether or not the host plays. Only the MIDI Run block above forced the
    // step to 0.
    moveToStep (rig, 21);
    rig.setMode (midiRun);
    rig.playHead.playing = true;
    rig.run (16);
    EXPECT_EQ (rig.processor.stepPosition.load(), 21);
}

TEST (SequencerMidiRun, ProcessesChannelsZeroAndOneOnly)
{
    GateRig rig;
    rig.setMode (midiRun);
    rig.setAllSteps (off);
    rig.setMix (0.0f);
    // Makes 0 % the previous mix, so that the change to 50 % below ramps over the next block
    // instead of starting from the default.
    rig.settleMix();
    rig.setMix (50.0f);
    const auto g = rig.run (4);

    for (int i = 0; i < 4; ++i)
    {
        // Block ramp from 0 to 0.5 shared by both channels: wet (i + 1) / 8, gate closed.
        EXPECT_FLOAT_EQ (g.getSample (0, i), 1.0f - 0.125f * (float) (i + 1));
        EXPECT_EQ (g.getSample (1, i), g.getSample (0, i));
        EXPECT_EQ (g.getSample (2, i), 1.0f);
        EXPECT_EQ (g.getSample (3, i), 1.0f);
    }
}

// The mix goes from 0 to 1 over 8 samples with the gate closed, so the output is 1 - (i + 1) / 8.
// The left meter shows the largest of these, 0.875 at sample 0.
TEST (SequencerMidiRun, SingleChannelBufferProcessesChannelZeroAndMetersZeroOnTheRight)
{
    GateRig rig;
    rig.setMode (midiRun);
    rig.setMix (0.0f);
    rig.settleMix();
    rig.setMix (100.0f);
    const auto g = rig.run (8, midiOf ({ { 0, noteOn() } }), 1);
    EXPECT_FLOAT_EQ (g.getSample (0, 3), 0.5f); // wet 4/8 of a closed gate
    EXPECT_FLOAT_EQ (rig.processor.meterLevelLeft.load(), 0.875f);
    EXPECT_EQ (rig.processor.meterLevelRight.load(), 0.0f);
}

TEST (SequencerMidiRun, ResetPatternNeedsANewNoteOn)
{
    GateRig rig;
    rig.setMode (midiRun);
    rig.setAllSteps (full);
    rig.settleMix();
    rig.run (4000, midiOf ({ { 0, noteOn() } }));
    ASSERT_EQ (rig.processor.stepPosition.load(), 2);

    // Puts the step back to 0, ends the run started by the note and sets a fall of 0.01 a sample.
    // The next block crosses several tick boundaries with every step full, so a run still active
    // would move the step and reopen the gate.
    rig.processor.resetPattern();
    const auto g = rig.run (6000);
    EXPECT_EQ (rig.processor.stepPosition.load(), 0); // ticks are no longer taken
    EXPECT_NEAR (g.getSample (0, 50), 0.5f, 1e-6f);
    EXPECT_EQ (g.getSample (0, 200), 0.0f);
}

TEST (SequencerMidiGate, NoteAtSampleTenOpensFromElevenAndIsFullAtFiftyEight)
{
    GateRig rig;
    rig.setMode (midiGate);
    rig.settleMix();
    const auto g = rig.run (100, midiOf ({ { 10, noteOn() } }));

    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ (g.getSample (0, i), 0.0f) << i;

    // Sample 57 is 47 steps after the note and still below 1; sample 58 is the 48th step.
    for (int i = 11; i < 58; ++i)
        EXPECT_NEAR (g.getSample (0, i), (i - 10) * attackStep, 1e-6) << i;

    EXPECT_LT (g.getSample (0, 57), 1.0f);
    EXPECT_EQ (g.getSample (0, 58), 1.0f);
    EXPECT_EQ (g.getSample (1, 58), 1.0f);
}

TEST (SequencerMidiGate, IgnoresTheTimelineAndThePattern)
{
    GateRig rig;
    rig.setMode (midiGate);
    rig.setAllSteps (full);
    rig.settleMix();
    rig.playHead.timeInSamples = 1500 * 9 + 7;
    // Starting at position 13507, this block crosses the boundaries at 15000, 16500, 18000 and
    // 19500. With every step full, a mode that read the pattern would open the gate.
    const auto g = rig.run (6000);
    EXPECT_EQ (g.getMagnitude (0, 0, 6000), 0.0f);
    EXPECT_EQ (rig.processor.stepPosition.load(), 0);
}

TEST (SequencerMidiGate, ResetPatternFallsToZeroInAboutAHundredSamples)
{
    GateRig rig;
    rig.setMode (midiGate);
    rig.settleMix();
    // The attack takes 48 samples, so the gate is fully open well before this block ends and the
    // fall below starts from exactly 1.
    rig.run (100, midiOf ({ { 0, noteOn() } }));

    rig.processor.resetPattern();
    const auto g = rig.run (200);
    EXPECT_EQ (g.getSample (0, 0), 1.0f);
    EXPECT_NEAR (g.getSample (0, 50), 0.5f, 1e-6f);
    EXPECT_NEAR (g.getSample (0, 99), 0.01f, 1e-6f);
    // Repeated float steps of 0.01 need not land on exactly 0 at sample 100, so the exact
    // comparison is made one sample later.
    EXPECT_EQ (g.getSample (0, 101), 0.0f);

    // The slope is 0 now: the gate stays shut with nothing arriving.
    EXPECT_EQ (rig.run (100).getMagnitude (0, 0, 100), 0.0f);
}

// Events are handled in buffer order, and the one in front holds back those behind it until its
// own sample comes. One whose sample never comes, or has already passed, therefore blocks the rest
// of the block.
struct EventCase
{
    const char* name;
    std::vector<std::pair<int, bool>> sorted;   // position, note-on (else note-off)
    std::vector<std::pair<int, bool>> unsorted; // appended behind, in this order
    int firstOpenSample;                        // first sample above 0, -1 for none
    bool openAtEnd;                             // fully open at the last sample
};

class SequencerEventTiming : public testing::TestWithParam<EventCase>
{
};

TEST_P (SequencerEventTiming, EventsOffTheBlockOrBehindOthersAreNotHandled)
{
    const auto& c = GetParam();
    GateRig rig;
    rig.setMode (midiGate);
    rig.settleMix();

    juce::MidiBuffer midi;
    // addEvent inserts by sample position, so it cannot place an early event behind a later one.
    // The appended events must be added after these to stay at the back.
    for (const auto& [position, on] : c.sorted)
        midi.addEvent (on ? noteOn() : noteOff(), position);
    for (const auto& [position, on] : c.unsorted)
        appendUnsorted (midi, position, on ? noteOn() : noteOff());

    const auto g = rig.run (128, midi);
    int firstOpen = -1;
    for (int i = 0; i < 128 && firstOpen < 0; ++i)
        if (g.getSample (0, i) > 0.0f)
            firstOpen = i;

    EXPECT_EQ (firstOpen, c.firstOpenSample);
    EXPECT_EQ (g.getSample (0, 127) == 1.0f, c.openAtEnd);
}

// In the case with events at 20, 10 and 30, the note-on at 20 opens the gate from 21. The note-off
// at 10 is then in front but already past, so the one at 30 is never reached and the gate ends
// open. At equal positions the later event in the buffer wins. A note at 127 would first show at
// sample 128, outside the block.
INSTANTIATE_TEST_SUITE_P (
    Cases, SequencerEventTiming,
    testing::Values (EventCase { "AtSampleZero", { { 0, true } }, {}, 1, true },
                     EventCase { "AtTheLastSample", { { 127, true } }, {}, -1, false },
                     EventCase { "AtTheBlockEnd", { { 128, true } }, {}, -1, false },
                     EventCase { "NegativeBlocksTheRest", { { -1, true }, { 5, true } }, {}, -1, false },
                     EventCase { "BehindAHandledOneBlocksTheRest", { { 20, true } }, { { 10, false }, { 30, false } }, 21, true },
                     EventCase { "OffThenOnAtOneSampleInBufferOrder", { { 8, false } }, { { 8, true } }, 9, true },
                     EventCase { "OnThenOffAtOneSampleInBufferOrder", { { 8, true } }, { { 8, false } }, -1, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SequencerMidi, OnlyNoteMessagesCountOfAnyChannelAndNumber)
{
    GateRig rig;
    rig.setMode (midiGate);
    rig.settleMix();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
    midi.addEvent (juce::MidiMessage::pitchWheel (3, 9000), 1);
    midi.addEvent (juce::MidiMessage::noteOn (16, 3, (juce::uint8) 1), 2);
    midi.addEvent (juce::MidiMessage::noteOff (9, 100, (juce::uint8) 127), 40); // ends the other note
    // A zero at sample 2 shows that neither the controller nor the pitch wheel opened the gate, as
    // either would have raised the gain by then. The lowest audible velocity, 1, still counts as a
    // note-on.
    const auto g = rig.run (64, midi);
    EXPECT_EQ (g.getSample (0, 2), 0.0f);
    EXPECT_NEAR (g.getSample (0, 3), attackStep, 1e-7);
    EXPECT_LT (g.getSample (0, 41), g.getSample (0, 40));
}

class SequencerControllerOnly : public testing::TestWithParam<int>
{
};

TEST_P (SequencerControllerOnly, SetsMidiActivityAndChangesNothingElse)
{
    // Both rigs get the same history, so their gains can be compared bit for bit and any
    // difference comes from the controller message alone.
    GateRig plain, withController;
    for (auto* rig : { &plain, &withController })
    {
        rig->setMode (GetParam());
        rig->setSteps ({ full, off, half, ratchet });
        rig->settleMix();
        rig->run (700, midiOf ({ { 3, noteOn() } }));
        // Cleared after the priming note, so that the flag checks below report only what the next
        // block does.
        rig->processor.midiActivity = false;
    }

    // Positions 700 to 3699 cross ticks 1 and 2, so in the modes that follow the timeline the
    // comparison also covers moving steps and slopes.
    const auto a = plain.run (3000);
    const auto b = withController.run (3000, midiOf ({ { 5, juce::MidiMessage::controllerEvent (1, 7, 90) } }));

    EXPECT_FALSE (plain.processor.midiActivity.load());
    EXPECT_TRUE (withController.processor.midiActivity.load());
    EXPECT_EQ (plain.processor.stepPosition.load(), withController.processor.stepPosition.load());
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}

INSTANTIATE_TEST_SUITE_P (Modes, SequencerControllerOnly, testing::Values (freeRun, midiRun, midiGate));
