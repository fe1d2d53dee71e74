/*
 * Checks the built-in preset tables and what their documents do when loaded. One table of expected
 * names, patterns and document lengths drives both halves: the first compares it with the stored
 * text, the second loads the text into a processor and compares the parameters. Processors are
 * moved away from their defaults before loading, so a value that a document fails to set cannot
 * pass unnoticed. Each loaded preset is also written to a file and read into a second processor,
 * which must end with the same values.
 */
#include "FactoryPresets.h"
#include "PresetTestSupport.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace presettest;

namespace
{
struct Expected
{
    // Used as subscripts into the name and document tables, category first.
    int category, index;
    const char* name;
    Pattern pattern;
    // A length check notices lost or added characters but not swapped ones; the first document of
    // each category is therefore also compared in full below.
    int length; // characters of the document
};

// All sixteen steps are listed and compared even where the pattern is shorter: "Dugga-duh" plays 4
// but still stores 16. The lengths follow the text: 839 against 838 is the one character between
// "13.0" and "4.0" in patternLength.
const Expected factoryPresets[] = {
    { 0, 0, "Interesting Pattern", { { 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 3, 0, 0, 0 }, 13 }, 839 },
    { 0, 1, "Dugga-duh", { { 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 4 }, 838 },
    { 1, 0, "End Ripple", { { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1 }, 16 }, 863 },
    { 1, 1, "End Ripple 2", { { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 1, 2 }, 16 }, 863 },
    { 1, 2, "Pad Interest", { { 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1 }, 16 }, 863 },
    { 1, 3, "Pad Interest 2", { { 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, 2, 1 }, 16 }, 863 },
};

// The loading tests construct processors and write a file, so they start from a fresh home. The
// table tests do neither and stay plain tests.
class FactoryPresetLoads : public ::testing::Test
{
protected:
    void SetUp() override { qgtest::useFreshHome(); }
};
} // namespace

TEST (FactoryPresets, TablesHoldTwoCategoriesOfSixPresets)
{
    const auto categories = FactoryPresets::getCategoryNames();
    const auto names = FactoryPresets::getPresetNames();
    const auto documents = FactoryPresets::getPresetDocuments();

    EXPECT_EQ (categories, (std::vector<juce::String> { "Quoravel", "Brennaway" }));
    // Asserted, as the next checks subscript both categories.
    ASSERT_EQ (names.size(), 2u);
    ASSERT_EQ (documents.size(), 2u);
    EXPECT_EQ (names[0].size(), 2u);
    EXPECT_EQ (names[1].size(), 4u);

    for (const auto& e : factoryPresets)
    {
        SCOPED_TRACE (e.name);
        EXPECT_EQ (names[(size_t) e.category][(size_t) e.index], e.name);
        EXPECT_EQ (documents[(size_t) e.category][(size_t) e.index].length(), e.length);
    }

    EXPECT_EQ (FactoryPresets::getDefaultDocument().length(), 839);
}

// Compares whole strings, so attribute order, number format and the XML header all count. In the
// sorted form the ids are ordered as text, not by number, which puts pattern10 to pattern15
// between pattern1 and pattern2.
TEST (FactoryPresets, DocumentsInBothForms)
{
    const auto documents = FactoryPresets::getPresetDocuments();

    // Form A: creation order, decay in full, no root attribute.
    EXPECT_EQ (documents[0][0],
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><quoravelGate>"
               "<PARAM id=\"pattern0\" value=\"1.0\"/><PARAM id=\"pattern1\" value=\"1.0\"/>"
               "<PARAM id=\"pattern2\" value=\"2.0\"/><PARAM id=\"pattern3\" value=\"1.0\"/>"
               "<PARAM id=\"pattern4\" value=\"1.0\"/><PARAM id=\"pattern5\" value=\"1.0\"/>"
               "<PARAM id=\"pattern6\" value=\"1.0\"/><PARAM id=\"pattern7\" value=\"1.0\"/>"
               "<PARAM id=\"pattern8\" value=\"2.0\"/><PARAM id=\"pattern9\" value=\"1.0\"/>"
               "<PARAM id=\"pattern10\" value=\"1.0\"/><PARAM id=\"pattern11\" value=\"1.0\"/>"
               "<PARAM id=\"pattern12\" value=\"3.0\"/><PARAM id=\"pattern13\" value=\"0.0\"/>"
               "<PARAM id=\"pattern14\" value=\"0.0\"/><PARAM id=\"pattern15\" value=\"0.0\"/>"
               "<PARAM id=\"patternLength\" value=\"13.0\"/><PARAM id=\"mode\" value=\"0.0\"/>"
               "<PARAM id=\"reset\" value=\"0.0\"/><PARAM id=\"attack\" value=\"1.0\"/>"
               "<PARAM id=\"decay\" value=\"10.00000095367431640625\"/><PARAM id=\"mix_amount\" value=\"100.0\"/>"
               "</quoravelGate>");

    // Form B: the scale on the root, ids sorted, decay shortened.
    EXPECT_EQ (documents[1][0],
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><quoravelGate gui_size=\"0.6660000085830688\">"
               "<PARAM id=\"attack\" value=\"1.0\"/><PARAM id=\"decay\" value=\"10.00000095367432\"/>"
               "<PARAM id=\"mix_amount\" value=\"100.0\"/><PARAM id=\"mode\" value=\"0.0\"/>"
               "<PARAM id=\"pattern0\" value=\"2.0\"/><PARAM id=\"pattern1\" value=\"2.0\"/>"
               "<PARAM id=\"pattern10\" value=\"1.0\"/><PARAM id=\"pattern11\" value=\"1.0\"/>"
               "<PARAM id=\"pattern12\" value=\"1.0\"/><PARAM id=\"pattern13\" value=\"1.0\"/>"
               "<PARAM id=\"pattern14\" value=\"1.0\"/><PARAM id=\"pattern15\" value=\"1.0\"/>"
               "<PARAM id=\"pattern2\" value=\"2.0\"/><PARAM id=\"pattern3\" value=\"2.0\"/>"
               "<PARAM id=\"pattern4\" value=\"2.0\"/><PARAM id=\"pattern5\" value=\"2.0\"/>"
               "<PARAM id=\"pattern6\" value=\"2.0\"/><PARAM id=\"pattern7\" value=\"2.0\"/>"
               "<PARAM id=\"pattern8\" value=\"2.0\"/><PARAM id=\"pattern9\" value=\"2.0\"/>"
               "<PARAM id=\"patternLength\" value=\"16.0\"/><PARAM id=\"reset\" value=\"0.0\"/>"
               "</quoravelGate>");

    // The decay texts are the next float above 10 written out.
    EXPECT_EQ (juce::String (std::nextafter (10.0f, 20.0f), 20), "10.00000095367431640625");
    // The scale is a float widened to double before printing, so the digits beyond 0.666 are the
    // float's own rounding and belong to the expected text.
    EXPECT_EQ (juce::String (static_cast<double> (0.666f), 16), "0.6660000085830688");
}

TEST_F (FactoryPresetLoads, EveryPresetLoadsAndSavesBackToTheSameValues)
{
    const auto documents = FactoryPresets::getPresetDocuments();
    // The same file serves every preset, so each write has to replace the previous contents for
    // the read-back to match.
    const auto file = qgtest::productFolder().getChildFile ("again.xml");

    for (const auto& e : factoryPresets)
    {
        SCOPED_TRACE (e.name);
        QuoravelGateAudioProcessor loaded;
        setNonDefaults (loaded);
        // Differs from the 0.666 that the second form carries as gui_size. The check for 1.0 after
        // loading shows that a preset leaves the window scale alone.
        loaded.uiScale = 1.0f;
        loaded.loadPresetXml (documents[(size_t) e.category][(size_t) e.index]);

        EXPECT_EQ (patternOf (loaded), e.pattern);
        EXPECT_EQ (loaded.modeParam->getIndex(), 0);
        EXPECT_FALSE (loaded.resetParam->get());
        EXPECT_FLOAT_EQ (loaded.attackParam->get(), 1.0f);
        // The stored decay is one float step above 10; EXPECT_FLOAT_EQ allows 4 such steps, where
        // an exact comparison would fail.
        EXPECT_FLOAT_EQ (loaded.decayParam->get(), 10.0f);
        EXPECT_FLOAT_EQ (loaded.mixAmountParam->get(), 100.0f);
        EXPECT_EQ (loaded.uiScale.load(), 1.0f);

        ASSERT_TRUE (loaded.writePresetFile (file));
        QuoravelGateAudioProcessor reloaded;
        setNonDefaults (reloaded);
        reloaded.loadPresetXml (file.loadFileAsString());
        // Compared with the first processor rather than the table, so this covers exactly what
        // saving and reloading may lose.
        EXPECT_EQ (valuesOf (reloaded), valuesOf (loaded));
    }
}

TEST_F (FactoryPresetLoads, DefaultIsAllHalfOverSixteenSteps)
{
    QuoravelGateAudioProcessor p;
    // Without this the test would prove nothing, because the expected values are the ones a new
    // processor already has.
    setNonDefaults (p);
    p.loadPresetXml (FactoryPresets::getDefaultDocument());

    Pattern allHalf;
    allHalf.steps.fill (1);
    allHalf.length = 16;
    EXPECT_EQ (patternOf (p), allHalf);

    QuoravelGateAudioProcessor fresh;
    EXPECT_EQ (valuesOf (p), valuesOf (fresh)) << "the default document is the parameters' defaults";
}
