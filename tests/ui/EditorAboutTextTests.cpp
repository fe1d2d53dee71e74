/*
 * Checks the about text for each wrapper type listed, the editor a processor creates for its host,
 * and the hand-over of that text to the about panel. The text is split at its line ends so that
 * single lines can be compared by index.
 */
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{
// Splits at \r\n only, so a lone \n stays inside its line. That keeps the trademark and its two
// trailing \n as one entry, and the count at 22 for each type. Text without a line end gives one
// entry.
juce::StringArray linesOf (const juce::String& text)
{
    juce::StringArray lines;
    auto rest = text;
    for (int at; (at = rest.indexOf ("\r\n")) >= 0; rest = rest.substring (at + 2))
        lines.add (rest.substring (0, at));
    lines.add (rest);
    return lines;
}
} // namespace

TEST (EditorAboutText, VersionInLineOneAndTheTrademarkOnlyInTheVst3)
{
    const juce::String trademark =
        "VST is a trademark of Steinberg Media Technologies GmbH, registered in Europe and other countries.\n\n";
    struct Case { juce::AudioProcessor::WrapperType type; juce::String line9; };
    for (auto c : { Case { juce::AudioProcessor::wrapperType_VST3, trademark },
                    Case { juce::AudioProcessor::wrapperType_Undefined, {} },
                    Case { juce::AudioProcessor::wrapperType_Standalone, {} } })
    {
        SCOPED_TRACE ((int) c.type);
        const auto lines = linesOf (makeAboutText (c.type));
        ASSERT_EQ (lines.size(), 22);
        EXPECT_EQ (lines[0], "quoravelGate v1.2.1");
        EXPECT_EQ (lines[8], c.line9);
        EXPECT_EQ (lines[16], "Special thanks to :");
        for (auto& line : lines)
            EXPECT_FALSE (line.contains ("{{")) << line;
    }
}

TEST (EditorCreate, TheProcessorsWindowIsThePluginWindowAtTheStoredScale)
{
    QuoravelGateAudioProcessor processor;
    processor.uiScale = 0.5f;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<QuoravelGateAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 459);
    EXPECT_EQ (editor->getHeight(), 246);
    EXPECT_FALSE (editor->isResizable());
    // The processor keeps track of the editor it created, so it must be told before the unique_ptr
    // deletes it at the end of the scope.
    processor.editorBeingDeleted (editor.get());
}

TEST (EditorAbout, TheWindowHandsItsTextToTheAboutPanel)
{
    QuoravelGateAudioProcessor processor;
    QuoravelGateAudioProcessorEditor editor (processor, processor.apvts);
    EXPECT_EQ (editor.about.window.scroller.text, makeAboutText (processor.wrapperType));
    EXPECT_EQ (editor.about.getParentComponent(), nullptr) << "not on screen until asked for";
}
