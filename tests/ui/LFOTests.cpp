/*
 * Checks the text an LFO gives for its speed, depth and slew values, both through the free
 * functions and through the parameters a host would query. A speed is shown as a note division or
 * in hertz, depending on the sync switch the LFO points to, so the fixture wires switches of its
 * own into the LFO and flips them before asking for text. Slew text depends on the LFO's sample
 * rate, which the tests set directly. No audio is processed here; the results are strings compared
 * exactly.
 */
#include "LFO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
// The text a host shows for a normalised value.
juce::String hostText (const juce::AudioProcessorParameter& param, float normalised)
{
    return param.getText (normalised, 0);
}

// An LFO with its speed parameter from the factory and sync switches of the owner's own.
struct LFOTexts : testing::Test
{
    // The LFO keeps plain pointers to the two switches, so a test can take a switch away by
    // setting its pointer to null.
    LFOTexts()
    {
        lfo.syncParameter = &sync;
        lfo.syncTypeParameter = &syncType;
    }

    void setSynced (bool on) { sync.setValueNotifyingHost (on ? 1.0f : 0.0f); }
    // A host sets parameters in the range 0 to 1, so the index is converted first: index 2 of the
    // four choices becomes 2/3.
    void setSyncType (int index) { syncType.setValueNotifyingHost (syncType.convertTo0to1 ((float) index)); }
    float speedAt (float proportion) const { return speed->convertFrom0to1 (proportion); }

    // Must stay declared before speed, whose initialiser calls a method of this object.
    ktw::LFO lfo;
    std::unique_ptr<juce::AudioParameterFloat> speed = lfo.createSpeedParameter (1.0f);
    juce::AudioParameterBool sync { juce::ParameterID { "sync", 1 }, "Sync", false };
    juce::AudioParameterChoice syncType { juce::ParameterID { "syncType", 1 }, "Sync Type",
                                          { "Straight", "Triplet", "Dotted", "Other" }, 0 };
};
} // namespace

