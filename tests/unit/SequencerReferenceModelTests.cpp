// The processor against a slow, literal model of the gate: every sample divides for its
// tick, every walk visits every position, every ramp and event is handled the plain way.
// Long random runs compare the two sample by sample, bit for bit.
#include "SequencerTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace seqtest;

namespace
{
// Plays identical random audio, MIDI, automation and timelines through the processor and a plain
// model, and demands equal samples, step and meters after each block. runEpisode owns both sides:
// the GateRig holds the processor, while GateModel reads only parameters from it and keeps its own
// envelope, tick and mix state. That state carries over between blocks, so one wrong block would
// spoil those after it, and the first mismatch ends the episode. Events are copied out of the MIDI
// buffer before the processor receives that buffer.
struct Event
{
    int position;
    std::vector<juce::uint8> bytes;
};

bool modelApproximatelyEqual (float a, float b)
{
    // Infinities equal only themselves and NaN equals nothing; the subtraction below would turn
    // two equal infinities into NaN.
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;
    const auto difference = std::abs (a - b);
    return difference <= 1.17549435e-38f || difference <= 1.1920929e-07f * std::max (std::abs (a), std::abs (b));
}

struct ModelRamp
{
    float current = 0.0f, target = 0.0f, step = 0.0f;
    // Counts the steps still to take; at zero the ramp holds its current value.
    int remaining = 0;

    void setUp (float from, float to, int n)
    {
        current = from;
        target = to;
        remaining = 0;
        step = 0.0f;
        // When no ramp starts, current stays at the old value and never takes the target, even if
        // the two differ slightly.
        if (! modelApproximatelyEqual (to, from) && n > 0)
        {
            remaining = n;
            step = (to - from) / (float) n;
        }
    }

    float next()
    {
        if (remaining == 0)
            return current;
        --remaining;
        // The last step assigns the target, which removes the rounding error built up by the
        // additions.
        if (remaining == 0)
            current = target;
        else
            current = current + step;
        return current;
    }
};

juce::int64 addSaturating (juce::int64 a, juce::int64 b)
{
    juce::int64 result;
    // A sum can overflow only if both operands have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow (a, b, &result))
        return b > 0 ? std::numeric_limits<juce::int64>::max() : std::numeric_limits<juce::int64>::min();
    return result;
}

// The gate as the plug-in's behaviour is written down, one sample at a time.
class GateModel
{
public:
    // Only a reference is kept, so the processor must outlive the model.
    explicit GateModel (QuoravelGateAudioProcessor& p) : params (p) {}

    double sampleRate = 44100.0, halfSampleRate = 22050.0;
    // The level is the gate gain from 0 to 1, and the slope is what each sample adds to it.
    double level = 0.0, slope = 0.0;
    int step = 0;
    // lastTick is the tick last acted on. lastHost is the start position of the previous free-run
    // or MIDI-run block; MIDI-gate blocks leave it alone.
    juce::int64 lastTick = 0, lastHost = 0;
    // Holds the previous block's mix target, from which the next block's ramp starts.
    float previousMix = 0.0f, samplesPerTick = 0.0f;
    bool gateRunning = false;
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    bool isPlaying = false;
    std::uint8_t table[64] {};
    float meterLeft = 0.0f, meterRight = 0.0f;

    void prepare (double rate)
    {
        sampleRate = rate;
        halfSampleRate = rate * 0.5;
    }

    void reset()
    {
        gateRunning = false;
        // The level itself is kept, so an open gate fades out at 0.01 per sample, about 100
        // samples from full, unless a tick or note sets a new slope first.
        slope = -0.01;
        step = 0;
    }

