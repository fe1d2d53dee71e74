// resizeBench: the widget kit's image resizer on the artwork at the sizes the window draws
// it, all the resizes of a cold window at scale 1.0 together, and the window's whole first
// paint at scale 1.0 (every resize plus the drawing) against a repaint from a filled cache.
// The summary at the end gives ms per run and ns per output pixel.
#include "BenchSupport.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "ResizeImageHighQuality.h"

#include "BinaryData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace
{
struct Resize
{
    const char* name;
    const char* png;
    int pngSize;
    int width, height;
};

// At scale 1.0 the window draws its background one to one, the mode knob 385 wide, attack
// and decay 175, mix 80, the lamps of the length bar 40 and the MIDI light 50; the metal
// knob is the factory's (drawn here at half its design).
const Resize resizes[] = {
    { "background/919x493", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 919, 493 },
    { "background/612x328", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 612, 328 },
    { "background/459x246", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 459, 246 },
    { "bigKnob/385", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 385, 385 },
    { "bigKnob/256", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 256, 256 },
    { "smallKnob/175", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 175, 175 },
    { "smallKnob/80", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 80, 80 },
    { "metalKnob/185", BinaryData::metalKnobBackgroundImage, BinaryData::metalKnobBackgroundImageSize, 185, 185 },
    { "lamp/40", BinaryData::lampOnImage, BinaryData::lampOnImageSize, 40, 40 },
    { "lamp/50", BinaryData::lampOnImage, BinaryData::lampOnImageSize, 50, 50 },
};

// The resizes of a cold window at scale 1.0: the background, one per knob background size,
// the metal knob, and the five lamp images of the length bar and the MIDI light.
const std::pair<const char*, int> coldWindow[] = {
    { "background/919x493", 1 }, { "bigKnob/385", 1 }, { "smallKnob/175", 1 }, { "smallKnob/80", 1 },
    { "metalKnob/185", 1 },      { "lamp/40", 3 },     { "lamp/50", 2 },
};

juce::Image decode (const Resize& r)
{
    return juce::ImageFileFormat::loadFrom (r.png, (size_t) r.pngSize);
}

const Resize& find (const std::string& name)
{
    for (auto& r : resizes)
        if (name == r.name)
            return r;
    std::abort();
}

std::map<std::string, double> outputPixels;

void resizeBench (benchmark::State& state, const Resize& r)
{
    const auto source = decode (r);
    for (auto _ : state)
        benchmark::DoNotOptimize (ktw::UIKit::resizeImageHighQuality (source, r.width, r.height));
    outputPixels[std::string ("Resize/") + r.name] = (double) r.width * r.height;
}

void coldWindowResizesBench (benchmark::State& state)
{
    std::vector<std::pair<juce::Image, const Resize*>> work;
    double pixels = 0;
    for (auto& [name, count] : coldWindow)
        for (int i = 0; i < count; ++i)
        {
            auto& r = find (name);
            work.emplace_back (decode (r), &r);
            pixels += (double) r.width * r.height;
        }
    for (auto _ : state)
        for (auto& [source, r] : work)
            benchmark::DoNotOptimize (ktw::UIKit::resizeImageHighQuality (source, r->width, r->height));
    outputPixels["ColdWindowResizes"] = pixels;
}

std::unique_ptr<QuoravelGateAudioProcessor> processor;

// The window at scale 1.0 painted into an image: with a new cache (every resize happens
// here) or painted once before (only drawing).
void windowPaintBench (benchmark::State& state, bool cold)
{
    processor->uiScale = 1.0f;
    std::unique_ptr<QuoravelGateAudioProcessorEditor> editor;
    auto open = [&] { editor = std::make_unique<QuoravelGateAudioProcessorEditor> (*processor, processor->apvts); };
    if (! cold)
    {
        open();
        editor->createComponentSnapshot (editor->getLocalBounds());
    }
    for (auto _ : state)
    {
        if (cold)
        {
            state.PauseTiming();
            editor.reset(); // the last holder takes the cache with it
            open();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize (editor->createComponentSnapshot (editor->getLocalBounds()));
    }
    editor.reset();
    outputPixels[cold ? "WindowFirstPaint" : "WindowRepaint"] = 919.0 * 493.0;
}

// Prints the usual table, then each figure in ms and in ns per output pixel.
class SummaryReporter : public qgbench::FigureReporter
{
public:
    void printSummary() const
    {
        std::printf ("\n%-32s %10s %12s\n", "benchmark", "ms", "ns/out px");
        for (auto& name : order)
        {
            const auto px = outputPixels.find (name);
            const double ns = nsPerRun.at (name);
            std::printf ("%-32s %10.3f %12.2f\n", name.c_str(), ns / 1.0e6,
                         px == outputPixels.end() ? 0.0 : ns / px->second);
        }
    }
};
} // namespace

int main (int argc, char** argv)
{
    const qgbench::PrivateHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    processor = std::make_unique<QuoravelGateAudioProcessor>();

    for (auto& r : resizes)
        benchmark::RegisterBenchmark ((std::string ("Resize/") + r.name).c_str(),
                                      [&r] (benchmark::State& s) { resizeBench (s, r); })
            ->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("ColdWindowResizes", coldWindowResizesBench)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("WindowFirstPaint", [] (benchmark::State& s) { windowPaintBench (s, true); })
        ->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("WindowRepaint", [] (benchmark::State& s) { windowPaintBench (s, false); })
        ->Unit (benchmark::kMillisecond);

    SummaryReporter reporter;
    const int result = qgbench::runBenchmarks (argc, argv, reporter);
    if (result == 0)
        reporter.printSummary();
    processor.reset();
    return result;
}
