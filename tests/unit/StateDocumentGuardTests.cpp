// The check in front of the framework's XML reader, through both readers of state documents.
#include "PluginStateDocument.h"
#include "StateTestSupport.h"
#include "XmlDocumentCases.h"

#include <chrono>

using namespace statetest;

namespace
{
// Sends each sample document through the direct check, the host state route and the preset route,
// using a new processor for each route. Accepted documents must set the expected values, and
// refused ones must leave all values as they were. Each test runs in a fresh home folder that is
// deleted afterwards.
class StateDocumentGuard : public ::testing::Test
{
protected:
    void SetUp() override { home = qgtest::useFreshHome(); }
    void TearDown() override { home.deleteRecursively(); }

    juce::File home;
};
} // namespace

TEST_F (StateDocumentGuard, HarmlessDocumentsRestoreTheirValues)
{
    for (const auto& c : qgtest::harmlessDocuments())
    {
        SCOPED_TRACE (c.name);
        const auto text = juce::String::fromUTF8 (c.text.c_str());
        EXPECT_TRUE (PluginStateDocument::isSafeToParse (text));

        QuoravelGateAudioProcessor host;
        restore (host, binaryBlock (text));
        EXPECT_EQ (host.modeParam->getIndex(), 2);
        EXPECT_FLOAT_EQ (host.mixAmountParam->get(), 25.0f);
        EXPECT_EQ (host.uiScale.load(), 1.0f);

        QuoravelGateAudioProcessor preset;
        preset.loadPresetXml (text);
        EXPECT_EQ (preset.modeParam->getIndex(), 2);
        EXPECT_FLOAT_EQ (preset.mixAmountParam->get(), 25.0f);
        // Loading a preset leaves the interface scale at 0.666, whereas restoring host state above
        // sets it to 1.
        EXPECT_EQ (preset.uiScale.load(), 0.666f);
    }
}

TEST_F (StateDocumentGuard, ReaderHazardsAreRefusedWhole)
{
    for (const auto& c : qgtest::readerHazards())
    {
        SCOPED_TRACE (c.name);
        const auto text = juce::String::fromUTF8 (c.text.c_str());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE (PluginStateDocument::isSafeToParse (text));

        // Refused host state changes nothing, not even the scale, and is not read as the old record.
        QuoravelGateAudioProcessor host;
        // Starting away from the defaults makes a silent reset to defaults visible as a change.
        setNonDefaults (host);
        const auto before = valuesOf (host);
        restore (host, binaryBlock (text));
        EXPECT_EQ (valuesOf (host), before);
        EXPECT_EQ (host.uiScale.load(), 0.666f);

        QuoravelGateAudioProcessor preset;
        setNonDefaults (preset);
        preset.loadPresetXml (text);
        // The values saved from the first processor serve here too, since both were set up by the
        // same call.
        EXPECT_EQ (valuesOf (preset), before);

        EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (5)) << "the check itself must be quick";
    }
}
