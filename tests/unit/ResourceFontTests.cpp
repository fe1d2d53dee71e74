// The four embedded TrueType faces: one family, weights 400/600/700/800, each
// usable as a typeface straight from the embedded bytes.
#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace
{
struct FontRow
{
    const char* name;
    int weightClass;
};

// Kept in ascending weight, because HeavierFacesSetWiderText compares each row with the one before
// it.
const FontRow fonts[] = {
    { "regularFontData", 400 },
    { "semiBoldFontData", 600 },
    { "boldFontData", 700 },
    { "extraBoldFontData", 800 },
};

struct Bytes
{
    const unsigned char* data = nullptr;
    int size = 0;

    // Big-endian reads. The high bytes are widened to unsigned before the shift, since a byte of
    // 0x80 or more shifted by 24 would not fit an int. Neither reader checks the size, so callers
    // must know that the last byte read lies inside the data.
    uint32_t u32 (int at) const { return (uint32_t) data[at] << 24 | (uint32_t) data[at + 1] << 16 | (uint32_t) data[at + 2] << 8 | data[at + 3]; }
    int u16 (int at) const { return data[at] << 8 | data[at + 1]; }
};

Bytes fontBytes (const char* name)
{
    Bytes b;
    // The call fills in b.size by reference. An unknown name gives null data, which the tests rule
    // out before they read a byte.
    b.data = reinterpret_cast<const unsigned char*> (BinaryData::getNamedResource (name, b.size));
    return b;
}

// Offset of an sfnt table, or -1.
int tableOffset (const Bytes& font, const char* tag)
{
    const auto count = font.u16 (4);
    for (int i = 0; i < count; ++i)
    {
        // Table records of 16 bytes follow a 12-byte header, so record 2 starts at 44. The tag
        // comes first in a record and the table's offset sits 8 bytes in.
        const auto entry = 12 + 16 * i;
        if (entry + 16 > font.size)
            return -1;
        if (std::memcmp (font.data + entry, tag, 4) == 0)
            return (int) font.u32 (entry + 8);
    }
    return -1;
}

class EmbeddedFont : public testing::TestWithParam<FontRow>
{
};

TEST_P (EmbeddedFont, IsATrueTypeFileOfItsWeight)
{
    const auto row = GetParam();
    const auto font = fontBytes (row.name);
    ASSERT_NE (font.data, nullptr) << row.name;
    ASSERT_GT (font.size, 10000);
    EXPECT_EQ (font.u32 (0), 0x00010000u) << "sfnt version 1.0";

    const auto os2 = tableOffset (font, "OS/2");
    ASSERT_GT (os2, 0);
    // Keeps the two weight bytes, at os2 + 4 and os2 + 5, inside the data.
    ASSERT_LT (os2 + 6, font.size);
    EXPECT_EQ (font.u16 (os2 + 4), row.weightClass);
}

TEST_P (EmbeddedFont, MakesATypefaceFromTheEmbeddedBytes)
{
    const auto row = GetParam();
    const auto font = fontBytes (row.name);
    ASSERT_NE (font.data, nullptr);
    auto typeface = juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
    ASSERT_NE (typeface, nullptr);
    EXPECT_TRUE (typeface->getName().startsWith ("Open Sans")) << typeface->getName();

    const juce::Font f (typeface);
    EXPECT_GT (f.getStringWidthFloat ("quoravelGate \xc3\x84\xc3\xa9\xc3\xb8\xc3\x9f"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Resources, EmbeddedFont, testing::ValuesIn (fonts),
                          [] (const testing::TestParamInfo<FontRow>& row) { return std::string (row.param.name); });

TEST (ResourceFonts, HeavierFacesSetWiderText)
{
    float previous = 0.0f;
    for (const auto& row : fonts)
    {
        const auto font = fontBytes (row.name);
        ASSERT_NE (font.data, nullptr);
        const juce::Font f (juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size));
        const auto width = f.withHeight (14.0f).getStringWidthFloat ("Special thanks to : quoravelGate");
        // Strict growth also proves that no two neighbouring rows hold the same face under
        // different names. The first row only has to beat 0.
        EXPECT_GT (width, previous) << row.name;
        previous = width;
    }
}
} // namespace
