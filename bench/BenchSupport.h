#pragma once

// What the benchmark programs share: a private home folder, a reporter that keeps each
// benchmark's figure (the median when repetitions are asked for), and the run itself.

#include <juce_core/juce_core.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qgbench
{
// The processor reads and creates per-user folders: while this lives, HOME is a fresh
// temporary folder, deleted afterwards.
class PrivateHome
{
public:
    PrivateHome()
    {
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }
    ~PrivateHome() { home.deleteRecursively(); }

private:
    const juce::File home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("qg-bench-home-", "");
};

// Prints the usual table and keeps, per benchmark in the order first reported, its real
// time in ns: the median of the repetitions when there are any, otherwise its one run.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            const auto name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0 && haveMedian.count (name) == 0;
            if (! median && ! single)
                continue;
            if (median)
                haveMedian.insert (name);
            if (nsPerRun.count (name) == 0)
                order.push_back (name);
            nsPerRun[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier (run.time_unit) * 1.0e9;
        }
    }

    std::map<std::string, double> nsPerRun;
    std::vector<std::string> order;

private:
    std::set<std::string> haveMedian;
};

// Runs the registered benchmarks with the command line's options; 1 for unknown options.
inline int runBenchmarks (int& argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    benchmark::Initialize (&argc, argv);
    const bool unknown = benchmark::ReportUnrecognizedArguments (argc, argv);
    if (! unknown)
        benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return unknown ? 1 : 0;
}
} // namespace qgbench
