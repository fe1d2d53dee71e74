// Host state: the saved block, restoring it, and the older 84-byte record.
#include "LegacyStateRecord.h"
#include "StateTestSupport.h"

#include <cmath>
#include <limits>

using namespace statetest;

namespace
{
// SetUp runs before the test body, so processors built there start from a fresh home folder rather
// than from files an earlier test or the user left behind. The folder is kept in a member so that
// TearDown can delete it.
class HostState : public ::testing::Test
{
protected:
    void SetUp() override { home = qgtest::useFreshHome(); }
    void TearDown() override { home.deleteRecursively(); }

    juce::File home;
};

// The order in which parameters appear in the saved XML: sorted as text, so "pattern10" comes
// before "pattern2" and "patternLength" after "pattern9". This is not the creation order that
// valuesOf uses, so the two must not share indices.
const juce::StringArray sortedIds { "attack", "decay", "mix_amount", "mode", "pattern0", "pattern1", "pattern10",
                                    "pattern11", "pattern12", "pattern13", "pattern14", "pattern15", "pattern2",
                                    "pattern3", "pattern4", "pattern5", "pattern6", "pattern7", "pattern8",
                                    "pattern9", "patternLength", "reset" };

// Values are written as doubles, so the text shows what the float parameter really holds after its
// conversion to and from the 0 to 1 range. Choices, integers and the switch are written with ".0"
// as well.
juce::String defaultValueText (const juce::String& id)
{
    if (id == "attack") return "1.0";
    if (id == "decay") return "10.00000095367432"; // 10 as the float the parameter holds
    if (id == "mix_amount") return "100.0";
    if (id == "mode" || id == "reset") return "0.0";
    if (id == "patternLength") return "16.0";
    return "1.0"; // every step "Half"
}

// The attributes follow the tag name directly, so a non-empty rootAttributes has to begin with its
// own blank. Nothing is escaped, which lets tests pass broken markup through.
juce::String document (const juce::String& rootAttributes, const juce::String& children, const juce::String& tag = "quoravelGate")
{
    return "<" + tag + rootAttributes + ">" + children + "</" + tag + ">";
}

// Lays out the old record: attack at 0, decay at 4, length at 8, the reset byte at 12, mode at 16
// and sixteen steps from 20. The last step starts at 20 + 4 * 15 = 80 and ends at 84, so size must
// not be smaller than 84. Extra bytes stay zero.
std::vector<std::uint8_t> legacyRecord (float attack, float decay, std::int32_t length, std::uint8_t reset,
                                        std::int32_t mode, std::array<std::int32_t, 16> steps, size_t size = 84)
{
    std::vector<std::uint8_t> bytes (size, 0);
    const auto put = [&bytes] (size_t offset, const void* source) { std::memcpy (bytes.data() + offset, source, 4); };
    put (0, &attack);
    put (4, &decay);
    put (8, &length);
    bytes[12] = reset;
    bytes[13] = 0xaa; // not read
    put (16, &mode);
    for (size_t i = 0; i < 16; ++i)
        put (20 + 4 * i, &steps[i]);
    return bytes;
}
} // namespace

TEST_F (HostState, FreshInstanceSavesTheExactBlock)
{
    QuoravelGateAudioProcessor p;
    const auto block = saveState (p);
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());

    // The block is 8 header bytes, the text and one zero byte. That makes 9 bytes besides the
    // text, which is why the stored length is compared with the size minus 9. The magic number
    // 0x21324356 appears lowest byte first.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::vector<std::uint8_t> (bytes, bytes + 4), (std::vector<std::uint8_t> { 0x56, 0x43, 0x32, 0x21 }));
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The whole text is compared, so a change of attribute order, number format or even the single
    // blank after the XML declaration fails here. Such a change would alter what hosts store for
    // an untouched instance.
    juce::String expected ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <quoravelGate gui_size=\"0.6660000085830688\">");
    for (const auto& id : sortedIds)
        expected << "<PARAM id=\"" << id << "\" value=\"" << defaultValueText (id) << "\"/>";
    expected << "</quoravelGate>";

    EXPECT_EQ (textOf (block), expected);
}