    void takePosition (const TestPlayHead* head)
    {
        // Without a position the previous tempo, time and playing flag stay in force.
        if (head == nullptr || ! head->suppliesPosition)
            return;
        // If there is a position but it lacks tempo or time, that value falls back to 120 or 0
        // instead of keeping the previous one.
        bpm = head->hasTempo ? head->bpm : 120.0;
        timeInSamples = head->hasTime ? head->timeInSamples : 0;
        isPlaying = head->playing;
    }

    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer, const std::vector<Event>& events, const TestPlayHead* head,
                  int numOutputChannels)
    {
        juce::ScopedNoDenormals noDenormals;
        const auto mode = params.modeParam->getIndex();

        if (mode == 1)
            midiRun (buffer, events, head);
        else if (mode == 2)
            midiGate (buffer, events, numOutputChannels);
        else
            freeRun (buffer, head, numOutputChannels);

        // Meters read the finished output, so a missing channel or an empty block shows 0.
        meterLeft = peak (buffer, 0);
        meterRight = peak (buffer, 1);
    }

private:
    QuoravelGateAudioProcessor& params;

    template <typename Sample>
    static float peak (const juce::AudioBuffer<Sample>& buffer, int channel)
    {
        if (channel >= buffer.getNumChannels())
            return 0.0f;
        Sample highest = 0;
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            highest = std::max (highest, std::abs (buffer.getSample (channel, i)));
        return (float) highest;
    }

    // This equals 1000 / (ms * sampleRate). At 48000 Hz and 10 ms it is 500 / 10 / 24000, about
    // 0.00208, so a full rise takes 480 samples. Keep the order of the divisions, because
    // regrouping them can change the last bits.
    double attackIncrement() const { return 500.0 / (double) params.attackParam->get() / halfSampleRate; }
    double decayIncrement() const { return -(500.0 / (double) params.decayParam->get() / halfSampleRate); }
    double tickSlope (int entry) const { return table[entry] == 1 ? attackIncrement() : decayIncrement(); }

    // At 48000 Hz and 120 bpm a tick lasts 48000 * 3.75 / 120 = 1500 samples, a sixteenth of a
    // beat. Zero tempo gives an infinite length and negative tempo a negative one, and tickOf
    // accepts both.
    void formSamplesPerTick() { samplesPerTick = (float) (sampleRate * 3.75 / bpm); }

    // Each pattern step has four ticks, so 16 steps fill the 64 table entries.
    int tickCount() const { return params.patternLengthParam->get() * 4; }

    float mixTarget() const { return params.mixAmountParam->get() / 100.0f; }

    void buildTable()
    {
        // Each row gives the four ticks of one step choice, where 1 rises and 0 falls. Choice 1
        // opens for the first half of the step, and choice 3 opens on every other tick.
        static const std::uint8_t rows[4][4] = { { 0, 0, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 1, 1 }, { 1, 0, 1, 0 } };
        for (int k = 0; k < 16; ++k)
            for (int t = 0; t < 4; ++t)
                table[4 * k + t] = rows[params.patternStepParams[(size_t) k]->getIndex()][t];
    }

    juce::int64 tickOf (juce::int64 position) const
    {
        // The position is rounded to a float before dividing, so beyond 2^24 neighbouring samples
        // can share a quotient. Dividing in double would move the tick boundaries.
        const float ticks = (float) position / samplesPerTick;
        if (std::isnan (ticks))
            return 0;
        // The limit is 2^63, which a float holds exactly but a 64-bit integer does not, hence >=.
        // The lower limit, -2^63, does fit, so only values below it are clamped.
        if (ticks >= 9223372036854775808.0f)
            return std::numeric_limits<juce::int64>::max();
        if (ticks < -9223372036854775808.0f)
            return std::numeric_limits<juce::int64>::min();
        return (juce::int64) ticks;
    }

    static int modulo (juce::int64 k, int n)
    {
        auto r = (int) (k % n);
        // The remainder takes the sign of k, so tick -1 of 12 gives -1 and becomes 11.
        return r < 0 ? r + n : r;
    }

