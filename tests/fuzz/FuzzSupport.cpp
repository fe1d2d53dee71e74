/*
 * Starts the framework once, supplies a fixed state block and checks that a processor holds values
 * that are in range and survive a save. initialise() has to run before the other two functions,
 * since both build processors. checkValidState() first tests each parameter, then loads the saved
 * state into a second processor and compares the two. A failed check ends the process through
 * fail(), so a broken state cannot go unnoticed.
 */
#include "FuzzSupport.h"
#include "TestEnvironment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qgfuzz
{
namespace
{
// Aborts rather than returning, so the run stops at the input that caused the fault. An index of
// -1 means that no parameter is concerned.
[[noreturn]] void fail (const char* what, int index)
{
    std::fprintf (stderr, "invalid state after input: %s (parameter %d)\n", what, index);
    std::abort();
}

// Normalised values in parameter order, so the lists of two processors can be compared by index.
std::vector<float> valuesOf (QuoravelGateAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}
} // namespace

void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    qgtest::useFreshHome();
    // Setting this function makes the framework regard the process as a standalone application,
    // although no application object is created.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    // Never shut down: the processors below live until the process ends, and the framework's
    // shutdown in exit handlers would run while they still exist.
    static const auto* gui = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (gui);
}

const juce::MemoryBlock& baselineState()
{
    // Built on the first call and kept, so later calls return the same bytes.
    static const juce::MemoryBlock block = [] {
        QuoravelGateAudioProcessor p;
        for (size_t i = 0; i < p.patternStepParams.size(); ++i)
            *p.patternStepParams[i] = static_cast<int> (i % 4);
        *p.patternLengthParam = 9;
        *p.modeParam = 1;
        *p.attackParam = 20.0f;
        *p.mixAmountParam = 60.0f;
        p.uiScale = 0.5f;
        juce::MemoryBlock b;
        p.getStateInformation (b);
        return b;
    }();
    return block;
}

void checkValidState (QuoravelGateAudioProcessor& processor)
{
    const auto& params = processor.getParameters();

    for (int i = 0; i < params.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        if (ranged == nullptr)
            fail ("not a ranged parameter", i);

        const auto normalised = ranged->getValue();
        // Written as a negated range test so that NaN, for which both comparisons are false, fails
        // too. The check of the plain value below works the same way.
        if (! (normalised >= 0.0f && normalised <= 1.0f))
            fail ("normalised value outside 0..1", i);

        const auto& range = ranged->getNormalisableRange();
        const auto value = ranged->convertFrom0to1 (normalised);
        if (! (value >= range.start && value <= range.end))
            fail ("value outside its range", i);

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
            if (choice->getIndex() < 0 || choice->getIndex() >= choice->choices.size())
                fail ("choice index outside the choices", i);

        // The end of an integer parameter's range is itself a legal value, unlike the size of the
        // choices above.
        if (auto* integer = dynamic_cast<juce::AudioParameterInt*> (ranged))
            if (integer->get() < integer->getRange().getStart() || integer->get() > integer->getRange().getEnd())
                fail ("integer outside its range", i);
    }

    // One mirror serves all calls and is never deleted. It keeps the values of the previous call,
    // so whatever a load leaves untouched can show up as a difference.
    static auto& mirror = *new QuoravelGateAudioProcessor();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    mirror.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto expected = valuesOf (processor);
    const auto restored = valuesOf (mirror);
    // Compared exactly, with no tolerance: saving and loading must not shift a value even
    // slightly.
    for (size_t i = 0; i < expected.size(); ++i)
        if (restored[i] != expected[i])
            fail ("saved block restores to another value", static_cast<int> (i));

    const auto scale = processor.uiScale.load();
    const auto restoredScale = mirror.uiScale.load();
    // NaN never equals itself, so two NaN scales are accepted explicitly; NaN on one side only is
    // a failure.
    if (! (restoredScale == scale || (std::isnan (scale) && std::isnan (restoredScale))))
        fail ("saved block restores to another scale", -1);
}
} // namespace qgfuzz