// The float scale is widened to double before it is written, so 0.666f comes out as
// 0.6660000085830688, while values a float holds exactly, such as 2.5, stay short. Saving does not
// limit the range: -3 is written as it is.
TEST_F (HostState, ScaleIsWrittenByTheDoubleConversion)
{
    const std::pair<float, const char*> cases[] = {
        { 0.5f, "0.5" }, { 1.0f, "1.0" }, { 0.666f, "0.6660000085830688" }, { 2.5f, "2.5" }, { -3.0f, "-3.0" },
    };

    for (const auto& [scale, text] : cases)
    {
        SCOPED_TRACE (text);
        QuoravelGateAudioProcessor p;
        p.uiScale = scale;
        EXPECT_EQ (juce::parseXML (textOf (saveState (p)))->getStringAttribute ("gui_size"), text);
    }
}

TEST_F (HostState, RoundTripIntoAnotherInstanceAndBackIsByteIdentical)
{
    QuoravelGateAudioProcessor a, b;
    setNonDefaults (a);
    a.uiScale = 1.0f;
    const auto saved = saveState (a);

    restore (b, saved);
    EXPECT_EQ (valuesOf (b), valuesOf (a));
    EXPECT_EQ (b.uiScale.load(), 1.0f);
    // Saving b again has to give the same bytes, which shows that neither the values nor the tree
    // around them drift when a state is loaded and saved.
    EXPECT_EQ (saveState (b), saved);

    QuoravelGateAudioProcessor fresh, other;
    restore (other, saveState (fresh));
    // The long decimal text must lead back to exactly the float 0.666f, so this compares with
    // EXPECT_EQ and no tolerance.
    EXPECT_EQ (other.uiScale.load(), 0.666f);
    EXPECT_EQ (valuesOf (other), valuesOf (fresh));
}

TEST_F (HostState, SaveStraightAfterAHostChangeHoldsTheNewValue)
{
    // No message loop runs between the change and the save.
    QuoravelGateAudioProcessor p;
    p.attackParam->setValueNotifyingHost (p.attackParam->convertTo0to1 (50.0f));
    // The host speaks in 0 to 1, so 1.0 selects the last of the three modes, index 2, which is
    // saved as 2.0.
    p.modeParam->setValueNotifyingHost (1.0f);

    const auto xml = juce::parseXML (textOf (saveState (p)));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "attack")->getDoubleAttribute ("value"), 50.0);
    EXPECT_EQ (xml->getChildByAttribute ("id", "mode")->getDoubleAttribute ("value"), 2.0);
}

// A missing attribute, text without a number, NaN and zero all end as 0.666. A number too small
// for a double becomes zero and takes the same path, while one too large for a float is kept as
// infinity.
TEST_F (HostState, ScaleFromGuiSize)
{
    struct Case
    {
        const char* attribute;
        float expected;
    };
    const Case cases[] = {
        { "", 0.666f },                        // missing
        { " gui_size=\"0\"", 0.666f },
        { " gui_size=\"0.0\"", 0.666f },
        { " gui_size=\"big\"", 0.666f },       // holds no number
        { " gui_size=\"nan\"", 0.666f },       // no usable number
        { " gui_size=\"2.5\"", 2.5f },         // no range check
        { " gui_size=\"  0.5\"", 0.5f },       // leading blanks skipped
        { " gui_size=\"-3\"", -3.0f },
        { " gui_size=\"1e300\"", std::numeric_limits<float>::infinity() },
        { " gui_size=\"-1e300\"", -std::numeric_limits<float>::infinity() },
        { " gui_size=\"3.4028235e38\"", std::numeric_limits<float>::max() }, // rounds down to the largest float
        { " gui_size=\"2e99999999999\"", std::numeric_limits<float>::infinity() }, // exponent beyond an int
        { " gui_size=\"5e-99999999999\"", 0.666f },
        { " gui_size=\"1.0\"", 1.0f },
    };

    for (const auto& c : cases)
    {
        // The scale is taken from the root whatever its tag is, so every case has to give the same
        // result under a foreign tag.
        for (const auto* tag : { "quoravelGate", "somethingElse" })
        {
            SCOPED_TRACE (juce::String (c.attribute) + " " + tag);
            QuoravelGateAudioProcessor p;
            // Neither the default nor any expected value, so a restore that leaves the scale alone
            // cannot pass for one that falls back to 0.666.
            p.uiScale = 0.25f;
            restore (p, binaryBlock (document (c.attribute, {}, tag)));
            EXPECT_EQ (p.uiScale.load(), c.expected);
        }
    }
}

