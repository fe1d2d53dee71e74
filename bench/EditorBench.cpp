// editorBench: the plug-in window's drawing costs, painted into an image as the window system
// would ask for them.
//  - construction plus first paint at scale 1.0 with an empty image cache (every piece of
//    artwork resized once for its drawn size), destruction not counted;
//  - a full repaint with a warm cache;
//  - one second of idle display timers: 25 ticks of the pattern bar, the meters and the
//    MIDI light, each repainting its own area (background behind it included). The figure
//    is the share of one core those repaints take.
//  - one second of the message loop with the window embedded in a host's window, as a host
//    runs it, shown and hidden by the host (the host unmaps its window, ours stays attached):
//    every timer, tooltip and repaint the framework runs. The figure is the process's CPU
//    time in that second as a share of one core.
#include "BenchSupport.h"
#include "NativeHostWindow.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its message loop: dispatches what is pending, or waits for it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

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
double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1.0e-9 * static_cast<double> (t.tv_nsec);
}

// The window embedded in a host's window, as a host's plug-in window holds it.
struct Hosted
{
    explicit Hosted (juce::Component& w) : window (w)
    {
        window.addToDesktop (0, host.handle());
        window.setVisible (true);
        settle();
    }

    ~Hosted() { window.removeFromDesktop(); }

    // Lets the window be mapped and painted once.
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (300); }

    juce::Component& window;
    qgtest::NativeHostWindow host { window.getWidth(), window.getHeight() };
};

enum class Content { editor, emptyWindow };

void idleMessageLoopPerSecond (benchmark::State& state, Content content, bool hiddenByHost)
{
    auto processor = makeProcessor();
    std::unique_ptr<juce::Component> window;

    if (content == Content::editor)
        window = std::make_unique<QuoravelGateAudioProcessorEditor> (*processor, processor->apvts);
    else
        window = std::make_unique<juce::Component>();

    window->setSize (919, 493);
    Hosted hosted (*window);

    if (hiddenByHost)
    {
        hosted.host.setShown (false);
        Hosted::settle();
    }

    double busySeconds = 0.0;

    for (auto _ : state)
    {
        // Blocking until something is due, as a host's loop does (runDispatchLoopUntil would
        // wake every millisecond).
        const auto start = processCpuSeconds();
        const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0;
        juce::Timer::callAfterDelay (1000, [] {});

        while (juce::Time::getMillisecondCounterHiRes() < end)
            juce::dispatchNextMessageOnSystemQueue (false);

        busySeconds += processCpuSeconds() - start;
    }

    state.counters["core_percent"] = benchmark::Counter (100.0 * busySeconds, benchmark::Counter::kAvgIterations);
}

void idleWindowShownPerSecond (benchmark::State& state) { idleMessageLoopPerSecond (state, Content::editor, false); }
void idleWindowHiddenByHostPerSecond (benchmark::State& state) { idleMessageLoopPerSecond (state, Content::editor, true); }
// The framework's own cost of any window of ours, with nothing in it: the floor of the two above.
void idleEmptyWindowShownPerSecond (benchmark::State& state) { idleMessageLoopPerSecond (state, Content::emptyWindow, false); }
void idleEmptyWindowHiddenByHostPerSecond (benchmark::State& state) { idleMessageLoopPerSecond (state, Content::emptyWindow, true); }
} // namespace

BENCHMARK (editorConstructionAndFirstPaintCold)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (editorWarmRepaint)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (idleDisplayTimersPerSecond)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (idleWindowShownPerSecond)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (idleWindowHiddenByHostPerSecond)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (idleEmptyWindowShownPerSecond)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (idleEmptyWindowHiddenByHostPerSecond)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);

int main (int argc, char** argv)
{
    qgbench::PrivateHome home;
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::ConsoleReporter reporter;
    return qgbench::runBenchmarks (argc, argv, reporter);
}
