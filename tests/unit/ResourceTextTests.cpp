// The about text template and the two button icons, as embedded.
#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Returns an empty string for an unknown name. The length is passed to fromUTF8 explicitly, so the
// text does not depend on a terminating zero. A caller that also wants the byte count passes size.
juce::String resourceText (const char* name, int* size = nullptr)
{
    int n = 0;
    const auto* data = BinaryData::getNamedResource (name, n);
    if (size != nullptr)
        *size = n;
    return data == nullptr ? juce::String() : juce::String::fromUTF8 (data, n);
}

juce::StringArray aboutLines()
{
    juce::StringArray lines;
    lines.addTokens (resourceText ("aboutTextTemplate"), "\n", "");
    // Splitting at the line feed leaves the carriage return at the end of each line. The loop goes
    // by reference so that the trim changes the stored strings; otherwise an empty line would
    // still hold one character and fail isEmpty.
    for (auto& line : lines)
        line = line.trimCharactersAtEnd ("\r");
    return lines;
}

TEST (ResourceAboutText, IsUtf8WithoutByteOrderMarkAndCrLfOnly)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("aboutTextTemplate", size);
    ASSERT_NE (data, nullptr);
    // More than 3 bytes are needed for the byte-order mark comparison, and this also makes
    // data[size - 1] valid at the end of the test.
    ASSERT_GT (size, 3);
    EXPECT_NE (juce::String (data, 3), juce::String ("\xef\xbb\xbf")) << "no byte-order mark";
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (data, size));

    int crlf = 0;
    // Checks the pair from both sides: a line feed needs a carriage return before it, and a
    // carriage return needs a line feed after it. The index tests come first in each condition, so
    // the first and last bytes never cause a read outside the data.
    for (int i = 0; i < size; ++i)
    {
        if (data[i] == '\n')
        {
            EXPECT_TRUE (i > 0 && data[i - 1] == '\r') << "bare line feed at " << i;
            ++crlf;
        }
        if (data[i] == '\r')
        {
            EXPECT_TRUE (i + 1 < size && data[i + 1] == '\n') << "bare carriage return at " << i;
        }
    }
    EXPECT_EQ (crlf, 21) << "22 lines";
    EXPECT_NE (data[size - 1], '\n') << "no line end after the last line";
    EXPECT_NE (data[size - 1], '\r');
}

TEST (ResourceAboutText, HasItsLinesAndPlaceholdersInPlace)
{
    const auto lines = aboutLines();
    ASSERT_EQ (lines.size(), 22);
    EXPECT_EQ (lines[0], "quoravelGate {{versionString}}");
    EXPECT_EQ (lines[8], "{{VST}}");
    EXPECT_EQ (lines[16], "Special thanks to :");
    for (int emptyLine : { 2, 5, 7, 8, 12, 16, 18, 21 })
        EXPECT_TRUE (lines[emptyLine - 1].isEmpty()) << "line " << emptyLine;
    for (int textLine : { 3, 4, 6, 10, 11, 13, 14, 15, 19, 20, 22 })
        EXPECT_TRUE (lines[textLine - 1].isNotEmpty()) << "line " << textLine;

    const auto text = resourceText ("aboutTextTemplate");
    // Equal first and last positions mean at most one occurrence. Both would be -1 if the
    // placeholder were missing, and the exact line checks above rule that out.
    EXPECT_EQ (text.indexOf ("{{versionString}}"), text.lastIndexOf ("{{versionString}}"));
    EXPECT_EQ (text.indexOf ("{{VST}}"), text.lastIndexOf ("{{VST}}"));
    EXPECT_FALSE (text.replace ("{{versionString}}", "").replace ("{{VST}}", "").containsAnyOf ("{}"))
        << "no other placeholder";
}

TEST (ResourceAboutText, NamesTheFontFamilyAndItsLicence)
{
    const auto text = resourceText ("aboutTextTemplate");
    EXPECT_TRUE (text.contains ("Open Sans"));
    EXPECT_TRUE (text.contains ("Apache License 2.0"));
}

// ---------------------------------------------------------------------------

struct IconRow
{
    const char* name;
    // Written as x, y, width and height, while the test compares edges: { 3, 6, 25, 18 } stands
    // for a right edge of 28 and a bottom edge of 24.
    juce::Rectangle<float> expectedBounds; // in view-box units, to within 0.6
};

class ButtonIcon : public testing::TestWithParam<IconRow>
{
};

TEST_P (ButtonIcon, IsOneWhitePathInA30UnitViewBox)
{
    const auto row = GetParam();
    const auto text = resourceText (row.name);
    ASSERT_TRUE (text.startsWith ("<?xml")) << "XML declaration first";

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("svg"));
    EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 30 30");
    EXPECT_EQ (xml->getStringAttribute ("width"), "20px");
    EXPECT_EQ (xml->getStringAttribute ("height"), "20px");
    EXPECT_EQ (xml->getStringAttribute ("fill"), "#fff");
    // ASSERT, because the next line dereferences child 0.
    ASSERT_EQ (xml->getNumChildElements(), 1);
    EXPECT_TRUE (xml->getChildElement (0)->hasTagName ("path"));
}

TEST_P (ButtonIcon, ParsesToADrawableOfTheExpectedShape)
{
    const auto row = GetParam();
    int size = 0;
    const auto* data = BinaryData::getNamedResource (row.name, size);
    ASSERT_NE (data, nullptr);
    auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
    ASSERT_NE (drawable, nullptr);

    // The buttons replace white by their colours: the icon must draw white only.
    EXPECT_TRUE (drawable->replaceColour (juce::Colours::white, juce::Colours::red));

    // The outline covers the expected part of the view box.
    const auto xml = juce::parseXML (resourceText (row.name));
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildElement (0), nullptr);
    // The path is parsed straight from its d attribute, so its bounds stay in the 30-unit view
    // box. The drawable's own bounds could reflect the 20px size instead.
    const auto outline = juce::Drawable::parseSVGPath (xml->getChildElement (0)->getStringAttribute ("d"));
    const auto bounds = outline.getBounds();
    EXPECT_NEAR (bounds.getX(), row.expectedBounds.getX(), 0.6);
    EXPECT_NEAR (bounds.getY(), row.expectedBounds.getY(), 0.6);
    EXPECT_NEAR (bounds.getRight(), row.expectedBounds.getRight(), 0.6);
    EXPECT_NEAR (bounds.getBottom(), row.expectedBounds.getBottom(), 0.6);
}

INSTANTIATE_TEST_SUITE_P (Resources, ButtonIcon,
                          testing::Values (IconRow { "checkMarkIcon", { 3.0f, 6.0f, 25.0f, 18.0f } },
                                           IconRow { "crossIcon", { 3.3f, 3.3f, 17.4f, 17.4f } }),
                          [] (const testing::TestParamInfo<IconRow>& row) { return std::string (row.param.name); });
} // namespace
