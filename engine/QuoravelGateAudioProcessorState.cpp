#include "QuoravelGateAudioProcessor.h"
#include "ApproximatelyEqual.h"
#include "LegacyStateRecord.h"
#include "NumberText.h"
#include "PluginStateDocument.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace
{
const juce::Identifier guiSizeId ("gui_size");
const juce::Identifier idId ("id");
const juce::Identifier valueId ("value");
const juce::Identifier paramType ("PARAM");

constexpr double defaultScale = 0.666;

const char* const presetWarning =
    "<!-- Editing this file by hand will crash your host unless you know exactly what you are doing -->";

bool tagMatches (const juce::XmlElement& xml, const juce::ValueTree& state)
{
    return xml.getTagName().equalsIgnoreCase (state.getType().toString());
}

// The document becomes the parameter tree whole; the tree hands the values to the parameters.
void replaceTree (QuoravelGateAudioProcessor& processor, const juce::XmlElement& xml)
{
    auto tree = juce::ValueTree::fromXml (xml);
    auto& apvts = processor.apvts;

    // The framework gives a parameter named by several children the value of the last one and
    // keeps that one up to date; the earlier ones would be saved again with stale values.
    std::set<juce::String> named;
    for (auto i = tree.getNumChildren(); --i >= 0;)
    {
        const auto id = tree.getChild (i)[idId].toString();

        if (apvts.getParameter (id) != nullptr && ! named.insert (id).second)
            tree.removeChild (i, nullptr);
    }

    // The tree gives a parameter the value of any child naming it. A "nan" there would slip
    // past the parameter's range, so such a child carries the current value instead; a number
    // whose exponent the framework's reader would overflow on carries the value it means.
    for (auto child : tree)
    {
        auto* current = apvts.getRawParameterValue (child[idId].toString());

        if (current == nullptr || ! child.hasProperty (valueId))
            continue;

        const auto text = child[valueId].toString();
        const auto value = NumberText::read (text);

        if (std::isnan (value))
            child.setProperty (valueId, current->load(), nullptr);
        else if (NumberText::hasRunawayExponent (text))
            child.setProperty (valueId, value, nullptr);
    }

    // A parameter the document does not name keeps its value. Left alone, the framework would
    // give it a new child without a value, which means its default. The new children come
    // last, in id order, as the framework would add them.
    juce::StringArray missing;
    for (auto* param : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (param))
            if (! tree.getChildWithProperty (idId, withId->paramID).isValid())
                missing.add (withId->paramID);

    std::sort (missing.begin(), missing.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });

    for (const auto& id : missing)
    {
        juce::ValueTree child (paramType);
        child.setProperty (idId, id, nullptr);
        child.setProperty (valueId, apvts.getRawParameterValue (id)->load(), nullptr);
        tree.appendChild (child, nullptr);
    }

    apvts.replaceState (tree);
}

void applyHostDocument (QuoravelGateAudioProcessor& processor, const juce::XmlElement& xml)
{
    // The scale comes first, whatever the tag. No range check, but 0, a missing attribute and
    // "nan" (no usable number) give the default.
    auto scale = xml.hasAttribute (guiSizeId) ? NumberText::read (xml.getStringAttribute (guiSizeId)) : 0.0;

    if (scale == 0.0 || std::isnan (scale))
        scale = defaultScale;

    processor.uiScale.store (NumberText::narrowToFloat (scale), std::memory_order_relaxed);

    if (tagMatches (xml, processor.apvts.state))
        replaceTree (processor, xml);
}

