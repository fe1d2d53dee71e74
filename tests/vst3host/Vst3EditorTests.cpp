// The plug-in's window opened by a host through the VST3 view, embedded in a host window
// (X11 on Linux, a child HWND on Windows). Runs under Xvfb.
#include "HostedPlugin.h"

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
