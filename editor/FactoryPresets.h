#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The presets built into the plug-in, as plug-in state documents. The tables never change:
// the options menu numbers its entries by category and index in them.
namespace FactoryPresets
{
// Category names in menu order.
std::vector<juce::String> getCategoryNames();

// Preset names per category, in menu order.
std::vector<std::vector<juce::String>> getPresetNames();

// The documents, the same shape as getPresetNames().
std::vector<std::vector<juce::String>> getPresetDocuments();

// The state "Default" loads: every step "Half", all sixteen steps played.
juce::String getDefaultDocument();
} // namespace FactoryPresets
