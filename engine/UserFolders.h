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

// True when the path is a regular file, or a link to one: not a folder, a pipe, a socket or
// a device, which reading could wait on for ever or never finish.
bool isRegularFile (const juce::File& path);

// The text of a regular file of at most maxBytes bytes. Nothing for anything else: no such
// file, not a regular file, unreadable, or larger. Never waits on a pipe or a device.
std::optional<juce::String> readRegularFileText (const juce::File& path, size_t maxBytes);

// The text of a preset file; empty when readRegularFileText gives nothing for a state document.
juce::String readPresetFile (const juce::File& file);

// The entry of the folder with exactly this file name. Unlike getChildFile, the name is
// taken as it is: a leading "~" is no home folder, leading dots ("..xml") no parent folder.
juce::File childNamed (const juce::File& folder, const juce::String& name);
} // namespace ktw::Legacy
