#include "AudioProcessorBase.h"
#include "UnicodeUpperCase.h"
#include "UserFolders.h"

#include <algorithm>

namespace ktw::Legacy
{
AudioProcessorBase::AudioProcessorBase (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
    refreshUserPresetList();
}

AudioProcessorBase::~AudioProcessorBase()
{
    userPresetFiles.clear();
    userPresetNames.clear();
}

void AudioProcessorBase::refreshUserPresetList()
{
    userPresetNames.clear();
    userPresetFiles.clear();

    const auto folder = getUserPresetFolder();

    // The wildcard is matched ignoring case on every platform, hidden files included. What
    // the folder listing calls a file may be a link to nothing, a pipe or a device: only
    // regular files count, as nothing else can be read as a preset.
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.removeIf ([] (const juce::File& f)
    {
        return ! f.getFileName().matchesWildcard ("*.xml", true) || ! isRegularFile (f);
    });

    // Case-insensitive path order (each character upper-cased, compared by code point),
    // whatever the platform's own file-name rule and the process locale are.
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return compareUpperCased (a.getFullPathName(), b.getFullPathName()) < 0;
    });

    for (const auto& f : files)
    {
        userPresetNames.push_back (f.getFileNameWithoutExtension());
        userPresetFiles.push_back (f);
    }
}
} // namespace ktw::Legacy
