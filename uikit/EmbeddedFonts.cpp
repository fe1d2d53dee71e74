#include "EmbeddedFonts.h"

#include <BinaryData.h>

namespace ktw
{
namespace
{
// The typeface stays private to the process; nothing is installed in the system. Should
// the platform refuse the file, the framework's default sans-serif font stands in.
juce::Font fontFromEmbeddedFile (const char* data, int size)
{
    if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size))
        return juce::Font (typeface);
    return {};
}
} // namespace

const juce::Font& regularFont()
{
    static const juce::Font font = fontFromEmbeddedFile (BinaryData::regularFontData, BinaryData::regularFontDataSize);
    return font;
}

const juce::Font& semiBoldFont()
{
    static const juce::Font font = fontFromEmbeddedFile (BinaryData::semiBoldFontData, BinaryData::semiBoldFontDataSize);
    return font;
}

const juce::Font& boldFont()
{
    static const juce::Font font = fontFromEmbeddedFile (BinaryData::boldFontData, BinaryData::boldFontDataSize);
    return font;
}

const juce::Font& extraBoldFont()
{
    static const juce::Font font = fontFromEmbeddedFile (BinaryData::extraBoldFontData, BinaryData::extraBoldFontDataSize);
    return font;
}
} // namespace ktw