    static void envelope (double& l, double& s)
    {
        l = l + s;
        // Reaching a limit also clears the slope, so the level rests there until a tick or note
        // sets a new one. A NaN level closes the gate.
        if (l < 0.0 || std::isnan (l))
        {
            l = 0.0;
            s = 0.0;
        }
        else if (l > 1.0)
        {
            l = 1.0;
            s = 0.0;
        }
    }

    template <typename Sample>
    static Sample output (Sample x, double gainLevel, float mix)
    {
        const float wet = mix < 0.0f ? 0.0f : (mix > 1.0f ? 1.0f : mix);
        const float dry = 1.0f - wet;
        const double clamped = gainLevel < 0.0 ? 0.0 : (gainLevel > 1.0 ? 1.0 : gainLevel);
        const Sample gain = (Sample) clamped;
        // With x 0.8, gain 0.5 and mix 0.25 this gives 0.8 * 0.5 * 0.25 + 0.8 * 0.75 = 0.7. Gain
        // and mix are converted to the sample type before multiplying, which matters for bit-exact
        // float results.
        return x * gain * (Sample) wet + x * (Sample) dry;
    }

    static int noteKind (const Event& e) // 1 on, -1 off, 0 other
    {
        if (e.bytes.empty())
            return 0;
        const int high = e.bytes[0] >> 4;
        // The shift drops the MIDI channel, so notes on all channels count. A note-on with
        // velocity 0 is a note-off.
        if (high == 8)
            return -1;
        if (high == 9 && e.bytes.size() >= 3)
            return e.bytes[2] != 0 ? 1 : -1;
        return 0;
    }

    void walk (juce::int64 T, int N)
    {
        juce::int64 gap;
        // If the subtraction overflows, the gap is clamped by direction. A zero or negative gap
        // makes the loop below do nothing.
        if (__builtin_sub_overflow (timeInSamples, lastHost, &gap))
            gap = timeInSamples > lastHost ? std::numeric_limits<juce::int64>::max() : std::numeric_limits<juce::int64>::min();

        for (juce::int64 j = 0; j < gap; ++j)
        {
            const auto k = tickOf (addSaturating (T, j));
            if (k != lastTick)
            {
                lastTick = k;
                // Only the tick and step follow the walk; the envelope slope stays as it was.
                step = modulo (k, N);
            }
        }
    }

    template <typename Sample>
    void freeRun (juce::AudioBuffer<Sample>& buffer, const TestPlayHead* head, int numOutputChannels)
    {
        takePosition (head);
        formSamplesPerTick();
        buildTable();
        const auto T = timeInSamples;
        const auto N = tickCount();
        const auto n = buffer.getNumSamples();
        const auto t = mixTarget();
        ModelRamp blockRamp;
        blockRamp.setUp (previousMix, t, n);
        previousMix = t;

        // Every channel replays the block from this saved state, so all get the same envelope and
        // the state moves on by one block, not by one block per channel.
        const auto startLevel = level, startSlope = slope;
        const auto startStep = step;
        const auto startTick = lastTick;
        bool any = false;

        for (int c = 0; c < numOutputChannels && c < buffer.getNumChannels(); ++c)
        {
            ModelRamp ramp;
            // Each channel's ramp starts one block-ramp step after the previous channel's. Going
            // from 0 to 1 over 4 samples, channel 0 starts at 0 and gives 0.25 first, while
            // channel 1 starts at 0.25 and gives 0.4375 first.
            ramp.setUp (blockRamp.current, t, n);
            blockRamp.next();
            level = startLevel;
            slope = startSlope;
            step = startStep;
            lastTick = startTick;
            any = true;

            for (int j = 0; j < n; ++j)
            {
                // The sample is written before its tick is handled, so a new slope is first heard
                // one sample later.
                buffer.setSample (c, j, output (buffer.getSample (c, j), level, ramp.next()));
                const auto k = tickOf (addSaturating (T, j));
                if (k != lastTick)
                {
                    // Slope and step come straight from the tick number, so after a timeline jump
                    // the pattern is right at the next tick change.
                    slope = tickSlope (modulo (k, N));
                    step = modulo (k, N);
                    lastTick = k;
                }
                envelope (level, slope);
            }
        }

        if (! any)
        {
            level = startLevel;
            slope = startSlope;
            step = startStep;
            lastTick = startTick;
        }

        if (n == 0)
            walk (T, N);

        // This stores the start of the block, not its end, so the next gap includes this block's
        // length.
        lastHost = T;
    }

