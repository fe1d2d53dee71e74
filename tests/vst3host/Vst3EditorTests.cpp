// The plug-in's window opened by a host through the VST3 view, embedded in a host window
// (X11 on Linux, a child HWND on Windows). Runs under Xvfb.
#include "HostedPlugin.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

using namespace qgtest;

namespace
{
// Lets the message loop deliver what the window system has queued.
void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool haveDisplay()
{
   #if JUCE_LINUX || JUCE_BSD
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
   #else
    return true;
   #endif
}
} // namespace

TEST (Vst3Editor, OpensInAHostWindowAndCloses)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_GT (editor->getWidth(), 100);
        EXPECT_GT (editor->getHeight(), 100);

        juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);
        runMessageLoop (300);

        EXPECT_TRUE (window.isOnDesktop());
        EXPECT_TRUE (editor->isShowing());
        EXPECT_EQ (window.getContentComponent(), editor.get());

        window.clearContentComponent();
        editor.reset();
        runMessageLoop (50);
    }

    EXPECT_EQ (instance->getActiveEditor(), nullptr);
}

#if JUCE_LINUX || JUCE_BSD
 // Last: the X headers' macros would clash with the framework's names.
 #include "EditorByKeyboard.h"
 #include "X11Input.h"

namespace
{
using namespace qgtest::editorByKeyboard;
const juce::Point<int> optionsBox { optionsBoxX, optionsBoxY }, firstStep { firstStepX, firstStepY },
    smallOptionsBox { smallOptionsBoxX, smallOptionsBoxY };

// The plug-in's window in a host window, the way a DAW shows it.
struct OpenWindow
{
    explicit OpenWindow (juce::AudioPluginInstance& instance)
        : editor (instance.createEditorIfNeeded()), window ("host", juce::Colours::black, 0, true)
    {
        if (editor == nullptr)
            return;
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (0, 0);
        window.setVisible (true);
        runMessageLoop (500);
    }

    ~OpenWindow() { close(); }

    void close()
    {
        window.clearContentComponent();
        editor = nullptr;
        window.setVisible (false);
    }

    void clickAt (juce::Point<int> offset)
    {
        const auto p = editor->getScreenPosition() + offset;
        qgtest::x11input::clickAt (p.x, p.y);
        runMessageLoop (300);
    }

    void pointAt (juce::Point<int> offset)
    {
        const auto p = editor->getScreenPosition() + offset;
        qgtest::x11input::movePointer (p.x, p.y);
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window;
};

void pressKeys (const std::vector<KeySym>& keys)
{
    for (auto key : keys)
    {
        qgtest::x11input::pressKey (key);
        runMessageLoop (150);
    }
}

// Counts the plug-in's "my state changed" notices, as a host marks its project modified.
struct StateChangeCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++changes;
    }
    int changes = 0;
};
} // namespace

TEST (Vst3EditorByHand, ClosingTheWindowWithSomethingOpenLeavesNothingBehind)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    using namespace qgtest::x11input;
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    auto* step = findParameter (*instance, "pattern0");
    ASSERT_NE (step, nullptr);

    for (const auto& c : openWhenClosedCases())
    {
        SCOPED_TRACE (c.name);
        const auto windowsBefore = mappedTopLevelWindows();

        {
            OpenWindow open (*instance);
            ASSERT_NE (open.editor, nullptr);
            const auto windowsWithEditor = mappedTopLevelWindows();
            open.clickAt (optionsBox);
            pressKeys (c.keys);
            runMessageLoop (c.closeAfterMs);
            if (c.opensADialog)
                EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return mappedTopLevelWindows() > windowsWithEditor; }));
        }

        EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return mappedTopLevelWindows() == windowsBefore; }));
        EXPECT_EQ (instance->getActiveEditor(), nullptr);

        // Nothing modal is left over in the next window: resting on a step button brings its
        // tooltip, and a click changes the step.
        OpenWindow again (*instance);
        ASSERT_NE (again.editor, nullptr);
        const auto windowsWithEditor = mappedTopLevelWindows();
        again.pointAt (firstStep);
        EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return mappedTopLevelWindows() > windowsWithEditor; })); // after 700 ms
        const auto stepBefore = step->getValue();
        again.clickAt (firstStep);
        EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return step->getValue() != stepBefore; }));
    }
}

TEST (Vst3EditorByHand, ChoosingAWindowSizeTellsTheHostTheStateChanged)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    StateChangeCounter counter;
    instance->addListener (&counter);

    {
        OpenWindow open (*instance);
        ASSERT_NE (open.editor, nullptr);
        EXPECT_EQ (counter.changes, 0); // opening the window changes nothing

        // Options > UI Size > Small.
        open.clickAt (optionsBox);
        pressKeys (chooseSmall());
        ASSERT_TRUE (qgtest::runMessageLoopUntil ([&] { return counter.changes > 0; }));
        runMessageLoop (200); // and nothing more comes
        EXPECT_EQ (open.editor->getWidth(), 459);
        EXPECT_EQ (counter.changes, 1);

        // Small again: nothing changes, nothing is told.
        open.clickAt (smallOptionsBox);
        pressKeys (chooseSmall());
        runMessageLoop (300);
        EXPECT_EQ (counter.changes, 1);
    }

    instance->removeListener (&counter);
}
#endif
