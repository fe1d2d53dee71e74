/*
 * Finds the built bundle, hosts it through JUCE's VST3 format and gives the tests shortcuts to its
 * parameters and state. An instance starts from a scan: describeVst3 yields the description that
 * createVst3Instance instantiates and prepares, so a failed scan ends as a null instance.
 * Parameters are found by their position in parameterIds, and state passes through the host's XML
 * wrapper in both directions.
 */
#include "HostedPlugin.h"

namespace qgtest
{
juce::String vst3LoadPath()
{
    // The environment overrides the path compiled in; a variable set to an empty text counts as
    // unset.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QG_VST3_PATH", {});
    return fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (QG_VST3_LOAD_PATH);
}

juce::File vst3Bundle()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QG_VST3_BUNDLE", {});
    return juce::File (fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (QG_VST3_BUNDLE));
}

std::unique_ptr<juce::PluginDescription> describeVst3()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, vst3LoadPath());

    // Anything but exactly one description, including none at all, gives null instead of an
    // arbitrary pick.
    if (found.size() != 1)
        return {};

    return std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> createVst3Instance (double sampleRate, int blockSize)
{
    const auto description = describeVst3();

    if (description == nullptr)
        return {};

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*description, sampleRate, blockSize, error);

    if (instance != nullptr)
    {
        // The buses are enabled before prepareToPlay, because the layout must be settled when the
        // instance is prepared.
        instance->enableAllBuses();
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }

    return instance;
}

juce::StringArray parameterIds()
{
    juce::StringArray ids;
    for (int i = 0; i < 16; ++i)
        ids.add ("pattern" + juce::String (i));
    ids.addArray ({ "patternLength", "mode", "reset", "attack", "decay", "mix_amount" });
    return ids;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& id)
{
    // The host sees the parameters by index, in the plug-in's creation order.
    const auto index = parameterIds().indexOf (id);
    // "mix_amount" is at index 21, after sixteen steps and five others; an unknown id gives -1 and
    // so null.
    return index >= 0 ? instance.getParameters()[index] : nullptr;
}
} // namespace qgtest

namespace qgtest
{
void deliverParameterChanges (juce::AudioPluginInstance& instance)
{
    // The framework hands parameter changes to a VST3 component with the next block.
    juce::AudioBuffer<float> silence (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), 32);
    silence.clear();
    juce::MidiBuffer midi;
    instance.processBlock (silence, midi);
}
juce::MemoryBlock hostStateHolding (const juce::MemoryBlock& componentState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    juce::MemoryBlock componentState;
    // Data that is not readable XML, or has no "IComponent" child, leaves the returned block
    // empty.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());
    return componentState;
}
} // namespace qgtest