    template <typename Sample>
    void midiRun (juce::AudioBuffer<Sample>& buffer, const std::vector<Event>& events, const TestPlayHead* head)
    {
        takePosition (head);
        if (! isPlaying)
            step = 0;
        formSamplesPerTick();
        buildTable();
        const auto T = timeInSamples;
        const auto N = tickCount();
        const auto n = buffer.getNumSamples();
        const auto t = mixTarget();
        ModelRamp ramp;
        // One ramp serves both channels here, unlike in the other two modes.
        ramp.setUp (previousMix, t, n);
        previousMix = t;

        // An empty block returns before any event is read, but previousMix already holds the new
        // target, so the next block starts there.
        if (n == 0)
        {
            walk (T, N);
            lastHost = T;
            return;
        }

        size_t e = 0;
        for (int i = 0; i < n; ++i)
        {
            const auto wet = ramp.next();
            for (int c = 0; c < 2 && c < buffer.getNumChannels(); ++c)
                buffer.setSample (c, i, output (buffer.getSample (c, i), level, wet));

            // Only an event exactly at sample i moves the index on. One before the block or out of
            // order therefore holds back everything behind it: with positions 5 then 3, the second
            // never matches.
            while (e < events.size() && events[e].position == i)
            {
                const auto kind = noteKind (events[e]);
                if (kind == 1)
                {
                    gateRunning = true;
                    if (params.resetParam->get())
                        step = 0;
                    // Goes back to the first tick of the current pattern step, for example from 7
                    // to 4.
                    step = step - step % 4;
                }
                else if (kind == -1)
                {
                    gateRunning = false;
                    slope = decayIncrement();
                }
                ++e;
            }

            if (gateRunning)
            {
                const auto k = tickOf (addSaturating (T, i));
                // Ticks are not followed while the gate is stopped, so lastTick may be old and a
                // note can start its first tick on its own sample.
                if (k != lastTick)
                {
                    lastTick = k;
                    // The slope uses the step before it advances, so the step shown afterwards is
                    // the one to play next.
                    slope = tickSlope (step);
                    step = (step + 1) % N;
                }
            }

            // This also runs while the gate is stopped, so the release can finish.
            envelope (level, slope);
        }

        lastHost = T;
    }

    template <typename Sample>
    void midiGate (juce::AudioBuffer<Sample>& buffer, const std::vector<Event>& events, int numOutputChannels)
    {
        const auto n = buffer.getNumSamples();
        const auto t = mixTarget();
        ModelRamp blockRamp;
        blockRamp.setUp (previousMix, t, n);
        previousMix = t;

        const auto startLevel = level, startSlope = slope;

        for (int c = 0; c < numOutputChannels && c < buffer.getNumChannels(); ++c)
        {
            ModelRamp ramp;
            ramp.setUp (blockRamp.current, t, n);
            blockRamp.next();
            level = startLevel;
            slope = startSlope;
            // Events are read again from the beginning for each channel.
            size_t e = 0;

            for (int j = 0; j < n; ++j)
            {
                buffer.setSample (c, j, output (buffer.getSample (c, j), level, ramp.next()));
                while (e < events.size() && events[e].position == j)
                {
                    const auto kind = noteKind (events[e]);
                    if (kind == 1)
                        slope = attackIncrement();
                    else if (kind == -1)
                        slope = decayIncrement();
                    ++e;
                }
                envelope (level, slope);
            }
        }
    }
};

