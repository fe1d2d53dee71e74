#include "PluginStateDocument.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace PluginStateDocument
{
std::optional<juce::String> textFromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != binaryMagic)
        return {};

    const auto storedLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (storedLength <= 0)
        return {};

    // A block cut short is read as far as it goes.
    return juce::String::fromUTF8 (bytes + 8, juce::jmin (storedLength, sizeInBytes - 8));
}

juce::String decodeUtf8 (const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const std::uint8_t*> (bytes);
    const auto* end = p + size;
    const auto isContinuation = [&end] (const std::uint8_t* c, std::uint8_t low = 0x80, std::uint8_t high = 0xbf)
    {
        return c < end && *c >= low && *c <= high;
    };

    std::string out;
    out.reserve (size);

    while (p < end && *p != 0)
    {
        const auto lead = *p;
        int length = 0;

        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xc2 && lead <= 0xdf)
            length = isContinuation (p + 1) ? 2 : 0;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            const auto low = lead == 0xe0 ? std::uint8_t (0xa0) : std::uint8_t (0x80);
            const auto high = lead == 0xed ? std::uint8_t (0x9f) : std::uint8_t (0xbf); // no surrogates
            length = isContinuation (p + 1, low, high) && isContinuation (p + 2) ? 3 : 0;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            const auto low = lead == 0xf0 ? std::uint8_t (0x90) : std::uint8_t (0x80);
            const auto high = lead == 0xf4 ? std::uint8_t (0x8f) : std::uint8_t (0xbf); // up to U+10FFFF
            length = isContinuation (p + 1, low, high) && isContinuation (p + 2) && isContinuation (p + 3) ? 4 : 0;
        }

        if (length == 0)
        {
            out += "\xef\xbf\xbd"; // U+FFFD for a byte that starts no valid sequence
            ++p;
        }
        else
        {
            out.append (reinterpret_cast<const char*> (p), static_cast<size_t> (length));
            p += length;
        }
    }

    return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
}

namespace
{
// Two things of the framework's reader are evened out here. It keeps every copy of a
// repeated attribute, and a tree made from it answers with the first copy but saves the
// last: only the first is kept. And a character reference such as "&#4294967295;" becomes
// bytes that are not UTF-8, which later string handling can step past: such values are
// decoded afresh.
void tidyAttributes (juce::XmlElement& root)
{
    std::vector<juce::XmlElement*> pending { &root };

    while (! pending.empty())
    {
        auto* element = pending.back();
        pending.pop_back();

        std::set<juce::String> seen;
        juce::StringArray names, values;
        bool changed = false;

        for (int i = 0; i < element->getNumAttributes(); ++i)
        {
            const auto name = element->getAttributeName (i);

            if (! seen.insert (name).second)
            {
                changed = true;
                continue;
            }

            const auto& value = element->getAttributeValue (i);
            const auto* raw = value.toRawUTF8();
            const auto size = std::strlen (raw);
            auto decoded = decodeUtf8 (raw, size);

            if (decoded.getNumBytesAsUTF8() != size || std::memcmp (decoded.toRawUTF8(), raw, size) != 0)
                changed = true;

            names.add (name);
            values.add (std::move (decoded));
        }

        if (changed)
        {
            element->removeAllAttributes();
            for (int i = 0; i < names.size(); ++i)
                element->setAttribute (names[i], values[i]);
        }

        for (auto* child : element->getChildIterator())
            pending.push_back (child);
    }
}
} // namespace

namespace
{
// True when the text stops inside a hexadecimal character reference ("&#x" and at most eight
// hex digits, then the end). The framework's reader steps over the final zero byte there and
// reads on past the text. Such a text is unfinished, so it never holds a document anyway.
bool endsInsideHexReference (const juce::String& text)
{
    const auto start = juce::jmax (text.lastIndexOf ("&#x"), text.lastIndexOf ("&#X"));

    if (start < 0)
        return false;

    const auto digits = text.substring (start + 3);
    return digits.length() <= 8 && digits.containsOnly ("0123456789abcdefABCDEF");
}
} // namespace

ParseResult parse (const juce::String& text)
{
    // The framework's character iteration trusts the UTF-8 it is given and can step past
    // the end of text that is not valid, so the text is decoded afresh first.
    const auto* raw = text.toRawUTF8();
    const auto valid = decodeUtf8 (raw, std::strlen (raw));

    ParseResult result;

    if (! isSafeToParse (valid))
        result.refused = true;
    else if (endsInsideHexReference (valid))
        return result;
    else if ((result.element = juce::parseXML (valid)))
        tidyAttributes (*result.element);

    return result;
}
} // namespace PluginStateDocument
