#pragma once

#include <juce_core/juce_core.h>

namespace ktw::Legacy
{
// The per-user product folder: <application data>/korvelton/quoravelGate. Creates nothing.
juce::File getAppDataFolder();

// <product folder>/.uidefault, the stored interface scale. Creates nothing.
juce::File getUiDefaultFile();

// <product folder>/User presets, created with its parents when nothing exists at that path.
juce::File getUserPresetFolder();

// True when something (file or folder) exists at the path.
bool pathExists (const juce::File& path);

// True when the path is an existing file, not a folder.
bool isExistingFile (const juce::File& path);
} // namespace ktw::Legacy
