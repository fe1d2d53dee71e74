// What the processor writes and reads with a comma-decimal C++ locale installed, as some hosts
// do: the same bytes as in the classic locale, read back to the same values.
#include "CommaDecimalLocale.h"
#include "StateTestSupport.h"
#include "UserFolders.h"

using namespace statetest;

namespace
{
class CommaLocale : public FreshHome
{
protected:
    // Values whose texts need a decimal point, the scale among them.
    static void setFractions (QuoravelGateAudioProcessor& p)
    {
        // Called first, so the two values set below hold whatever it chose for the attack and the
        // scale.
        setNonDefaults (p);
        *p.attackParam = 150.3f;
        p.uiScale = 0.666f;
    }

    // Writes the preset and reads the file back, so what is compared is the bytes on disk. The
    // checks are EXPECT because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    static juce::MemoryBlock presetBytes (QuoravelGateAudioProcessor& p, const juce::File& file)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (p.writePresetFile (file));
        EXPECT_TRUE (file.loadFileAsData (bytes));
        return bytes;
    }
};
} // namespace

TEST_F (CommaLocale, HostStateIsTheClassicBlockAndReadsBack)
{
    QuoravelGateAudioProcessor p;
    setFractions (p);
    // Must be saved before the comma locale exists, as this is the reference for the rest of the
    // test.
    const auto classic = saveState (p);
    const auto text = textOf (classic);
    // Checks the reference itself: without fractions in it, the comparisons below would pass in
    // any locale. The long digits are the float 0.666f widened to a double.
    ASSERT_TRUE (text.contains ("gui_size=\"0.6660000085830688\"")) << text;
    ASSERT_TRUE (text.contains ("<PARAM id=\"attack\" value=\"150.3000030517578\"/>")) << text;
    ASSERT_TRUE (text.contains ("<PARAM id=\"mode\" value=\"1.0\"/>")) << text;

    qgtest::CommaDecimalLocale comma;
    const auto saved = saveState (p);
    EXPECT_EQ (textOf (saved), text);
    EXPECT_EQ (saved, classic);

    QuoravelGateAudioProcessor other;
    restore (other, saved);
    EXPECT_EQ (valuesOf (other), valuesOf (p));
    EXPECT_EQ (other.uiScale.load(), 0.666f);
    EXPECT_EQ (saveState (other), classic);
}

TEST_F (CommaLocale, PresetFileIsTheClassicFileAndLoadsBack)
{
    QuoravelGateAudioProcessor p;
    setFractions (p);
    const auto file = home.getChildFile ("Preset.xml");
    const auto classic = presetBytes (p, file);
    ASSERT_TRUE (classic.toString().contains ("<PARAM id=\"decay\" value=\"45.59999847412109\"/>")) << classic.toString();

    qgtest::CommaDecimalLocale comma;
    // Overwrites the classic file, so the load below reads what was written under the comma
    // locale.
    EXPECT_EQ (presetBytes (p, file).toString(), classic.toString());

    QuoravelGateAudioProcessor other;
    other.loadPresetXml (file.loadFileAsString());
    EXPECT_EQ (valuesOf (other), valuesOf (p));
    EXPECT_EQ (presetBytes (other, file), classic);
}

TEST_F (CommaLocale, ValueTextsKeepTheirPoint)
{
    qgtest::CommaDecimalLocale comma;
    QuoravelGateAudioProcessor p;

    struct Case
    {
        juce::AudioParameterFloat* param;
        float value;
        const char* text;
    };

    // 1234.5 lies above the range and is clamped to 200, hence "200.0 ms".
    for (const auto& c : { Case { p.attackParam, 1.0f, "1.0 ms" }, Case { p.attackParam, 1234.5f, "200.0 ms" },
                           Case { p.decayParam, 0.1f, "0.1 ms" }, Case { p.decayParam, 12.3f, "12.3 ms" },
                           Case { p.mixAmountParam, 37.0f, "63% Dry / 37% Wet" } })
    {
        *c.param = c.value;
        EXPECT_EQ (c.param->getCurrentValueAsText(), c.text);
        const auto& asParameter = static_cast<const juce::AudioProcessorParameter&> (*c.param);
        // Compared with get() and not c.value because of that clamping. For the mix, the number
        // wanted back is the wet 37, not the leading 63.
        EXPECT_FLOAT_EQ (c.param->convertFrom0to1 (asParameter.getValueForText (c.text)), c.param->get()) << c.text;
    }
}

TEST_F (CommaLocale, SizeDefaultIsReadWithItsPoint)
{
    // The file has to be there before the processor is constructed: the scale is checked with no
    // load call in between.
    auto file = ktw::Legacy::getUiDefaultFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("0.5"));

    qgtest::CommaDecimalLocale comma;
    QuoravelGateAudioProcessor p;
    EXPECT_EQ (p.uiScale.load(), 0.5f);
}
