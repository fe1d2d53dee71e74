#pragma once

#include "QuoravelGateAudioProcessor.h"

namespace qgfuzz
{
// Framework start-up and a private HOME, once per fuzzing process.
void initialise();

// The state every input starts from: a saved block of a processor moved off its defaults.
const juce::MemoryBlock& baselineState();

// Aborts unless every parameter is inside its range and the processor's saved block
// restores, in another processor, to the same values and scale.
void checkValidState (QuoravelGateAudioProcessor& processor);
} // namespace qgfuzz