struct Episode
{
    unsigned seed;
    bool doublePrecision;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// output.
void PrintTo (const Episode& episode, std::ostream* out)
{
    *out << (episode.doublePrecision ? "double" : "float") << " samples, seed " << episode.seed;
}

template <typename Sample>
void runEpisode (unsigned seed, int numBlocks)
{
    std::mt19937 random (seed);
    auto chance = [&] (int percent) { return (int) (random() % 100) < percent; };
    // Both ends are included: pick (-2, 2) can return five values.
    auto pick = [&] (int lo, int hi) { return lo + (int) (random() % (unsigned) (hi - lo + 1)); };

    const double rates[] = { 44100.0, 48000.0, 96000.0, 22050.0, 32384.0 };
    const auto rate = rates[random() % 5];

    GateRig rig (rate);
    GateModel model (rig.processor);
    model.prepare (rate);
    rig.playHead.bpm = pick (40, 300);
    rig.playHead.timeInSamples = pick (-20000, 200000);

    // Shapes below the rig's usual four channels, down to none, exercise the limits on the channel
    // loops.
    const int bufferShapes[] = { 4, 4, 4, 2, 1, 0 };
    const auto numChannels = bufferShapes[random() % 6];
    const auto numOutputs = rig.processor.getTotalNumOutputChannels();

    for (int block = 0; block < numBlocks; ++block)
    {
        SCOPED_TRACE (testing::Message() << "seed " << seed << " block " << block);

        // Automation between blocks.
        const auto changes = chance (30) ? pick (1, 6) : 0;
        for (int c = 0; c < changes; ++c)
        {
            switch (random() % 8)
            {
                case 0: rig.setSteps ({ pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3),
                                        pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3), pick (0, 3) });
                    break;
                case 1: rig.setLength (pick (3, 16)); break;
                case 2: rig.setMode (pick (0, 2)); break;
                case 3: rig.setResetSwitch (chance (50)); break;
                case 4: rig.setAttack ((float) pick (1, 2000) / 10.0f); break;
                case 5: rig.setDecay ((float) pick (1, 2000) / 10.0f); break;
                case 6: rig.setMix ((float) pick (0, 100)); break;
                default: setPlain (*rig.processor.patternStepParams[(size_t) pick (0, 15)], (float) pick (0, 3)); break;
            }
        }

        if (chance (4))
        {
            // Both sides must reset between the same two blocks, or their steps drift apart.
            rig.processor.resetPattern();
            model.reset();
        }

        // The host's timeline: mostly running on, sometimes jumping, looping or stopping.
        auto& head = rig.playHead;
        if (chance (3))
            head.timeInSamples = pick (-50000, 900000);
        else if (chance (3))
            head.timeInSamples -= pick (1, 30000);
        // Positions from about 2^24 upwards are where rounding to float begins to merge
        // neighbouring samples.
        if (chance (2))
            head.timeInSamples = (juce::int64 (1) << pick (24, 50)) + pick (-3000, 3000);
        if (chance (5))
            head.bpm = pick (30, 400) + pick (0, 99) / 100.0;
        // A zero or negative tempo stays until a later block draws another one.
        if (chance (1))
            head.bpm = chance (50) ? 0.0 : -head.bpm;
        head.playing = ! chance (5);
        head.suppliesPosition = ! chance (3);
        head.hasTempo = ! chance (2);
        head.hasTime = ! chance (2);

        const int sizes[] = { 0, 1, 2, 7, 64, 128, 333, 512, 1024, 2048, 4096 };
        auto n = chance (50) ? sizes[random() % 11] : pick (0, 3000);

        // The literal walk visits every position: keep its gaps short (the huge ones are
        // covered by the walk's own tests).
        const auto reported = head.suppliesPosition && rig.processor.getPlayHead() != nullptr
                                  ? (head.hasTime ? head.timeInSamples : 0)
                                  : model.timeInSamples;
        // The gap is taken in double because the 64-bit difference could overflow. A single sample
        // is enough to avoid the walk, which only empty blocks make.
        if (n == 0 && std::abs ((double) reported - (double) model.lastHost) > 2.0e6)
            n = 1;

