#pragma once

#include "QuoravelGateAudioProcessor.h"
#include "TestEnvironment.h"
#include "XmlDocumentCases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace statetest
{
// A test in a fresh private home folder, removed afterwards.
class FreshHome : public ::testing::Test
{
protected:
    void SetUp() override { home = qgtest::useFreshHome(); }
    void TearDown() override { home.deleteRecursively(); }

    juce::File home;
};

// Every parameter's value in its own units, in creation order.
inline std::vector<float> valuesOf (QuoravelGateAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            values.push_back (ranged->convertFrom0to1 (ranged->getValue()));
    return values;
}

inline juce::MemoryBlock saveState (QuoravelGateAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void restore (QuoravelGateAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// The XML text inside a saved block (without the final zero byte).
inline juce::String textOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize()) - 9);
}

// A binary XML block holding the text; storedLength replaces the true length when given.
inline juce::MemoryBlock binaryBlock (const juce::String& text, std::int64_t storedLength = -1)
{
    const auto bytes = qgtest::binaryStateBytes (text.toStdString(), storedLength);
    return { bytes.data(), bytes.size() };
}

// Moves every parameter away from its default, so "kept" and "reset" can be told apart.
inline void setNonDefaults (QuoravelGateAudioProcessor& p)
{
    for (size_t i = 0; i < p.patternStepParams.size(); ++i)
        *p.patternStepParams[i] = static_cast<int> ((i * 3 + 2) % 4);
    *p.patternLengthParam = 7;
    *p.modeParam = 1;
    *p.resetParam = true;
    *p.attackParam = 12.3f;
    *p.decayParam = 45.6f;
    *p.mixAmountParam = 37.0f;
}
} // namespace statetest
