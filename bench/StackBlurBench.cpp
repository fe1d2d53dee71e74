// stackBlurBench: the modal overlay's two blurs. The background picture: a half-size window
// snapshot of 459 x 246 ARGB at the deepest fade radius, 40 (target 3 ms). The drop shadow:
// the 400 x 250 about panel's 460 x 310 shadow image at radius 9 (target 2 ms). Each
// iteration blurs a fresh copy, as the overlay does, and the copy is timed too; copyOnly is
// that copy alone.
#include "StackBlur.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <random>

namespace
{
juce::Image noiseImage (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, false);
    std::mt19937 random (7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random() | 0xff000000u));
    return image;
}

// The shadow as the overlay draws it: a black rounded panel 30 px inside a clear image.
juce::Image shadowImage (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (30.0f, 30.0f, (float) w - 60.0f, (float) h - 60.0f, 3.0f);
    return image;
}

void blur (benchmark::State& state, const juce::Image& source, int radius)
{
    for (auto _ : state)
    {
        auto copy = source.createCopy();
        ktw::UIKit::stackBlur (copy, radius);
        benchmark::DoNotOptimize (copy.getPixelData());
    }
}

void snapshotRadius40 (benchmark::State& state) { blur (state, noiseImage (459, 246), 40); }
void shadowRadius9 (benchmark::State& state) { blur (state, shadowImage (460, 310), 9); }
void snapshotRadius1 (benchmark::State& state) { blur (state, noiseImage (459, 246), 1); }
} // namespace

BENCHMARK (snapshotRadius40)->Unit (benchmark::kMillisecond);
BENCHMARK (shadowRadius9)->Unit (benchmark::kMillisecond);
BENCHMARK (snapshotRadius1)->Unit (benchmark::kMillisecond);
void copyOnly (benchmark::State& state)
{
    auto source = noiseImage (459, 246);
    for (auto _ : state)
    {
        auto copy = source.createCopy();
        benchmark::DoNotOptimize (copy.getPixelData());
    }
}
BENCHMARK (copyOnly)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
