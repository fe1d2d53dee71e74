#pragma once

#include <juce_core/juce_core.h>

// The Unicode simple upper-case mapping of one code point (code points without one map to
// themselves). Unlike the C library's towupper it does not depend on the process locale, so
// every host orders names alike. The table is generated: tools/unicode/upper-case-table.py.
juce::juce_wchar unicodeUpperCase (juce::juce_wchar c);

// Compares two texts code point by code point, each upper-cased as above; a text that is
// the start of the other comes first. Negative, zero or positive like strcmp.
int compareUpperCased (const juce::String& a, const juce::String& b);
