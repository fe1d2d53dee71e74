// The four embedded faces as fonts: height 14 on their own typefaces, copies that never
// change the shared font, and text drawn in the embedded face with no such font installed.
#include "EmbeddedFonts.h"
#include "KTWLaF.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct FontRow
{
    const char* name;
    const juce::Font& (*font)();
};

const FontRow fonts[] = {
    { "regular", ktw::regularFont },
    { "semiBold", ktw::semiBoldFont },
    { "bold", ktw::boldFont },
    { "extraBold", ktw::extraBoldFont },
};
} // namespace

TEST (EmbeddedFonts, EachIsHeight14OnItsOwnEmbeddedTypeface)
{
    std::set<juce::Typeface*> faces;
    float previousWidth = 0.0f;
    for (auto& row : fonts)
    {
        const auto copy = row.font();
        EXPECT_FLOAT_EQ (copy.getHeight(), 14.0f) << row.name;
        auto face = copy.getTypefacePtr();
        ASSERT_NE (face, nullptr) << row.name;
        EXPECT_EQ (face, row.font().getTypefacePtr()) << row.name << ": one typeface, shared by every copy";
        EXPECT_TRUE (face->getName().startsWith ("Open Sans")) << face->getName();
        EXPECT_EQ (copy.getTypefaceName(), face->getName());
        EXPECT_FLOAT_EQ (copy.getExtraKerningFactor(), 0.0f);
        EXPECT_FLOAT_EQ (copy.getHorizontalScale(), 1.0f);
        EXPECT_FALSE (copy.isUnderlined());
        faces.insert (face.get());

        // Heavier weights set the same text wider: the faces are the four weights, in order.
        const auto width = copy.getStringWidthFloat ("Special thanks to quoravelGate");
        EXPECT_GT (width, previousWidth) << row.name;
        previousWidth = width;
    }
    EXPECT_EQ (faces.size(), 4u);
}

TEST (EmbeddedFonts, WithHeightLeavesTheSharedFontAlone)
{
    const auto small = ktw::semiBoldFont().withHeight (12.0f);
    EXPECT_FLOAT_EQ (small.getHeight(), 12.0f);
    EXPECT_EQ (small.getTypefacePtr(), ktw::semiBoldFont().getTypefacePtr());
    EXPECT_FLOAT_EQ (ktw::semiBoldFont().getHeight(), 14.0f);

    auto copy = ktw::regularFont();
    copy.setHeight (30.0f);
    copy.setBold (true);
    EXPECT_FLOAT_EQ (ktw::regularFont().getHeight(), 14.0f);
    EXPECT_FALSE (ktw::regularFont().isBold());
}

// The ctest entry "EmbeddedFonts.DrawWithoutSystemFonts" runs this with the framework's font
// search path pointed at an empty folder (QG_NO_SYSTEM_FONTS set); elsewhere the family may
// be installed and the case proves nothing, so it is skipped there.
TEST (WithoutSystemFonts, DefaultFontDrawsInTheEmbeddedRegularFace)
{
    const auto family = ktw::regularFont().getTypefaceName();
    if (juce::Font::findAllTypefaceNames().contains (family))
    {
        if (juce::SystemStats::getEnvironmentVariable ("QG_NO_SYSTEM_FONTS", {}).isNotEmpty())
            FAIL() << family << " is installed although the font search path is empty";
        GTEST_SKIP() << family << " is installed here; the no-system-fonts ctest entry runs this";
    }

    ktw::KTWLaF laf;
    juce::LookAndFeel::setDefaultLookAndFeel (&laf);

    juce::Label label ({}, "Gate 16");
    label.setBounds (0, 0, 200, 30);
    auto rec = qgtest::RecordingGraphics::paintInto (label);
    const auto glyphs = rec.callsOf (qgtest::DrawCall::Kind::glyph);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    ASSERT_FALSE (glyphs.empty());
    for (auto& g : glyphs)
        EXPECT_EQ (g.font.getTypefacePtr(), ktw::regularFont().getTypefacePtr());
    EXPECT_EQ (rec.glyphText(), "Gate16");
}
