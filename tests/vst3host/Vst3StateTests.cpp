// Host state through the built VST3 bundle, as a DAW saves and restores it.
#include "FileAccess.h"
#include "HostedPlugin.h"
#include "LegacyRecordSample.h"
#include "TestEnvironment.h"
#include "XmlDocumentCases.h"

#include <gtest/gtest.h>

using namespace qgtest;

namespace
{
// The plug-in's own document inside the component state (the client adds data after it).
std::unique_ptr<juce::XmlElement> pluginDocumentOf (juce::AudioPluginInstance& instance)
{
    // Unwraps two layers: the host's document gives the component state, whose header and length
    // let getXmlFromBinary read the XML and ignore what follows. The result is null if there is no
    // such document.
    const auto componentState = componentStateOf (instance);
    return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) componentState.getSize());
}

// Part of a restore may arrive through the message loop, so the loop runs before the caller looks
// at the instance.
void restoreAndSettle (juce::AudioPluginInstance& instance, const juce::MemoryBlock& hostState)
{
    instance.setStateInformation (hostState.getData(), (int) hostState.getSize());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}
} // namespace

TEST (Vst3State, EveryParameterAndTheScaleReachAnotherInstance)
{
    auto first = createVst3Instance();
    auto second = createVst3Instance();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    // A project saved at the large interface size.
    juce::XmlElement sizedDocument ("quoravelGate");
    // This goes in before the parameters are changed, so that restoring it cannot overwrite them.
    sizedDocument.setAttribute ("gui_size", 1.0);
    juce::MemoryBlock sized;
    juce::AudioProcessor::copyXmlToBinary (sizedDocument, sized);
    restoreAndSettle (*first, hostStateHolding (sized));

    // Every parameter away from its default.
    const auto ids = parameterIds();
    for (int i = 0; i < ids.size(); ++i)
    {
        auto* p = findParameter (*first, ids[i]);
        ASSERT_NE (p, nullptr) << ids[i];
        // Picks a value on the other side of the middle: 0.0 to 0.4 for a default above 0.5,
        // otherwise 0.6 to 1.0. The mix, index 21 with default 1.0, gets 0.1. The i % 5 part makes
        // neighbours differ, so values restored to the wrong parameter would show.
        const auto target = p->getDefaultValue() > 0.5f ? 0.1f * (float) (i % 5) : 1.0f - 0.1f * (float) (i % 5);
        p->setValueNotifyingHost (target);
    }
    // Has to come before the save, or the state would still hold the old values.
    deliverParameterChanges (*first);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    restoreAndSettle (*second, state);

    for (const auto& id : ids)
    {
        SCOPED_TRACE (id);
        // Each text shows the value to the parameter's own resolution.
        EXPECT_NE (findParameter (*first, id)->getValue(), findParameter (*first, id)->getDefaultValue());
        EXPECT_EQ (findParameter (*second, id)->getCurrentValueAsText(), findParameter (*first, id)->getCurrentValueAsText());
    }

    const auto document = pluginDocumentOf (*second);
    ASSERT_NE (document, nullptr);
    // The second instance never received the sized document directly, so the size can only have
    // come with the first one's saved state.
    EXPECT_EQ (document->getStringAttribute ("gui_size"), "1.0");
}