TEST_F (HostState, RootTagIsComparedIgnoringCase)
{
    QuoravelGateAudioProcessor p;
    restore (p, binaryBlock (document (" gui_size=\"1.0\"", "<PARAM id=\"mode\" value=\"2.0\"/>", "QUORAVELGATE")));
    EXPECT_EQ (p.modeParam->getIndex(), 2);
    EXPECT_EQ (p.uiScale.load(), 1.0f);
}

TEST_F (HostState, ForeignRootTagChangesOnlyTheScale)
{
    // setNonDefaults puts the mode at 1 and the document asks for 2, so reading the children of a
    // foreign root would show up as a changed value.
    QuoravelGateAudioProcessor p;
    setNonDefaults (p);
    const auto before = valuesOf (p);

    restore (p, binaryBlock (document (" gui_size=\"0.5\"", "<PARAM id=\"mode\" value=\"2.0\"/>", "otherPlugin")));
    EXPECT_EQ (valuesOf (p), before);
    EXPECT_EQ (p.uiScale.load(), 0.5f);
}

TEST_F (HostState, PartialDocumentKeepsTheOtherParameters)
{
    QuoravelGateAudioProcessor p;
    setNonDefaults (p);
    auto expected = valuesOf (p);

    restore (p, binaryBlock (document ({}, "<PARAM id=\"attack\" value=\"80.0\"/><PARAM id=\"pattern3\" value=\"0.0\"/>")));

    // Indices follow creation order: the steps are 0 to 15, then length 16, mode 17, reset 18,
    // attack 19 and decay 20. Adding or moving a parameter shifts these numbers here and in the
    // record test.
    expected[19] = 80.0f;
    expected[3] = 0.0f;
    EXPECT_EQ (valuesOf (p), expected);

    // The parameters the document left out are in the tree again, and are saved.
    QuoravelGateAudioProcessor q;
    restore (q, saveState (p));
    EXPECT_EQ (valuesOf (q), expected);
}

// Infinite and oversized numbers go to the nearest end of the range, while NaN leaves the old
// value. The starting values make both visible: pattern0 goes from 2 to 3, pattern1 from 1 to 0,
// attack from 12.3 to 200, and the length stays at 7.
TEST_F (HostState, ValuesAreBroughtIntoRangeAndNanIsIgnored)
{
    QuoravelGateAudioProcessor p;
    setNonDefaults (p);

    restore (p, binaryBlock (document ({}, "<PARAM id=\"attack\" value=\"1e9\"/><PARAM id=\"decay\" value=\"nan\"/>"
                                           "<PARAM id=\"mode\" value=\"-4\"/><PARAM id=\"patternLength\" value=\"-nan\"/>"
                                           "<PARAM id=\"mix_amount\" value=\"-inf\"/>"
                                           "<PARAM id=\"pattern0\" value=\"3e99999999999\"/>"
                                           "<PARAM id=\"pattern1\" value=\"3e-99999999999\"/>")));
    EXPECT_EQ (p.patternStepParams[0]->getIndex(), 3);
    EXPECT_EQ (p.patternStepParams[1]->getIndex(), 0);
    EXPECT_EQ (p.attackParam->get(), 200.0f);
    // Compared with a tolerance because 45.6 has been through the parameter's conversion to the 0
    // to 1 range and back.
    EXPECT_NEAR (p.decayParam->get(), 45.6f, 1.0e-4f);
    EXPECT_EQ (p.modeParam->getIndex(), 0);
    EXPECT_EQ (p.patternLengthParam->get(), 7);
    EXPECT_EQ (p.mixAmountParam->get(), 0.0f);
}

