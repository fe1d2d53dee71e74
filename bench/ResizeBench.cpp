// resizeBench: the widget kit's image resizer on the artwork at the sizes the window draws
// it, and all the resizes of a window's first paint at scale 1.0 together. The summary at
// the end gives ms per run and ns per output pixel.
#include "BenchSupport.h"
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
    int frameHeight = 0; // a filmstrip's first frame of this height, or 0 for the whole image
};

// The artwork at the sizes the window draws it: the background at the three scales, the
// knobs (at 1.0 the mode knob is 385 wide, attack and decay 175, mix 80), the metal knob of
// the widget factory at half its design, the knobs' turning parts and mark lamps, the other
// lamps and the other controls at scale 1.0.
const Resize resizes[] = {
    { "background/919x493", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 919, 493 },
    { "background/612x328", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 612, 328 },
    { "background/459x246", BinaryData::editorBackgroundImage, BinaryData::editorBackgroundImageSize, 459, 246 },
    { "bigKnob/385", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 385, 385 },
    { "bigKnob/256", BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize, 256, 256 },
    { "smallKnob/175", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 175, 175 },
    { "smallKnob/80", BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize, 80, 80 },
    { "metalKnob/185", BinaryData::metalKnobBackgroundImage, BinaryData::metalKnobBackgroundImageSize, 185, 185 },
    { "smallKnobIndicator/175", BinaryData::smallKnobIndicatorImage, BinaryData::smallKnobIndicatorImageSize, 175, 175 },
    { "smallKnobIndicator/80", BinaryData::smallKnobIndicatorImage, BinaryData::smallKnobIndicatorImageSize, 80, 80 },
    { "bigKnobMarker/194", BinaryData::bigKnobMarkerImage, BinaryData::bigKnobMarkerImageSize, 194, 194 },
    { "lamp/18", BinaryData::lampOnImage, BinaryData::lampOnImageSize, 18, 18 },
    { "lamp/39", BinaryData::lampOnImage, BinaryData::lampOnImageSize, 39, 39 },
    { "lamp/40", BinaryData::lampOnImage, BinaryData::lampOnImageSize, 40, 40 },
    { "lamp/50", BinaryData::lampOnImage, BinaryData::lampOnImageSize, 50, 50 },
    { "stepFrame/49x78", BinaryData::stepFilmstripImage, BinaryData::stepFilmstripImageSize, 49, 78, 76 },
    { "meterFrame/322x23", BinaryData::meterFilmstripImage, BinaryData::meterFilmstripImageSize, 322, 23, 34 },
    { "switchHandle/40", BinaryData::switchHandleImage, BinaryData::switchHandleImageSize, 40, 40 },
    { "switchTrackEnd/16x40", BinaryData::horizontalTrackStartImage, BinaryData::horizontalTrackStartImageSize, 16, 40 },
    { "switchTrackMiddle/35x40", BinaryData::horizontalTrackMiddleImage, BinaryData::horizontalTrackMiddleImageSize, 35, 40 },
    { "pushButton/35", BinaryData::pushButtonUpImage, BinaryData::pushButtonUpImageSize, 35, 35 },
};

// What the window's first paint at scale 1.0 resizes, each cache entry once: the
// background, one entry per knob background size, the small knobs' indicator at 175 and 80,
// the mode knob's marker, the knob marks' lamps (lit and unlit at 39, shared by the mode,
// attack and decay knobs; the mix knob's one lamp at 18), a step button frame and a meter
// frame, two lamps of the length bar and two of the MIDI light, the reset switch's handle
// and its track's two ends and middle, and the clear button.
const std::pair<const char*, int> coldWindow[] = {
    { "background/919x493", 1 },     { "bigKnob/385", 1 },           { "smallKnob/175", 1 },
    { "smallKnob/80", 1 },           { "smallKnobIndicator/175", 1 }, { "smallKnobIndicator/80", 1 },
    { "bigKnobMarker/194", 1 },      { "lamp/39", 2 },               { "lamp/18", 1 },
    { "stepFrame/49x78", 1 },        { "meterFrame/322x23", 1 },     { "lamp/40", 2 },
    { "lamp/50", 2 },                { "switchHandle/40", 1 },       { "switchTrackEnd/16x40", 2 },
    { "switchTrackMiddle/35x40", 1 }, { "pushButton/35", 1 },
};

juce::Image decode (const Resize& r)
{
    auto image = juce::ImageFileFormat::loadFrom (r.png, (size_t) r.pngSize);
    if (r.frameHeight > 0)
        image = image.getClippedImage ({ 0, 0, image.getWidth(), r.frameHeight });
    return image;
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
    for (auto& r : resizes)
        benchmark::RegisterBenchmark ((std::string ("Resize/") + r.name).c_str(),
                                      [&r] (benchmark::State& s) { resizeBench (s, r); })
            ->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("ColdWindowResizes", coldWindowResizesBench)->Unit (benchmark::kMillisecond);

    SummaryReporter reporter;
    const int result = qgbench::runBenchmarks (argc, argv, reporter);
    if (result == 0)
        reporter.printSummary();
    return result;
}