        // MIDI: notes, velocity-0 notes, controllers, now and then out of order or off the block.
        juce::MidiBuffer midi;
        const auto numEvents = chance (40) ? pick (1, 6) : 0;
        for (int e = 0; e < numEvents; ++e)
        {
            // Positions may fall up to two samples outside the block, which tests how unmatched
            // events are handled.
            const auto position = pick (-2, n + 2);
            juce::MidiMessage message;
            switch (random() % 5)
            {
                case 0:
                case 1: message = juce::MidiMessage::noteOn (pick (1, 16), pick (0, 127), (juce::uint8) pick (1, 127)); break;
                case 2: message = juce::MidiMessage::noteOff (pick (1, 16), pick (0, 127)); break;
                case 3: message = juce::MidiMessage::noteOn (pick (1, 16), pick (0, 127), (juce::uint8) 0); break;
                default: message = juce::MidiMessage::controllerEvent (pick (1, 16), pick (0, 127), pick (0, 127)); break;
            }
            if (chance (10))
                appendUnsorted (midi, position, message);
            else
                midi.addEvent (message, position);
        }

        std::vector<Event> events;
        for (const auto metadata : midi)
            events.push_back ({ metadata.samplePosition, std::vector<juce::uint8> (metadata.data, metadata.data + metadata.numBytes) });

        juce::AudioBuffer<Sample> actual (numChannels, n);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                actual.setSample (c, i, (Sample) (std::uniform_real_distribution<double> (-1.0, 1.0) (random)));
        // The copy has its own samples, so both sides start from the same input and neither sees
        // the other's output.
        juce::AudioBuffer<Sample> expected (actual);

        // With no play head attached the model gets null and keeps its last values.
        const auto supplied = rig.processor.getPlayHead() != nullptr ? &head : nullptr;
        model.process (expected, events, supplied, numOutputs);
        rig.processor.processBlock (actual, midi);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (actual.getSample (c, i), expected.getSample (c, i)) << "channel " << c << " sample " << i;

        ASSERT_EQ (rig.processor.stepPosition.load(), model.step);
        ASSERT_EQ (rig.processor.meterLevelLeft.load(), model.meterLeft);
        ASSERT_EQ (rig.processor.meterLevelRight.load(), model.meterRight);

        if (! head.hasTime || ! head.suppliesPosition)
            head.hasTime = true;
        else
            head.timeInSamples += head.playing ? n : 0;

        // Taking the play head away now and then: the last record must hold.
        if (chance (2))
            rig.processor.setPlayHead (rig.processor.getPlayHead() != nullptr ? nullptr : &head);
    }
}
} // namespace

class SequencerReferenceModel : public testing::TestWithParam<Episode>
{
};

TEST_P (SequencerReferenceModel, MatchesTheLiteralModelSampleBySample)
{
    const auto episode = GetParam();
    for (unsigned run = 0; run < 8; ++run)
    {
        // Runs only reach 7, so seeds never overlap: seed 3 uses 300 to 307.
        if (episode.doublePrecision)
            runEpisode<double> (episode.seed * 100 + run, 400);
        else
            runEpisode<float> (episode.seed * 100 + run, 400);

        // A failed ASSERT leaves only runEpisode, so this check is needed to stop the remaining
        // runs.
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P (Seeds, SequencerReferenceModel,
                          testing::Values (Episode { 1, false }, Episode { 2, false }, Episode { 3, false },
                                           Episode { 4, true }, Episode { 5, true }, Episode { 6, true }),
                          [] (const auto& testCase)
                          {
                              // Test names must be unique, and the precision with the seed, as in
                              // Double4, makes them so.
                              return std::string (testCase.param.doublePrecision ? "Double" : "Float")
                                     + std::to_string (testCase.param.seed);
                          });