// An attribute the plugin does not know is kept and saved again. The new scale replaces the old
// text at its place in front of colour; removing and adding the attribute would move it to the
// end.
TEST_F (HostState, RootAttributesAreCarriedAlongAndGuiSizeOverwrittenInPlace)
{
    QuoravelGateAudioProcessor p;
    restore (p, binaryBlock (document (" gui_size=\"1.0\" colour=\"blue\"", {})));
    p.uiScale = 0.5f;

    const auto text = textOf (saveState (p));
    EXPECT_TRUE (text.contains ("<quoravelGate gui_size=\"0.5\" colour=\"blue\">")) << text;
}

TEST_F (HostState, LegacyRecordIsAppliedFieldByField)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        float attack, decay, length, reset, mode;
        std::array<float, 16> steps;
    };

    std::array<std::int32_t, 16> cycle {};
    std::array<float, 16> cycleExpected {};
    for (size_t i = 0; i < 16; ++i)
    {
        cycle[i] = static_cast<std::int32_t> (i % 4);
        cycleExpected[i] = static_cast<float> (i % 4);
    }
    // Out-of-range steps: -5 becomes 0 and 1000 becomes 3. Only the last step ends above zero, so
    // a shifted read of the step array would be noticed.
    std::array<std::int32_t, 16> wild {};
    wild.fill (-5);
    wild[15] = 1000;
    std::array<float, 16> wildExpected {};
    wildExpected[15] = 3.0f;

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // The processor starts from setNonDefaults: attack 12.3, decay 45.6, length 7, reset on, mode 1.
    const Case cases[] = {
        { "in range", legacyRecord (5.0f, 20.0f, 8, 1, 1, cycle), 5.0f, 20.0f, 8.0f, 1.0f, 1.0f, cycleExpected },
        { "reset byte 2 is on", legacyRecord (1.0f, 10.0f, 16, 2, 0, cycle), 1.0f, 10.0f, 16.0f, 1.0f, 0.0f, cycleExpected },
        { "reset byte 0 is off", legacyRecord (1.0f, 10.0f, 16, 0, 0, cycle), 1.0f, 10.0f, 16.0f, 0.0f, 0.0f, cycleExpected },
        { "length 40 is 16, mode 7 is MIDI Gate", legacyRecord (1.0f, 10.0f, 40, 0, 7, cycle), 1.0f, 10.0f, 16.0f, 0.0f, 2.0f, cycleExpected },
        { "clamped low", legacyRecord (-10.0f, 0.0f, -3, 0, -1, wild), 0.1f, 0.1f, 3.0f, 0.0f, 0.0f, wildExpected },
        { "extreme integers", legacyRecord (1.0f, 10.0f, std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max(), wild),
          1.0f, 10.0f, 3.0f, 0.0f, 2.0f, wildExpected },
        { "infinite times clamp", legacyRecord (inf, -inf, 16, 0, 0, cycle), 200.0f, 0.1f, 16.0f, 0.0f, 0.0f, cycleExpected },
        { "NaN times keep their values", legacyRecord (nan, nan, 16, 0, 0, cycle), 12.3f, 45.6f, 16.0f, 0.0f, 0.0f, cycleExpected },
        { "bytes after 84 ignored", legacyRecord (3.0f, 4.0f, 5, 0, 2, cycle, 300), 3.0f, 4.0f, 5.0f, 0.0f, 2.0f, cycleExpected },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QuoravelGateAudioProcessor p;
        setNonDefaults (p);
        p.uiScale = 1.0f;
        // Starts from the values before the restore and overwrites what the record covers. The mix
        // amount has no field in the record, so its entry keeps checking that 37 survives. The
        // scale is not in the record either and has to stay at 1.0.
        auto expected = valuesOf (p);
        std::copy (c.steps.begin(), c.steps.end(), expected.begin());
        expected[16] = c.length;
        expected[17] = c.mode;
        expected[18] = c.reset;
        expected[19] = c.attack;
        expected[20] = c.decay;

        p.setStateInformation (c.bytes.data(), (int) c.bytes.size());

        const auto values = valuesOf (p);
        // The tolerance covers the float conversions to and from the 0 to 1 range, which matter
        // for times such as 12.3.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (values[i], expected[i], 1.0e-4f) << "parameter " << i;
        EXPECT_EQ (p.uiScale.load(), 1.0f);
    }
}

