// What a DAW sees of the built VST3 bundle, through the framework's plug-in hosting.
#include "HostedPlugin.h"
#include "MixTextCases.h"

#include <gtest/gtest.h>

using namespace qgtest;

TEST (Vst3Host, DescriptionShowsTheIdentity)
{
    const auto description = describeVst3();
    // The scan gives null unless it finds exactly one plug-in, so this also fails when the bundle
    // offers several.
    ASSERT_NE (description, nullptr);
    EXPECT_EQ (description->name, "quoravelGate");
    EXPECT_EQ (description->manufacturerName, "Korvel Tonworks");
    EXPECT_EQ (description->version, "1.2.1");
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_EQ (description->category, "Fx|Fx Tools");
    EXPECT_FALSE (description->isInstrument);
    EXPECT_EQ (description->numInputChannels, 4); // main stereo in + stereo side input
    EXPECT_EQ (description->numOutputChannels, 2);
}

TEST (Vst3Host, MidiInputAndNoMidiOutput)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_FALSE (instance->isMidiEffect());
    EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 1.0);
}

TEST (Vst3Host, BusesAsDeclared)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    // getBusCount (true) counts inputs and (false) outputs. Both are fatal because getBus returns
    // null past the count and its result is dereferenced below.
    ASSERT_EQ (instance->getBusCount (true), 2);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (instance->getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST (Vst3Host, TwentyTwoParametersInOrderWithDefaults)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);

    // The id only labels failures. Parameters are matched by position, so the order of these rows
    // is what the test demands.
    struct Row
    {
        juce::String id, name, defaultText;
    };
    std::vector<Row> rows;
    // Ids count from 0 but the displayed names from 1: "pattern0" is shown as "Pattern Step 1".
    for (int i = 0; i < 16; ++i)
        rows.push_back ({ "pattern" + juce::String (i), "Pattern Step " + juce::String (i + 1), "Half" });
    rows.push_back ({ "patternLength", "Pattern Length", "16" });
    rows.push_back ({ "mode", "Mode", "Free Run" });
    rows.push_back ({ "reset", "Reset pattern", "Off" });
    rows.push_back ({ "attack", "Attack", "1.0 ms" });
    rows.push_back ({ "decay", "Decay", "10.0 ms" });
    rows.push_back ({ "mix_amount", "Mix Amount", "0% Dry / 100% Wet" });

    const auto& params = instance->getParameters();
    // At least as many, not exactly, because further parameters may follow; fatal because the rows
    // index into the list.
    ASSERT_GE (params.size(), (int) rows.size());

    // What follows ours belongs to the VST3 client: its bypass and the MIDI controller
    // parameters through which VST3 hosts deliver controllers.
    for (int i = (int) rows.size(); i < params.size(); ++i)
    {
        const auto name = params[i]->getName (100);
        EXPECT_TRUE (name == "Bypass" || name.startsWith ("MIDI CC ")) << name;
    }

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (rows[i].id.toStdString());
        auto* p = params[(int) i];
        EXPECT_EQ (p->getName (100), rows[i].name);
        EXPECT_EQ (p->getCurrentValueAsText(), rows[i].defaultText);
        // Both values are normalised to 0..1; the tolerance allows for rounding on the way through
        // the host.
        EXPECT_NEAR (p->getValue(), p->getDefaultValue(), 1.0e-6);
        EXPECT_TRUE (p->isAutomatable());
    }
}

TEST (Vst3Host, TypedMixTextsGiveTheWetAmount)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    auto* mix = findParameter (*instance, "mix_amount");
    ASSERT_NE (mix, nullptr);

    // getValueForText returns a normalised value, so it is scaled by 100 to compare with the wet
    // percentage.
    for (const auto& c : mixTextCases)
        EXPECT_NEAR (mix->getValueForText (c.text) * 100.0, c.wet, 1.0e-4) << c.text;

    // Every text the host shows reads back as the value it shows.
    for (int wet = 0; wet <= 100; ++wet)
    {
        // For example, 25 is passed as 0.25, shown as "75% Dry / 25% Wet", and has to read back as
        // 25.
        const auto text = mix->getText ((float) wet / 100.0f, 100);
        EXPECT_NEAR (mix->getValueForText (text) * 100.0, wet, 1.0e-4) << text;
    }
}

TEST (Vst3Host, StateSavedByOneInstanceRestoresInAnother)
{
    auto first = createVst3Instance();
    auto second = createVst3Instance();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    // Normalised values, not the displayed ones: a mode of 1.0 is the last choice, "MIDI Gate".
    const std::pair<const char*, float> changes[] = {
        { "pattern0", 0.0f }, { "pattern5", 1.0f }, { "patternLength", 5.0f / 13.0f }, { "mode", 1.0f },
        { "reset", 1.0f }, { "attack", 0.25f }, { "decay", 0.75f }, { "mix_amount", 0.37f },
    };

    for (const auto& [id, value] : changes)
    {
        auto* p = findParameter (*first, id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (value);
    }

    // Without this block the component would not yet hold the changes, and the saved state would
    // carry the old values.
    deliverParameterChanges (*first);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    second->setStateInformation (state.getData(), (int) state.getSize());
    // Lets messages posted during the restore arrive before the second instance is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    for (const auto& [id, value] : changes)
    {
        juce::ignoreUnused (value);
        SCOPED_TRACE (id);
        // The texts of both instances are compared, not the numbers above, because a parameter may
        // round a value to its own resolution.
        EXPECT_EQ (findParameter (*second, id)->getCurrentValueAsText(),
                   findParameter (*first, id)->getCurrentValueAsText());
    }
}

TEST (Vst3Host, AudioPassesThroughTheMainBus)
{
    auto instance = createVst3Instance (48000.0, 256);
    ASSERT_NE (instance, nullptr);

    // Full steps, instant attack, dry/wet at 0 % wet: the output must equal the input.
    findParameter (*instance, "mix_amount")->setValueNotifyingHost (0.0f);

    // Four channels for the main pair and the side input; processing is in place, so the output
    // replaces channels 0 and 1.
    juce::AudioBuffer<float> buffer (4, 256);
    // Channel c runs c samples ahead of channel 0, so swapped or merged channels would not match.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 256; ++i)
            buffer.setSample (c, i, std::sin (0.05f * (float) (i + c)));

    // A separate copy, since processBlock overwrites the buffer it is given.
    juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;

    // Let the mix ramp settle on 0 % wet first.
    for (int block = 0; block < 3; ++block)
    {
        // The signal is reloaded for each block, as the last output stands in the buffer. Only the
        // third block is compared, so the ramp has the first 512 samples, about 10.7 ms, to
        // finish.
        buffer.makeCopyOf (input);
        instance->processBlock (buffer, midi);
    }

    // Only the two output channels are compared; the side input's channels carry no output.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ (buffer.getSample (c, i), input.getSample (c, i)) << c << " " << i;
}
