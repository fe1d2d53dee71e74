// Texts and numbers of the built VST3 bundle, whatever the host's locale: the state it
// writes, and what typed attack and decay texts give.
#include "CommaDecimalLocale.h"
#include "HostedPlugin.h"
#include "TimeTextCases.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qgtest;

namespace
{
// The plug-in's own document text inside the component state.
juce::String pluginDocumentTextOf (juce::AudioPluginInstance& instance)
{
    // The text starts at byte 8, and bytes 4 to 7 hold its length as a little-endian integer, so
    // that count and not the block size decides where it ends.
    const auto state = componentStateOf (instance);
    // A state of 8 bytes or fewer has no text after its header; the empty string returned then
    // fails the caller's contains checks.
    if (state.getSize() <= 8)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (state.getData()) + 4));
}

// Maps a plain value linearly onto the 0 to 1 a host sends, so minimum and maximum must be the
// parameter's own range: mode 1.0 in 0 to 2 becomes 0.5.
void setPlain (juce::AudioPluginInstance& instance, const char* id, float plain, float minimum, float maximum)
{
    findParameter (instance, id)->setValueNotifyingHost ((plain - minimum) / (maximum - minimum));
}
} // namespace

TEST (Vst3Texts, StateAndTextsAreTheClassicOnesWithACommaLocale)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    setPlain (*instance, "attack", 150.3f, 0.1f, 200.0f);
    setPlain (*instance, "decay", 45.6f, 0.1f, 200.0f);
    setPlain (*instance, "mode", 1.0f, 0.0f, 2.0f);
    deliverParameterChanges (*instance);

    // Both references are taken before the comma locale exists; taken later, they would carry the
    // same locale fault as the values compared with them.
    const auto classic = componentStateOf (*instance);
    const auto text = pluginDocumentTextOf (*instance);
    ASSERT_TRUE (text.contains ("gui_size=\"0.6660000085830688\"")) << text;
    ASSERT_TRUE (text.contains ("<PARAM id=\"mode\" value=\"1.0\"/>")) << text;
    // Matched only up to the decimal point, because 150.3 passes through a normalised float and
    // its last digits may differ.
    ASSERT_TRUE (text.contains ("<PARAM id=\"attack\" value=\"150.")) << text;

    CommaDecimalLocale comma;
    EXPECT_EQ (pluginDocumentTextOf (*instance), text);
    EXPECT_EQ (componentStateOf (*instance), classic);
    EXPECT_EQ (findParameter (*instance, "attack")->getCurrentValueAsText(), "150.3 ms");
    EXPECT_EQ (findParameter (*instance, "decay")->getCurrentValueAsText(), "45.6 ms");
}

TEST (Vst3Texts, TimeTextsGiveFiniteValuesInRange)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);

    for (const auto* id : { "attack", "decay" })
        for (const auto& c : timeTextCases)
        {
            SCOPED_TRACE (juce::String (id) + ": " + c.text);
            const auto normalised = findParameter (*instance, id)->getValueForText (c.text);
            ASSERT_TRUE (std::isfinite (normalised));
            // Undoes the normalisation over 0.1 to 200 ms: 0.5 gives 0.1 + 99.95 = 100.05 ms.
            EXPECT_NEAR (0.1 + normalised * 199.9, c.milliseconds, 1.0e-3);
        }
}