TEST_F (HostState, ShortOrEmptyBlocksChangeNothing)
{
    QuoravelGateAudioProcessor p;
    setNonDefaults (p);
    p.uiScale = 1.0f;
    const auto before = valuesOf (p);
    const auto full = legacyRecord (5.0f, 20.0f, 8, 1, 2, {});

    // 84 bytes are the least a record needs, so each shorter size has to be ignored as a whole,
    // with no field applied from the part that is there. The buffer itself always has 84 bytes;
    // only the size handed over shrinks.
    for (int size = 0; size < 84; ++size)
    {
        p.setStateInformation (full.data(), size);
        EXPECT_EQ (valuesOf (p), before) << size;
    }

    // A null pointer with a plausible size and a valid pointer with a negative size have to be
    // turned away before any byte is read.
    p.setStateInformation (nullptr, 84);
    p.setStateInformation (full.data(), -84);
    EXPECT_EQ (valuesOf (p), before);
    EXPECT_EQ (p.uiScale.load(), 1.0f);
}

TEST_F (HostState, StoredLengthPastTheEndIsReadAsFarAsItGoes)
{
    const auto text = document (" gui_size=\"0.5\"", "<PARAM id=\"mode\" value=\"2.0\"/>");

    // The largest length, 0x7fffffff, is there for the arithmetic: adding the 8 header bytes to it
    // in an int would overflow, so the reader has to compare it with the bytes that remain
    // instead.
    for (const std::int64_t length : { std::int64_t (text.getNumBytesAsUTF8() + 1), std::int64_t (100000), std::int64_t (0x7fffffff) })
    {
        SCOPED_TRACE (length);
        QuoravelGateAudioProcessor p;
        restore (p, binaryBlock (text, length));
        EXPECT_EQ (p.modeParam->getIndex(), 2);
        EXPECT_EQ (p.uiScale.load(), 0.5f);
    }
}

TEST_F (HostState, BinaryBlockThatDoesNotParseFallsBackToTheRecord)
{
    // The first 100 bytes of a real block, read as a record: the magic number is a tiny attack
    // time, the length a tiny decay, the text gives huge integers and a non-zero reset byte.
    QuoravelGateAudioProcessor source;
    // 100 bytes are enough for an 84-byte record but end the text long before the root element is
    // closed, so the XML fails and the record is tried.
    auto cut = saveState (source);
    cut.setSize (100);

    // Each block must have at least 84 bytes or there would be no record to fall back to. In the
    // last case the document has 59 characters, which with the header makes 67 bytes, so 60 blanks
    // are added. The zero then replaces the blank after "<PARAM" and ends the text there.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "cut short", cut },
        { "text ends inside a character reference",
          binaryBlock ("<quoravelGate gui_size=\"1.0\"><PARAM id=\"mode\" value=\"1\"/><PARAM id=\"attack\" value=\"&#x4") },
        { "length zero", binaryBlock (juce::String::repeatedString ("x", 100), 0) },
        { "length negative", binaryBlock (juce::String::repeatedString ("x", 100), 0xffffffffu) },
        { "zero byte mid-way", [] {
              auto b = binaryBlock (document ({}, "<PARAM id=\"mode\" value=\"2.0\"/>") + juce::String::repeatedString (" ", 60));
              static_cast<char*> (b.getData())[8 + 20] = 0;
              return b;
          }() },
    };

    for (const auto& [name, block] : cases)
    {
        SCOPED_TRACE (name);
        QuoravelGateAudioProcessor p;
        setNonDefaults (p);
        p.uiScale = 1.0f;
        restore (p, block);

        // The expected values come from reading the same bytes as a record and limiting them to
        // the parameter ranges, so the test does not depend on which numbers the XML text happens
        // to form.
        const auto record = LegacyStateRecord::read (block.getData(), (int) block.getSize());
        ASSERT_TRUE (record.has_value());
        EXPECT_EQ (p.patternLengthParam->get(), juce::jlimit (3, 16, record->patternLength));
        EXPECT_EQ (p.resetParam->get(), record->reset);
        EXPECT_EQ (p.modeParam->getIndex(), juce::jlimit (0, 2, record->mode));
        EXPECT_EQ (p.uiScale.load(), 1.0f);
    }

    QuoravelGateAudioProcessor p;
    // Both times are far below the minimum and end at 0.1. The reset byte at offset 12 is the
    // fifth character of the text, the "l" of "<?xml", and any non-zero byte means on.
    restore (p, cut);
    EXPECT_EQ (p.attackParam->get(), 0.1f);
    EXPECT_EQ (p.decayParam->get(), 0.1f);
    EXPECT_TRUE (p.resetParam->get());
}

