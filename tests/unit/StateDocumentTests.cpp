// The checks the state document reader makes before the framework's XML reader sees a text.
#include "NumberText.h"
#include "PluginStateDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST (StateDocument, DecodesUtf8AndReplacesWhatIsNot)
{
    // One U+FFFD stands for each rejected byte, not for each broken sequence: the cut-off pair e2
    // 82 gives two, f4 90 80 80 gives four. The literal after \xff is split because a hex escape
    // takes in every hex digit that follows, and b is one.
    const std::pair<std::string, std::string> cases[] = {
        { "plain", "plain" },
        { "\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5" }, // ä € and a 4-byte character
        { "a\xff" "b", "a\xef\xbf\xbd" "b" },
        { "\xc3", "\xef\xbf\xbd" },                                     // cut short at the end
        { "\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd" },
        { "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd" },                     // overlong
        { "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" },     // surrogate
        { "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" }, // beyond U+10FFFF
        { std::string ("ab\0cd", 5), "ab" },                            // a zero byte ends the text
    };

    for (const auto& [in, out] : cases)
    {
        // The size goes along, so the decoder gets all five bytes of the last case and has to stop
        // at the zero itself.
        const auto decoded = PluginStateDocument::decodeUtf8 (in.data(), in.size());
        EXPECT_EQ (std::string (decoded.toRawUTF8()), out) << in;
    }
}

TEST (StateDocument, BinaryBlockFraming)
{
    // Lays out magic, length and text, with 8 header bytes in front. The length goes through
    // juce::uint32 so that 0x80000000 keeps its bits and is stored as a negative int.
    const auto block = [] (juce::uint32 magic, juce::int64 length, const std::string& text)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt ((int) (juce::uint32) length);
        out.write (text.data(), text.size());
        return out.getMemoryBlock();
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
        int size; // bytes handed over; -1 for all
        // nullopt means the block is refused, which is not the same as an empty text.
        std::optional<juce::String> text;
    };

    // A positive length is capped at the bytes present, so 1000 over three bytes still gives abc.
    // With size 9 one byte is left after the header, so the text is a although the length says 3.
    const Case cases[] = {
        { "whole", block (0x21324356, 3, "abc"), -1, juce::String ("abc") },
        { "length shorter than the data", block (0x21324356, 2, "abc"), -1, juce::String ("ab") },
        { "length past the end", block (0x21324356, 1000, "abc"), -1, juce::String ("abc") },
        { "length as large as it gets", block (0x21324356, 0x7fffffff, "abc"), -1, juce::String ("abc") },
        { "negative length", block (0x21324356, 0x80000000u, "abc"), -1, std::nullopt },
        { "zero length", block (0x21324356, 0, "abc"), -1, std::nullopt },
        { "other magic", block (0x21324357, 3, "abc"), -1, std::nullopt },
        { "only the header", block (0x21324356, 3, ""), -1, std::nullopt },
        { "one text byte", block (0x21324356, 3, "abc"), 9, juce::String ("a") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto size = c.size < 0 ? (int) c.data.getSize() : c.size;
        EXPECT_EQ (PluginStateDocument::textFromBinary (c.data.getData(), size), c.text);
    }
}

TEST (StateDocument, NumbersWithExponentsBeyondAnInt)
{
    const std::pair<const char*, double> cases[] = {
        { "2.5", 2.5 },
        { "  -1.5e2", -150.0 },
        { "7e999999999", std::numeric_limits<double>::infinity() }, // nine digits: the framework copes
        { "7e0000000000001", 70.0 },                                // leading zeros do not count
        { "7e12345678901", std::numeric_limits<double>::infinity() },
        { "-7E+12345678901", -std::numeric_limits<double>::infinity() },
        { "7e-12345678901", 0.0 },
        { "0e12345678901", 0.0 },
        { "words", 0.0 },
    };

    // Compared exactly: equal infinities pass, and -0.0 would equal 0.0.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (NumberText::read (text), expected) << text;

    // The limit lies between nine and ten exponent digits. A mantissa that ends in its point still
    // counts as a number.
    EXPECT_TRUE (NumberText::hasRunawayExponent ("1.e1234567890"));
    // No digit stands before the e, so there is no number whose exponent could run away.
    EXPECT_FALSE (NumberText::hasRunawayExponent ("e1234567890"));
    EXPECT_FALSE (NumberText::hasRunawayExponent ("1e123456789"));
}
