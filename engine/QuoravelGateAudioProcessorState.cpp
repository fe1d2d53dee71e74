#include "QuoravelGateAudioProcessor.h"

#include <cstring>

namespace
{
const juce::Identifier guiSizeId ("gui_size");
}

void QuoravelGateAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = apvts.copyState().createXml();

    if (xml == nullptr)
        return;

    xml->setAttribute (guiSizeId, static_cast<double> (uiScale.load (std::memory_order_relaxed)));
    copyXmlToBinary (*xml, destData);
}

void QuoravelGateAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    if (auto xml = getXmlFromBinary (data, sizeInBytes))
    {
        auto scale = xml->hasAttribute (guiSizeId) ? xml->getDoubleAttribute (guiSizeId) : 0.0;
        uiScale.store (static_cast<float> (scale == 0.0 ? 0.666 : scale), std::memory_order_relaxed);

        if (xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
            apvts.replaceState (juce::ValueTree::fromXml (*xml));

        return;
    }

    if (sizeInBytes < 84)
        return;

    // The older fixed-size record: little-endian, no header.
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto readFloat = [bytes] (int offset)
    {
        const auto word = juce::ByteOrder::littleEndianInt (bytes + offset);
        float value;
        std::memcpy (&value, &word, sizeof (value));
        return value;
    };
    const auto readInt = [bytes] (int offset)
    {
        return static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + offset));
    };

    const auto setFloat = [] (juce::AudioParameterFloat& param, float value)
    {
        if (! juce::approximatelyEqual (param.get(), value))
            param = value;
    };
    const auto setIndex = [] (juce::AudioParameterChoice& param, int value)
    {
        if (value != param.getIndex())
            param = value;
    };

    setFloat (*attackParam, readFloat (0));
    setFloat (*decayParam, readFloat (4));

    if (const auto length = readInt (8); length != patternLengthParam->get())
        *patternLengthParam = length;

    if (const auto on = bytes[12] != 0; on != (resetParam->get()))
        *resetParam = on;

    setIndex (*modeParam, readInt (16));

    for (size_t step = 0; step < patternStepParams.size(); ++step)
        setIndex (*patternStepParams[step], readInt (20 + 4 * static_cast<int> (step)));
}

bool QuoravelGateAudioProcessor::writePresetFile (const juce::File& file)
{
    auto xml = apvts.copyState().createXml();

    if (xml == nullptr)
        return false;

    juce::XmlElement::TextFormat format;
    format.dtd = "<!-- Editing this file by hand will crash your host unless you know exactly what you are doing -->";
    format.lineWrapLength = 60;
    return xml->writeTo (file, format);
}

void QuoravelGateAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    auto xml = juce::parseXML (xmlText);

    if (xml == nullptr)
        return;

    if (xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        apvts.replaceState (juce::ValueTree::fromXml (*xml));
}
