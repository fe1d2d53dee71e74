// sequencerBench: the gate's processBlock in each mode, for float and double samples and
// three block sizes, stereo at 48 kHz, and in the same run a floor: one in-place multiply
// of the same buffer (juce::FloatVectorOperations::multiply). The summary at the end gives
// every figure in ns per stereo frame and as a ratio to the floor of its sample type and size.
#include "BenchSupport.h"
#include "QuoravelGateAudioProcessor.h"
#include "TestPlayHead.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
const int blockSizes[] = { 64, 512, 4096 };

void setPlain (juce::RangedAudioParameter& param, float value)
{
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

template <typename Sample>
void fillNoise (juce::AudioBuffer<Sample>& buffer)
{
    std::mt19937 random (3);
    std::uniform_real_distribution<double> noise (-0.5, 0.5);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, (Sample) noise (random));
}

// The demo's syncopated pattern (Full, Off, Half, Ratchet, repeated), 1 ms attack, 10 ms
// decay, fully wet, 120 bpm on a running timeline.
template <typename Sample>
void processBlockBench (benchmark::State& state, int mode)
{
    const auto numSamples = (int) state.range (0);

    QuoravelGateAudioProcessor processor;
    qgtest::TestPlayHead head;
    processor.setPlayHead (&head);
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                     : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, numSamples);
    processor.prepareToPlay (sampleRate, numSamples);

    const int steps[] = { 2, 0, 1, 3 };
    for (size_t k = 0; k < 16; ++k)
        setPlain (*processor.patternStepParams[k], (float) steps[k % 4]);
    setPlain (*processor.modeParam, (float) mode);

    juce::AudioBuffer<Sample> buffer (2, numSamples);
    fillNoise (buffer);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    // MIDI Run: one note holds the pattern running. MIDI Gate: a note every 6000 samples,
    // held for 3000.
    if (mode == 1)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    for (auto _ : state)
    {
        if (mode == 2)
        {
            const auto start = head.timeInSamples;
            for (auto at = (start + 5999) / 6000 * 6000; at < start + numSamples; at += 6000)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), (int) (at - start));
            for (auto at = (start + 2999) / 6000 * 6000 + 3000; at < start + numSamples; at += 6000)
                if (at >= start)
                    midi.addEvent (juce::MidiMessage::noteOff (1, 60), (int) (at - start));
        }

        processor.processBlock (buffer, midi);
        benchmark::ClobberMemory();
        head.timeInSamples += numSamples;
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}

template <typename Sample>
void floorBench (benchmark::State& state)
{
    const auto numSamples = (int) state.range (0);
    juce::AudioBuffer<Sample> buffer (2, numSamples);
    fillNoise (buffer);
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (c), (Sample) 0.999, numSamples);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}

// Prints the usual table, then every figure per stereo frame and as a ratio to its floor.
class SummaryReporter : public qgbench::FigureReporter
{
public:
    void printSummary() const
    {
        std::printf ("\n%-10s %-7s %6s %14s %10s\n", "mode", "type", "block", "ns/frame", "x floor");
        for (const char* mode : { "FreeRun", "MidiRun", "MidiGate" })
            for (const char* type : { "float", "double" })
                for (const auto size : blockSizes)
                {
                    const auto suffix = std::string ("/") + type + "/" + std::to_string (size);
                    const auto found = nsPerRun.find (mode + suffix);
                    const auto floor = nsPerRun.find ("Floor" + suffix);
                    if (found == nsPerRun.end() || floor == nsPerRun.end())
                        continue;
                    std::printf ("%-10s %-7s %6d %14.3f %10.1f\n", mode, type, size, found->second / size,
                                 found->second / floor->second);
                }
        for (const char* type : { "float", "double" })
            for (const auto size : blockSizes)
            {
                const auto floor = nsPerRun.find (std::string ("Floor/") + type + "/" + std::to_string (size));
                if (floor != nsPerRun.end())
                    std::printf ("%-10s %-7s %6d %14.3f %10.1f\n", "Floor", type, size, floor->second / size, 1.0);
            }
    }

};

template <typename Function>
void add (const std::string& name, Function function)
{
    auto* bench = benchmark::RegisterBenchmark (name.c_str(), function);
    for (const auto size : blockSizes)
        bench->Arg (size);
    bench->Unit (benchmark::kNanosecond);
}
} // namespace

int main (int argc, char** argv)
{
    const qgbench::PrivateHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const std::pair<const char*, int> modes[] = { { "FreeRun", 0 }, { "MidiRun", 1 }, { "MidiGate", 2 } };

    for (const auto& [name, mode] : modes)
    {
        const auto m = mode;
        add (std::string (name) + "/float", [m] (benchmark::State& s) { processBlockBench<float> (s, m); });
        add (std::string (name) + "/double", [m] (benchmark::State& s) { processBlockBench<double> (s, m); });
    }
    add ("Floor/float", [] (benchmark::State& s) { floorBench<float> (s); });
    add ("Floor/double", [] (benchmark::State& s) { floorBench<double> (s); });

    SummaryReporter reporter;
    const int result = qgbench::runBenchmarks (argc, argv, reporter);
    if (result == 0)
        reporter.printSummary();
    return result;
}