TEST_F (HostState, TextAfterAZeroByteIsIgnored)
{
    QuoravelGateAudioProcessor p;
    auto block = binaryBlock (document ({}, "<PARAM id=\"mode\" value=\"2.0\"/>") + "#garbage <<<");
    auto* text = static_cast<char*> (block.getData()) + 8;
    // "#garbage <<<" has 12 characters, so the zero replaces the "#" and the text ends right after
    // the closing root tag. The stored length still counts the rest, which has to be ignored for
    // the XML to parse.
    text[std::strlen (text) - 12] = 0;
    restore (p, block);
    EXPECT_EQ (p.modeParam->getIndex(), 2);
}

TEST_F (HostState, InvalidUtf8IsReadAsReplacementCharacters)
{
    const std::string texts[] = {
        "<quoravelGate gui_size=\"1.0\" name=\"\xff\xfe\xc3\"><PARAM id=\"mode\" value=\"1\"/>\xf0</quoravelGate>",
        "<quoravelGate gui_size=\"1.0\"><PARAM id=\"mode\" value=\"1\"/></quoravelGate>\xf0", // a lead byte at the very end
        "<quoravelGate gui_size=\"1.0\" a=\"\xed\xa0\x80\xe2\x82\"><PARAM id=\"mode\" value=\"1\"/></quoravelGate>",
        // Character references to no character at all.
        "<quoravelGate gui_size=\"1.0\" a=\"&#4294967295;&#xFFFFFFFF;&#xD800;&#0;x\"><PARAM id=\"mode\" value=\"1\"/></quoravelGate>",
    };

    for (const auto& raw : texts)
    {
        QuoravelGateAudioProcessor p;
        // The block is written from raw bytes because binaryBlock takes a juce::String, which is
        // no place for invalid UTF-8. No zero byte is added, so in the second text the lead byte
        // is the very last byte of the block and a decoder must not look for the bytes it
        // announces.
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) raw.size());
        out.write (raw.data(), raw.size());
        restore (p, out.getMemoryBlock());
        EXPECT_EQ (p.modeParam->getIndex(), 1);
        EXPECT_EQ (p.uiScale.load(), 1.0f);

        // What was read with replacements or odd character references has to be written as XML
        // that reads back to the same values.
        QuoravelGateAudioProcessor q;
        restore (q, saveState (p));
        EXPECT_EQ (valuesOf (q), valuesOf (p));
        EXPECT_EQ (q.uiScale.load(), 1.0f);
    }

    // A preset's root attribute keeps its replacement character through a save.
    QuoravelGateAudioProcessor named;
    // 26 is the byte count of the whole literal, with \xff as one byte. The literal is split so
    // that the b is not read as part of the hex escape.
    named.loadPresetXml (juce::String::fromUTF8 ("<quoravelGate name=\"a\xff" "b\"/>", 26));
    const auto first = juce::parseXML (textOf (saveState (named)));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getStringAttribute ("name"), juce::String (juce::CharPointer_UTF8 ("a\xef\xbf\xbd" "b")));
}

