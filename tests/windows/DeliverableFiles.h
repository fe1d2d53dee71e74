#pragma once

#include <juce_core/juce_core.h>

namespace qgtest
{
// The built VST3 DLL inside its bundle.
inline juce::File vst3Dll() { return juce::File (QG_VST3_DLL); }

// The built CLAP DLL, or the empty path when this build has none.
inline juce::File clapDll() { return juce::String (QG_CLAP_DLL).isEmpty() ? juce::File() : juce::File (QG_CLAP_DLL); }
} // namespace qgtest
