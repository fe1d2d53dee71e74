#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qgtest
{
// Path a host is given for the built bundle (on Windows the inner DLL).
juce::String vst3LoadPath();

// The bundle folder itself.
juce::File vst3Bundle();

// The plug-in's description as the framework's VST3 scanner reports it.
std::unique_ptr<juce::PluginDescription> describeVst3();

// A new instance of the built plug-in, created the way a DAW creates it.
std::unique_ptr<juce::AudioPluginInstance> createVst3Instance (double sampleRate = 48000.0, int blockSize = 512);

// The plug-in's 22 parameter ids in creation order.
juce::StringArray parameterIds();

// The hosted parameter with this id.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& id);

// The framework's VST3 host keeps the component's own state base64-encoded in a child
// "IComponent" of its "VST3PluginState" document: a host state holding componentState,
// and the component state inside the instance's host state.
juce::MemoryBlock hostStateHolding (const juce::MemoryBlock& componentState);
juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance);

// Processes one short silent block so pending parameter changes reach the plug-in.
void deliverParameterChanges (juce::AudioPluginInstance& instance);
} // namespace qgtest
