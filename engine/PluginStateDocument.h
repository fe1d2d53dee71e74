#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reading the plug-in's XML state document, from host blocks and from preset text.
namespace PluginStateDocument
{
// The framework's binary XML block: "VC2!", a 32-bit length, the text, a zero byte.
constexpr juce::uint32 binaryMagic = 0x21324356;

// Limits on a document before it reaches the framework's reader. That reader recurses once
// per nesting level and pools every tag and attribute name, so unbounded input could
// overflow the stack or take minutes. Real documents hold 23 elements and no entities.
constexpr int maxElements = 1024;
constexpr int maxAttributes = 8192;
constexpr juce::int64 maxEntityExpansion = 1 << 16; // characters that entity references add
constexpr juce::int64 maxReaderWork = 1 << 26;      // characters the reader scans or copies again for references

// The most bytes read as one state: from a host's stream or from a preset file. Far beyond
// any real state; a stream or file that never ends is refused.
constexpr size_t maxDocumentBytes = 64u * 1024u * 1024u;

// The text of a binary XML block: min (stored length, bytes present) bytes after the
// header, as UTF-8. Nothing when the block is too short, has another magic number or a
// stored length that is not positive.
std::optional<juce::String> textFromBinary (const void* data, int sizeInBytes);

// The bytes as UTF-8 up to the first zero byte, each byte that starts no valid sequence
// replaced by U+FFFD.
juce::String decodeUtf8 (const char* bytes, size_t size);

// False for text the framework's reader cannot be trusted with. The text is walked the way
// the reader walks it (comments, instructions, quoted values and references where the reader
// sees them) and refused for: more elements or attributes than the limits allow; a processing
// instruction inside an element followed by text (the reader never ends there); a document
// type whose entities refer to entities or hold markup (the reader loops or recurses on
// those), or references that would expand beyond the limit; references that would keep the
// reader busy too long (it searches the rest of the text for the end of each named one, and
// copies an attribute value afresh for each one inside it). Everything else, comments and instructions
// outside elements included, goes to the reader.
bool isSafeToParse (const juce::String& text);

struct ParseResult
{
    std::unique_ptr<juce::XmlElement> element; // null when refused or not XML
    bool refused = false;                      // isSafeToParse said no
};

// Decodes the text afresh, then parses it with the framework's reader when isSafeToParse
// allows it.
ParseResult parse (const juce::String& text);
} // namespace PluginStateDocument
