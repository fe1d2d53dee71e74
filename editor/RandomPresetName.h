#pragma once

#include <juce_core/juce_core.h>

#include <set>

// The words a made-up preset name is built from: lower-case words, one a line.
namespace PresetNameWords
{
extern const char* const adjectiveList;
extern const char* const countableNounList;
extern const char* const uncountableNounList;

// "-ing" adjectives that read wrong as "-ed" and are kept as they are.
extern const std::set<juce::String> keptIngAdjectives;
} // namespace PresetNameWords

// The random numbers a name is made of, drawn in this order: adjective index, the "-ed"
// draw, the countable draw, noun index, and (countable nouns only) the plural draw.
class PresetNameDraws
{
public:
    virtual ~PresetNameDraws() = default;
    virtual int nextInt (int bound) = 0; // 0 <= result < bound
    virtual float nextFloat() = 0;       // 0 <= result < 1
};

// A name such as "Amused Pianos", "Gleaming Kite" or "Red-eyed Honey".
juce::String makeRandomPresetName (PresetNameDraws& draws);
juce::String makeRandomPresetName (juce::Random& random);

// The same from a randomly seeded generator: what "Save preset..." proposes.
juce::String makeRandomPresetName();
