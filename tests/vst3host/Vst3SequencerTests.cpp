// The gate through the built VST3 bundle, hosted as a DAW hosts it, with a host timeline.
#include "HostedPlugin.h"
#include "TestPlayHead.h"

#include <gtest/gtest.h>

#include <map>

using namespace qgtest;

namespace
{
constexpr double sampleRate = 48000.0; // 120 bpm: 1500 samples a tick
constexpr int blockSize = 512;

struct HostedGate
{
    explicit HostedGate (bool doublePrecision = false)
    {
        instance = createVst3Instance (sampleRate, blockSize);
        if (instance == nullptr)
            return;

        head.sampleRate = sampleRate;
        instance->setPlayHead (&head);
        if (doublePrecision)
        {
            instance->releaseResources();
            instance->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
            instance->prepareToPlay (sampleRate, blockSize);
        }
    }

    void set (const juce::String& id, float normalised) { findParameter (*instance, id)->setValueNotifyingHost (normalised); }

    void setSteps (const std::map<int, int>& choices) // unlisted steps are Off
    {
        for (int step = 0; step < 16; ++step)
        {
            const auto found = choices.find (step);
            set ("pattern" + juce::String (step), (float) (found != choices.end() ? found->second : 0) / 3.0f);
        }
    }

    // Delivers the changes with a silent block at position 0, which also settles the mix.
    // A host in double precision must hand over double buffers.
    template <typename Sample = float>
    void apply()
    {
        const auto channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        juce::AudioBuffer<Sample> silence (channels, 32);
        silence.clear();
        juce::MidiBuffer midi;
        head.timeInSamples = 0;
        instance->processBlock (silence, midi);
    }

    // Plays ones from position 0; with the mix at 100 % the output is the gate gain.
    template <typename Sample>
    std::vector<Sample> play (int total, const std::map<int, juce::MidiMessage>& notes = {})
    {
        std::vector<Sample> left;
        const auto channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        juce::AudioBuffer<Sample> buffer (channels, blockSize);

        for (head.timeInSamples = 0; head.timeInSamples < total; head.timeInSamples += blockSize)
        {
            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), (Sample) 1, blockSize);

            juce::MidiBuffer midi;
            for (const auto& [at, message] : notes)
                if (at >= head.timeInSamples && at < head.timeInSamples + blockSize)
                    midi.addEvent (message, (int) (at - head.timeInSamples));

            instance->processBlock (buffer, midi);

            for (int i = 0; i < blockSize; ++i)
            {
                EXPECT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
                left.push_back (buffer.getSample (0, i));
            }
        }

        return left;
    }

    TestPlayHead head;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

constexpr double attackStep = 1.0 / 48.0; // 1 ms
constexpr double decayStep = 1.0 / 480.0; // 10 ms
} // namespace

class Vst3FreeRun : public testing::TestWithParam<bool>
{
};

TEST_P (Vst3FreeRun, FullSecondStepOpensAtTickFourAndClosesAtTickEight)
{
    HostedGate gate (GetParam());
    ASSERT_NE (gate.instance, nullptr);
    gate.setSteps ({ { 1, 2 } }); // step 2 "Full": ticks 4 to 7, samples 6000 to 11999
    if (GetParam())
        gate.apply<double>();
    else
        gate.apply<float>();

    const auto check = [] (const auto& g)
    {
        for (int i = 0; i <= 6000; ++i)
            ASSERT_EQ (g[(size_t) i], 0.0) << i;
        for (int m = 1; m < 48; ++m)
            ASSERT_NEAR (g[(size_t) (6000 + m)], m * attackStep, 1.0e-6) << m;
        for (int i = 6048; i <= 12000; ++i)
            ASSERT_NEAR (g[(size_t) i], 1.0, 1.0e-6) << i;
        for (int m = 1; m < 480; ++m)
            ASSERT_NEAR (g[(size_t) (12000 + m)], 1.0 - m * decayStep, 1.0e-6) << m;
        for (size_t i = 12481; i < g.size(); ++i)
            ASSERT_EQ (g[i], 0.0) << i;
    };

    if (GetParam())
        check (gate.play<double> (16384));
    else
        check (gate.play<float> (16384));
}

INSTANTIATE_TEST_SUITE_P (Precision, Vst3FreeRun, testing::Values (false, true),
                          [] (const auto& testCase) { return std::string (testCase.param ? "Double" : "Float"); });

TEST (Vst3MidiGate, NoteOpensTheGateAtTheEventsSample)
{
    HostedGate gate;
    ASSERT_NE (gate.instance, nullptr);
    gate.set ("mode", 1.0f); // "MIDI Gate"
    gate.apply();

    // Inside the second block, at its sample 100; released at 3000.
    const auto g = gate.play<float> (4096, { { 612, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                                            { 3000, juce::MidiMessage::noteOff (1, 60) } });
    for (int i = 0; i <= 612; ++i)
        ASSERT_EQ (g[(size_t) i], 0.0f) << i;
    for (int m = 1; m < 48; ++m)
        ASSERT_NEAR (g[(size_t) (612 + m)], m * attackStep, 1.0e-6) << m;
    EXPECT_EQ (g[660], 1.0f);
    EXPECT_EQ (g[3000], 1.0f);
    EXPECT_NEAR (g[3001], 1.0 - decayStep, 1.0e-6);
    EXPECT_EQ (g[3481], 0.0f);
}

TEST (Vst3MidiRun, NoteStartsThePatternAtTheNextTick)
{
    HostedGate gate;
    ASSERT_NE (gate.instance, nullptr);
    gate.set ("mode", 0.5f); // "MIDI Run"
    gate.setSteps ({ { 0, 2 } }); // step 1 "Full", the rest "Off"
    gate.apply();

    const auto g = gate.play<float> (9216, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } });

    // Tick 0 was already the last tick: the pattern's first tick is taken at tick 1 (1500),
    // its four open ticks run to tick 5 (7500), where the first closed one begins.
    for (int i = 0; i <= 1500; ++i)
        ASSERT_EQ (g[(size_t) i], 0.0f) << i;
    EXPECT_NEAR (g[1501], attackStep, 1.0e-6);
    for (int i = 1548; i <= 7500; ++i)
        ASSERT_NEAR (g[(size_t) i], 1.0f, 1.0e-6f) << i;
    EXPECT_NEAR (g[7501], 1.0 - decayStep, 1.0e-6);
    EXPECT_EQ (g[7981], 0.0f);
}