TEST_F (LFOTexts, EachDivisionCoversOneTwentyFirstOfTheRange)
{
    setSynced (true);
    ASSERT_EQ (lfo.speedParameter, speed.get());

    EXPECT_EQ (speedValueToText (lfo, speedAt (0.0f)), "64 bars");
    EXPECT_EQ (speedValueToText (lfo, speedAt (1.0f)), "1/64");

    for (size_t i = 0; i < ktw::lfoDivisionNames.size(); ++i)
    {
        // Slot i runs from i/21 to (i+1)/21 of the range; for i = 18 that is 0.857 to 0.905.
        // Probing 0.002 inside both ends keeps float rounding at a boundary from picking the
        // neighbour.
        const auto low = (float) i / 21.0f, high = (float) (i + 1) / 21.0f;
        EXPECT_EQ (speedValueToText (lfo, speedAt (low + 0.002f)), ktw::lfoDivisionNames[i]) << i;
        EXPECT_EQ (speedValueToText (lfo, speedAt (high - 0.002f)), ktw::lfoDivisionNames[i]) << i;
    }

    // Beyond the range the range's own clamping places the value.
    EXPECT_EQ (speedValueToText (lfo, 1000.0f), "1/64");
    EXPECT_EQ (speedValueToText (lfo, -5.0f), "64 bars");
    // Clamping has no right place for a NaN, so any division name is accepted.
    const auto nanText = speedValueToText (lfo, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE (std::find (ktw::lfoDivisionNames.begin(), ktw::lfoDivisionNames.end(), nanText), ktw::lfoDivisionNames.end());
}

TEST_F (LFOTexts, SyncTypeSelectsTheSuffix)
{
    setSynced (true);
    // The middle of slot 18, about 0.881, well away from both neighbours.
    const auto sixteenth = speedAt (18.5f / 21.0f);
    const std::pair<int, const char*> cases[] = { { 0, "1/16" }, { 1, "1/16T" }, { 2, "1/16D" }, { 3, "1/16" } };

    for (auto& [type, text] : cases)
    {
        setSyncType (type);
        EXPECT_EQ (speedValueToText (lfo, sixteenth), text) << type;
        // Hosts see the same text through the parameter.
        EXPECT_EQ (hostText (*speed, 18.5f / 21.0f), text) << type;
    }

    // With no sync type switch the division is shown without a suffix, as for the first choice.
    lfo.syncTypeParameter = nullptr;
    EXPECT_EQ (speedValueToText (lfo, sixteenth), "1/16");
}

TEST_F (LFOTexts, FreeRunningSpeedInHertz)
{
    // Three decimals below 0.1, two below 1 and one from there on. The choice is made on the
    // unrounded value, so 0.0999 reads 0.100Hz and not 0.10Hz.
    const std::pair<float, const char*> cases[] = {
        { 0.05f, "0.050Hz" }, { 0.0999f, "0.100Hz" }, { 0.1f, "0.10Hz" }, { 0.5f, "0.50Hz" },
        { 1.0f, "1.0Hz" }, { 2.0f, "2.0Hz" }, { 12.34f, "12.3Hz" },
    };

    for (auto& [value, text] : cases)
        EXPECT_EQ (speedValueToText (lfo, value), text) << value;

    // Without a sync switch the speed is always free-running.
    setSynced (true);
    lfo.syncParameter = nullptr;
    EXPECT_EQ (speedValueToText (lfo, 2.0f), "2.0Hz");
}

TEST (LFODepthText, SignedPercentWithOneDecimal)
{
    // Negative zero must not show a minus sign.
    const std::pair<float, const char*> cases[] = {
        { 0.5f, "+50.0%" }, { -0.25f, "-25.0%" }, { 0.0f, "+0.0%" }, { -0.0f, "+0.0%" },
        { 1.0f, "+100.0%" }, { -1.0f, "-100.0%" }, { 0.12345f, "+12.3%" },
    };

    for (auto& [value, text] : cases)
        EXPECT_EQ (ktw::depthValueToText (value), text) << value;

    ktw::LFO lfo;
    auto depth = lfo.createDepthParameter();
    // The depth range runs from -1 to 1, so the host's midpoint is no modulation at all.
    EXPECT_EQ (hostText (*depth, 0.5f), "+0.0%");
    EXPECT_EQ (hostText (*depth, 0.0f), "-100.0%");
}

TEST (LFOSlewText, MillisecondsBelowHalfASecondThenSeconds)
{
    struct Case { double sampleRate; int value; const char* text; };
    // Value is in samples: 1234 at 10000 Hz is 123.4 ms. The unit is chosen before rounding, so
    // 499.98 ms reads 500ms while exactly half a second reads 0.50s.
    const Case cases[] = {
        { 48000.0, 0, "0ms" },
        { 10000.0, 1234, "123ms" },   // 123.4 ms
        { 100000.0, 12396, "124ms" }, // 123.96 ms rounds to 124.0 before the decimal goes
        { 48000.0, 23999, "500ms" },  // 499.98 ms
        { 48000.0, 24000, "0.50s" },
        { 48000.0, 60000, "1.25s" },
    };

    for (auto& c : cases)
    {
        ktw::LFO lfo;
        lfo.sampleRate = c.sampleRate;
        EXPECT_EQ (slewRateValueToText (lfo, c.value), c.text) << c.value << " at " << c.sampleRate;
    }

    // The parameter's text follows the LFO's sample rate as it changes.
    ktw::LFO lfo;
    auto slew = lfo.createSlewRateParameter();
    lfo.sampleRate = 48000.0;
    EXPECT_EQ (hostText (*slew, slew->convertTo0to1 (24000.0f)), "0.50s");
    // The same 24000 samples last half as long at twice the rate, and the parameter created
    // earlier must notice.
    lfo.sampleRate = 96000.0;
    EXPECT_EQ (hostText (*slew, slew->convertTo0to1 (24000.0f)), "250ms");
}
