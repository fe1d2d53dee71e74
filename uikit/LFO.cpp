/*
 * Creates the speed, depth and slew parameters and formats their values as text. The speed and
 * slew formatters capture the LFO itself, so it must stay at the same address for as long as those
 * parameters can ask for text. Speed text also depends on the sync parameters: when synced, the
 * same value reads as a division instead of hertz.
 */
#include "LFO.h"

#include <cmath>

namespace ktw
{
const std::array<juce::String, 21> lfoDivisionNames {
    "64 bars", "32 bars", "24 bars", "16 bars", "12 bars", "8 bars", "6 bars",
    "4 bars", "3 bars", "2 bars", "1.5 bars", "1 bar", "3/4", "1/2",
    "3/8", "1/4", "1/8", "1/12", "1/16", "1/32", "1/64"
};

namespace
{
// A parameter's own value (not its normalised one): a switch reads 0 or 1, a choice its index.
float plainValueOf (const juce::RangedAudioParameter& param)
{
    return param.convertFrom0to1 (param.getValue());
}

int divisionIndexOf (float proportion)
{
    const auto scaled = proportion * (float) lfoDivisionNames.size();

    // Written so that NaN lands on the first division instead of an undefined conversion.
    if (! (scaled > 0.0f))
        return 0;

    constexpr auto last = (int) lfoDivisionNames.size() - 1;
    // The 21 names share the proportion equally: 0.5 gives 10.5 and so index 10, "1.5 bars". A
    // proportion of 1 gives 21, which the clamp brings back to the last index, 20.
    return scaled >= (float) last ? last : (int) scaled;
}
} // namespace

std::unique_ptr<juce::AudioParameterFloat> LFO::createSpeedParameter (float defaultHertz)
{
    juce::NormalisableRange<float> range (0.01f, 20.0f);
    // Puts 1 Hz at the middle of the control's travel, which is also the proportion that picks the
    // division.
    range.setSkewForCentre (1.0f);

    auto param = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { speedId, parameterVersion }, "LFO Speed", range, defaultHertz,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (
            [this] (float value, int) { return speedValueToText (*this, value); }));
    // Ownership goes to the caller; this plain pointer stays behind for speedValueToText and is
    // valid only while the parameter lives.
    speedParameter = param.get();
    return param;
}

std::unique_ptr<juce::AudioParameterFloat> LFO::createDepthParameter()
{
    return std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { depthId, parameterVersion }, "LFO Depth", juce::NormalisableRange<float> (-1.0f, 1.0f),
        0.5f, juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                  [] (float value, int) { return depthValueToText (value); }));
}

std::unique_ptr<juce::AudioParameterInt> LFO::createSlewRateParameter()
{
    return std::make_unique<juce::AudioParameterInt> (
        juce::ParameterID { slewRateId, parameterVersion }, "LFO Slew", 0, 96000, 0,
        juce::AudioParameterIntAttributes().withStringFromValueFunction (
            [this] (int value, int) { return slewRateValueToText (*this, value); }));
}

juce::String speedValueToText (const LFO& lfo, float value)
{
    // Without a sync parameter the speed reads as free-running.
    const auto synced = lfo.syncParameter != nullptr && plainValueOf (*lfo.syncParameter) >= 0.5f;

    if (synced && lfo.speedParameter != nullptr)
    {
        auto text = lfoDivisionNames[(size_t) divisionIndexOf (lfo.speedParameter->convertTo0to1 (value))];

        if (lfo.syncTypeParameter != nullptr)
        {
            const auto type = juce::roundToInt (plainValueOf (*lfo.syncTypeParameter));
            if (type == 1)
                text << "T";
            else if (type == 2)
                text << "D";
        }

        return text;
    }

    // Slow speeds get more decimals to stay distinguishable: 0.050Hz, 0.50Hz, 5.0Hz.
    const auto decimals = value < 0.1f ? 3 : value < 1.0f ? 2 : 1;
    return juce::String (value, decimals) + "Hz";
}

juce::String depthValueToText (float value)
{
    // Adding zero turns -0 into +0, which would otherwise read "+-0.0%".
    const auto percent = value * 100.0f + 0.0f;
    // Negative numbers bring their own minus sign, so only the plus is added: 0.5 reads "+50.0%".
    return (value >= 0.0f ? "+" : "") + juce::String (percent, 1) + "%";
}

juce::String slewRateValueToText (const LFO& lfo, int value)
{
    // The value counts samples, so its text follows the rate: 4800 reads 100ms at 48000 but 50ms
    // at 96000.
    const auto seconds = (double) value / lfo.sampleRate;

    // Rounded to a tenth first, then cut to whole milliseconds: 123.96 reads 124ms.
    if (seconds < 0.5)
        return juce::String (seconds * 1000.0, 1).dropLastCharacters (2) + "ms";

    return juce::String (seconds, 2) + "s";
}
} // namespace ktw