TEST_F (HostState, XmlTheReaderCannotBeTrustedWithChangesNothing)
{
    // The mode parameter stands after the nested elements, so it is reached only if the reader
    // gets through all of them. A reader that recurses once per level would need as many stack
    // frames as depth.
    const auto nested = [] (int depth)
    {
        juce::MemoryOutputStream m;
        m << "<quoravelGate gui_size=\"1.0\">";
        for (int i = 0; i < depth; ++i)
            m << "<a>";
        for (int i = 0; i < depth; ++i)
            m << "</a>";
        m << "<PARAM id=\"mode\" value=\"2.0\"/></quoravelGate>";
        return m.toString();
    };
    const auto siblings = [] (int count)
    {
        juce::MemoryOutputStream m;
        for (int i = 0; i < count; ++i)
            m << "<x" << i << "/>";
        return document (" gui_size=\"1.0\"", m.toString() + "<PARAM id=\"mode\" value=\"2.0\"/>");
    };
    const auto attributes = [] (int count)
    {
        juce::MemoryOutputStream m;
        for (int i = 0; i < count; ++i)
            m << " a" << i << "=\"\"";
        return document (" gui_size=\"1.0\"" + m.toString(), "<PARAM id=\"mode\" value=\"2.0\"/>");
    };

    // Every one of these documents asks for scale 1.0 and mode 2, so anything applied before the
    // refusal would be seen.
    const std::pair<const char*, juce::String> refused[] = {
        { "nested 200000 deep", nested (200000) },
        { "5000 siblings", siblings (5000) },
        { "20000 attributes", attributes (20000) },
        { "self-referring entity",
          "<!DOCTYPE quoravelGate [<!ENTITY a \"&xa;\">]><quoravelGate gui_size=\"1.0\">&a;<PARAM id=\"mode\" value=\"2.0\"/></quoravelGate>" },
        { "processing instruction before text",
          "<?xml version=\"1.0\"?><quoravelGate gui_size=\"1.0\"><?x?>text<PARAM id=\"mode\" value=\"2.0\"/></quoravelGate>" },
    };

    for (const auto& [name, text] : refused)
    {
        SCOPED_TRACE (name);
        QuoravelGateAudioProcessor p;
        setNonDefaults (p);
        const auto before = valuesOf (p);
        restore (p, binaryBlock (text));
        // These blocks are all longer than 84 bytes, yet they must not be taken for a record as
        // text that fails to parse is. A refused document leaves the parameters as they were and
        // the scale at the constructor's 0.666.
        EXPECT_EQ (valuesOf (p), before);
        EXPECT_EQ (p.uiScale.load(), 0.666f);
    }

    // Within the limits the same shapes are read.
    const std::pair<const char*, juce::String> accepted[] = {
        { "nested 300 deep", nested (300) },
        { "900 siblings", siblings (900) },
        { "5000 attributes", attributes (5000) },
        { "DTD without entities", "<!DOCTYPE quoravelGate><quoravelGate gui_size=\"1.0\"><PARAM id=\"mode\" value=\"2.0\"/></quoravelGate>" },
    };

    for (const auto& [name, text] : accepted)
    {
        SCOPED_TRACE (name);
        QuoravelGateAudioProcessor p;
        restore (p, binaryBlock (text));
        EXPECT_EQ (p.modeParam->getIndex(), 2);
        EXPECT_EQ (p.uiScale.load(), 1.0f);

        // What such a tree saves can be restored again.
        QuoravelGateAudioProcessor q;
        // A save writes the full set of parameters, so the document can be larger than the one
        // restored. It still has to stay within the reader's limits, or a host could not reload
        // its own session.
        restore (q, saveState (p));
        EXPECT_EQ (valuesOf (q), valuesOf (p));
        EXPECT_EQ (q.uiScale.load(), 1.0f);
    }
}
