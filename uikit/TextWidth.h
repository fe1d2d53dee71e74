#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ktw
{
// The width of one line of text laid out as the framework lays it out for drawing
// (whitespace included), rounded up to whole pixels.
int getTextWidth (const juce::String& text, const juce::Font& font);
} // namespace ktw
