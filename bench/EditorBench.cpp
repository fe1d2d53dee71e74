// editorBench: the plug-in window's drawing costs, painted into an image as the window system
// would ask for them.
//  - construction plus first paint at scale 1.0 with an empty image cache (every piece of
//    artwork resized once for its drawn size), destruction not counted;
//  - a full repaint with a warm cache;
//  - one second of idle display timers: 25 ticks of the pattern bar, the meters and the
//    MIDI light, each repainting its own area (background behind it included). The figure
//    is the share of one core those repaints take.
#include "BenchSupport.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <juce_events/juce_events.h>

namespace
{
void paintWhole (juce::Component& editor, juce::Image& target)
{
    juce::Graphics g (target);
    editor.paintEntireComponent (g, true);
}

// What a repaint() of child asks of the window: its area of the editor, painted through.
void paintArea (juce::Component& editor, juce::Component& child, juce::Image& target)
{
    juce::Graphics g (target);
    g.reduceClipRegion (child.getBoundsInParent());
    editor.paintEntireComponent (g, true);
}

std::unique_ptr<QuoravelGateAudioProcessor> makeProcessor()
{
    auto processor = std::make_unique<QuoravelGateAudioProcessor>();
    processor->uiScale = 1.0f;
    return processor;
}

void editorConstructionAndFirstPaintCold (benchmark::State& state)
{
    auto processor = makeProcessor();
    juce::Image target (juce::Image::ARGB, 919, 493, true);

    for (auto _ : state)
    {
        // The editor holds the process-wide cache; with no other holder each editor starts empty.
        auto editor = std::make_unique<QuoravelGateAudioProcessorEditor> (*processor, processor->apvts);
        paintWhole (*editor, target);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

void editorWarmRepaint (benchmark::State& state)
{
    auto processor = makeProcessor();
    QuoravelGateAudioProcessorEditor editor (*processor, processor->apvts);
    juce::Image target (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    paintWhole (editor, target);

    for (auto _ : state)
        paintWhole (editor, target);
}

void idleDisplayTimersPerSecond (benchmark::State& state)
{
    auto processor = makeProcessor();
    QuoravelGateAudioProcessorEditor editor (*processor, processor->apvts);
    editor.patternLengthBar->stopTimer();
    editor.levelMeters->stopTimer();
    editor.midiLight->stopTimer();
    juce::Image target (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    paintWhole (editor, target);

    constexpr int ticksPerSecond = 1000 / PatternLength::timerIntervalMs;

    double busySeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < ticksPerSecond; ++tick)
        {
            editor.patternLengthBar->timerCallback();
            paintArea (editor, *editor.patternLengthBar, target);
            editor.levelMeters->timerCallback();
            paintArea (editor, *editor.levelMeters, target);
            editor.midiLight->timerCallback();
            paintArea (editor, *editor.midiLight, target);
        }
        busySeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    // Each iteration is one second of idling: its seconds of work as a percentage of one core.
    state.counters["core_percent"] = benchmark::Counter (100.0 * busySeconds, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK (editorConstructionAndFirstPaintCold)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (editorWarmRepaint)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (idleDisplayTimersPerSecond)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    qgbench::PrivateHome home;
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::ConsoleReporter reporter;
    return qgbench::runBenchmarks (argc, argv, reporter);
}
