#include "../engine/QuoravelGateAudioProcessor.h"

// The framework's wrappers create the processor through this function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuoravelGateAudioProcessor();
}
