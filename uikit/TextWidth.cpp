/*
 * Measures text by laying out its glyphs and rounding the width of their bounding box up.
 */
#include "TextWidth.h"

#include <cmath>

namespace ktw
{
int getTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (font, text, 0.0f, 0.0f);
    return (int) std::ceil (arrangement.getBoundingBox (0, -1, true).getWidth());
}
} // namespace ktw
