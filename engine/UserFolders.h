#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ktw::Legacy
{
// The per-user product folder: <application data>/korvelton/quoravelGate. Creates nothing.
juce::File getAppDataFolder();

// <product folder>/.uidefault, the stored interface scale. Creates nothing.
juce::File getUiDefaultFile();

// The interface scale stored in the ".uidefault" file: its leading number (a text without one
// gives 0). Nothing when there is no such file, it cannot be read, or its number is NaN or
// infinite, so the scale stays as it was.
std::optional<float> readUiDefault();

// <product folder>/User presets, created with its parents when nothing exists at that path.
juce::File getUserPresetFolder();

// True when something (file or folder) exists at the path.
bool pathExists (const juce::File& path);

// True when the path is an existing file, not a folder.
bool isExistingFile (const juce::File& path);
} // namespace ktw::Legacy