TEST (Vst3State, LegacyRecordHandedToThePluginIsApplied)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);

    // The record takes the place of the component state as it is, without the plug-in's XML around
    // it.
    restoreAndSettle (*instance, hostStateHolding (legacyRecordSample()));

    const juce::StringArray stepTexts { "Off", "Half", "Full", "Ratchet" };
    // The four choices repeat along the pattern: step index 5 gives 5 % 4 = 1, "Half".
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (findParameter (*instance, "pattern" + juce::String (i))->getCurrentValueAsText(), stepTexts[i % 4]) << i;

    EXPECT_EQ (findParameter (*instance, "attack")->getCurrentValueAsText(), "5.0 ms");
    EXPECT_EQ (findParameter (*instance, "decay")->getCurrentValueAsText(), "20.0 ms");
    EXPECT_EQ (findParameter (*instance, "patternLength")->getCurrentValueAsText(), "16");
    EXPECT_EQ (findParameter (*instance, "reset")->getCurrentValueAsText(), "On");
    EXPECT_EQ (findParameter (*instance, "mode")->getCurrentValueAsText(), "MIDI Gate");
    EXPECT_EQ (findParameter (*instance, "mix_amount")->getCurrentValueAsText(), "0% Dry / 100% Wet");

    // The record carries no scale: the instance keeps its own.
    const auto document = pluginDocumentOf (*instance);
    ASSERT_NE (document, nullptr);
    // The float nearest 0.666, printed after widening to double; the same text marks the default
    // scale in the tests below.
    EXPECT_EQ (document->getStringAttribute ("gui_size"), "0.6660000085830688");
}

TEST (Vst3State, StoredDefaultScaleReachesTheHostOnlyWhenReadableAndFinite)
{
    struct Case
    {
        const char* text;
        bool readable;
        const char* guiSize;
    };

    // The text "0.5" appears twice and differs only in whether the file can be read, so the last
    // case shows the effect of access alone. The value -1e300 is finite as a double but outside
    // the range of a float.
    for (const auto& c : { Case { "0.5", true, "0.5" }, Case { "nan", true, "0.6660000085830688" },
                           Case { "inf", true, "0.6660000085830688" }, Case { "-1e300", true, "0.6660000085830688" },
                           Case { "0.5", false, "0.6660000085830688" } })
    {
        SCOPED_TRACE (juce::String (c.text) + (c.readable ? "" : ", unreadable"));
        // A new home for each case, set before the folder is looked up, so that no case finds the
        // file of the one before.
        useFreshHome();
        const auto file = productFolder().getChildFile (".uidefault");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (c.text));

        std::unique_ptr<juce::AudioPluginInstance> instance;
        {
            // The file is blocked only while the instance is created, and after its text was
            // written. The check on holds() stops the case if the block did not take effect, as
            // the result would then prove nothing.
            const auto unreadable = c.readable ? nullptr : std::make_unique<ScopedUnreadableFile> (file);
            ASSERT_TRUE (unreadable == nullptr || unreadable->holds());
            instance = createVst3Instance();
        }
        ASSERT_NE (instance, nullptr);

        const auto document = pluginDocumentOf (*instance);
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getStringAttribute ("gui_size"), juce::String (c.guiSize));
    }
}

TEST (Vst3State, HarmlessDocumentsRestoreAndReaderHazardsChangeNothing)
{
    useFreshHome(); // no stored default scale

    // What a fresh instance shows after the host handed it the document.
    const auto restoredFrom = [] (const std::string& text)
    {
        // A lambda that returns a value cannot use gtest's fatal assertions, so a missing document
        // is reported as a text that matches neither expectation.
        auto instance = createVst3Instance();
        const auto bytes = binaryStateBytes (text);
        restoreAndSettle (*instance, hostStateHolding ({ bytes.data(), bytes.size() }));
        const auto document = pluginDocumentOf (*instance);
        return juce::StringArray { findParameter (*instance, "mode")->getCurrentValueAsText(),
                                   findParameter (*instance, "mix_amount")->getCurrentValueAsText(),
                                   document != nullptr ? document->getStringAttribute ("gui_size") : "no document" };
    };

    // All three expected values differ from the defaults, so a document that was ignored would
    // fail here.
    for (const auto& c : harmlessDocuments())
        EXPECT_EQ (restoredFrom (c.text), juce::StringArray ({ "MIDI Gate", "75% Dry / 25% Wet", "1.0" })) << c.name;

    // Here the expected values are the defaults of a fresh instance, so even a partly applied
    // document would show in the mode, the mix or the scale.
    for (const auto& c : readerHazards())
        EXPECT_EQ (restoredFrom (c.text), juce::StringArray ({ "Free Run", "0% Dry / 100% Wet", "0.6660000085830688" })) << c.name;
}
