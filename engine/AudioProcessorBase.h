#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

namespace ktw::Legacy
{
// Plug-in scaffolding shared by the maker's processors: keeps the list of user presets.
class AudioProcessorBase : public juce::AudioProcessor
{
public:
    explicit AudioProcessorBase (const BusesProperties& buses);
    ~AudioProcessorBase() override;

    // Rebuilds userPresetNames from the "*.xml" files of the user preset folder.
    void refreshUserPresetList();

    // Names of the user presets (file names without extension), in the folder's file order.
    std::vector<juce::String> userPresetNames;
    // The file behind each name, as listed: a name alone does not tell "Foo.XML" from
    // "Foo.xml".
    std::vector<juce::File> userPresetFiles;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorBase)
};
} // namespace ktw::Legacy
