#pragma once

#include <juce_core/juce_core.h>

namespace qgtest
{
// Points HOME at a fresh private folder so nothing touches the real user's files.
// Returns the new home folder.
juce::File useFreshHome();

// The per-user product folder under the current HOME.
juce::File productFolder();
} // namespace qgtest
