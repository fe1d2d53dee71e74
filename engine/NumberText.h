#pragma once

#include <juce_core/juce_core.h>

// Numbers as text, written and read the same in every locale. The framework's own
// number-to-text conversions follow the process-wide C++ locale, which a host may set to one
// that writes "0,5": a document or ".uidefault" written that way reads back wrong. These give
// the text the framework gives in the classic locale, whatever locale is installed.
namespace NumberText
{
// The framework's XML form of a double (what juce::XmlElement and juce::var write): "1.0",
// "0.6660000085830688", "1.0e7".
juce::String xmlForm (double value);

// The framework's plain form (juce::String made from a number): up to six significant
// digits, no trailing zeros: "0.5", "0.666", "1".
juce::String plainForm (double value);

// Exactly this many decimal places (1 or more), as juce::String (value, decimalPlaces).
juce::String fixedForm (double value, int decimalPlaces);

// The leading decimal number of a text as the framework reads it (blanks skipped, no number
// gives 0, "nan" and "inf" understood), except that an exponent too long for the framework's
// reader, whose int would overflow, gives infinity or zero as the exponent's sign says. The
// framework's reader is locale-free: it parses the digits itself and converts them in the
// "C" locale.
double read (const juce::String& text);

// True when read has to step in for the framework's reader.
bool hasRunawayExponent (const juce::String& text);

// Double to float as IEEE narrowing does it: values that round beyond the largest float
// become infinity (a plain cast of those is undefined behaviour).
float narrowToFloat (double value);
} // namespace NumberText
