// valueTextBench: reading a typed mix text, as a host's text_to_value does: the shown text,
// and texts of 64 KiB and 1 MiB without a number (the longest walk). Only the first
// maxTypedTextBytes bytes are read, so the long texts cost about what a text of that many bytes costs.
#include "ValueTexts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void mixText (benchmark::State& state, const juce::String& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (mixTextToValue (text));
}

void shownText (benchmark::State& state)
{
    mixText (state, "63% Dry / 37% Wet");
}

void lettersOnly (benchmark::State& state)
{
    mixText (state, juce::String (std::string ((size_t) state.range (0), 'x')));
}
} // namespace

BENCHMARK (shownText);
BENCHMARK (lettersOnly)->Arg (64 << 10)->Arg (1 << 20);

BENCHMARK_MAIN();
