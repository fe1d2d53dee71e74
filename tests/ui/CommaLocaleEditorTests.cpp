// The window's own number texts with a comma-decimal C++ locale installed, as some hosts do:
// the size default and the factory presets read as they do in the classic locale.
#include "CommaDecimalLocale.h"
#include "FactoryPresets.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "TestEnvironment.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

TEST (CommaLocaleEditor, SizeDefaultIsWrittenWithAPointAndReadsBack)
{
    const auto home = qgtest::useFreshHome();
    qgtest::CommaDecimalLocale comma;

    struct Case
    {
        float scale;
        const char* text;
    };

    for (const auto& c : { Case { 0.5f, "0.5" }, Case { 0.666f, "0.666" }, Case { 1.0f, "1" } })
    {
        SCOPED_TRACE (c.text);
        {
            QuoravelGateAudioProcessor processor;
            processor.uiScale = c.scale;
            QuoravelGateAudioProcessorEditor editor (processor, processor.apvts);
            editor.saveDefaultScale();
        }

        EXPECT_EQ (ktw::Legacy::getUiDefaultFile().loadFileAsString(), c.text);
        QuoravelGateAudioProcessor next;
        EXPECT_EQ (next.uiScale.load(), c.scale);
    }

    home.deleteRecursively();
}

TEST (CommaLocaleEditor, FactoryPresetDocumentsAreTheClassicOnes)
{
    const auto classic = FactoryPresets::getPresetDocuments();
    const auto classicDefault = FactoryPresets::getDefaultDocument();
    ASSERT_TRUE (classicDefault.contains ("<PARAM id=\"attack\" value=\"1.0\"/>")) << classicDefault;

    qgtest::CommaDecimalLocale comma;
    EXPECT_EQ (FactoryPresets::getPresetDocuments(), classic);
    EXPECT_EQ (FactoryPresets::getDefaultDocument(), classicDefault);
}