void applyLegacyRecord (QuoravelGateAudioProcessor& processor, const LegacyStateRecord& record)
{
    // Each field goes through the parameter's own assignment, which clamps and snaps it and
    // tells the host only about real changes.
    const auto setTime = [] (juce::AudioParameterFloat& param, float value)
    {
        // A NaN has no place in the range: the parameter keeps its value.
        if (! std::isnan (value) && ! ktw::approximatelyEqual (param.get(), value))
            param = value;
    };
    const auto setIndex = [] (juce::AudioParameterChoice& param, std::int32_t index)
    {
        if (index != param.getIndex())
            param = index;
    };

    setTime (*processor.attackParam, record.attack);
    setTime (*processor.decayParam, record.decay);

    if (record.patternLength != processor.patternLengthParam->get())
        *processor.patternLengthParam = record.patternLength;

    if (record.reset != processor.resetParam->get())
        *processor.resetParam = record.reset;

    setIndex (*processor.modeParam, record.mode);

    for (size_t step = 0; step < record.steps.size(); ++step)
        setIndex (*processor.patternStepParams[step], record.steps[step]);
}

// True when this process may write the file at the path, or when nothing is there. Moving a
// file over the target needs only the folder's permission, so without this a file the user
// made read-only would be replaced. (Windows refuses such a move by itself.)
bool mayOverwrite (const juce::File& target)
{
    // A folder is never replaced by a file (Wine's move replaces even a full one).
    if (target.isDirectory())
        return false;

   #if JUCE_WINDOWS
    return true;
   #else
    if (! target.exists())
        return true;

    // Opening for writing changes nothing; it is the one check that sees every reason
    // (permission bits, access lists, a read-only mount).
    const auto fd = ::open (target.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
        return false;

    ::close (fd);
    return true;
   #endif
}

// Writes the bytes to a temporary file beside the target and moves it over the target only
// when every byte reached the disk, so the old file is replaced whole or not at all.
bool replaceFileWhole (const juce::File& target, const void* data, size_t size)
{
    if (! mayOverwrite (target))
        return false;

    juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, size))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A short write (disk full, file size limit) sets no error on the stream.
    if (temporary.getFile().getSize() != static_cast<juce::int64> (size))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

// The tree as a document. Its numbers are written here: the framework would write them in
// the process's C++ locale, which a host may have set to one with a decimal comma.
std::unique_ptr<juce::XmlElement> documentOf (juce::ValueTree tree)
{
    std::vector<juce::ValueTree> pending { tree };

    while (! pending.empty())
    {
        auto node = pending.back();
        pending.pop_back();

        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);

            if (const auto& value = node[name]; value.isDouble())
                node.setProperty (name, NumberText::xmlForm (static_cast<double> (value)), nullptr);
        }

        for (const auto& child : node)
            pending.push_back (child);
    }

    return tree.createXml();
}
} // namespace

// The document is taken from a copy of the tree with pending parameter values flushed into
// it, so a save straight after a parameter change holds that change.
void QuoravelGateAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = documentOf (apvts.copyState());

    if (xml == nullptr)
        return;

    xml->setAttribute (guiSizeId, NumberText::xmlForm (static_cast<double> (uiScale.load (std::memory_order_relaxed))));
    copyXmlToBinary (*xml, destData);
}

void QuoravelGateAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    if (const auto text = PluginStateDocument::textFromBinary (data, sizeInBytes))
    {
        const auto parsed = PluginStateDocument::parse (*text);

        // XML the reader cannot be trusted with is neither applied nor read as the old record.
        if (parsed.refused)
            return;

        if (parsed.element != nullptr)
        {
            applyHostDocument (*this, *parsed.element);
            return;
        }
    }

    if (const auto record = LegacyStateRecord::read (data, sizeInBytes))
        applyLegacyRecord (*this, *record);
}

bool QuoravelGateAudioProcessor::writePresetFile (const juce::File& file)
{
    auto xml = documentOf (apvts.copyState());

    if (xml == nullptr)
        return false;

    juce::XmlElement::TextFormat format;
    format.dtd = presetWarning;
    format.lineWrapLength = 60;

    juce::MemoryOutputStream text;
    xml->writeTo (text, format);
    return replaceFileWhole (file, text.getData(), text.getDataSize());
}

void QuoravelGateAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    const auto parsed = PluginStateDocument::parse (xmlText);

    // The scale is never taken from a preset.
    if (parsed.element != nullptr && tagMatches (*parsed.element, apvts.state))
        replaceTree (*this, *parsed.element);
}
