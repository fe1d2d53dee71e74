// "About..." chosen with the mouse in each deliverable's window, and the credits read off the
// screen: the VST3 names the VST trademark in line 9, the CLAP leaves that line empty. The
// text is white on the dark panel, so its empty lines show as runs of dark rows between the
// bright ones: three together (lines 7 to 9) only where line 9 is empty.
#include "ClapTestHost.h"
#include "HostFrame.h"
#include "HostedPlugin.h"
#include "ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace qgtest;

#if JUCE_WINDOWS
// Under Wine the clicks injected with SendInput never reach the plug-in's window, so the menu
// cannot be worked from the test there.
TEST (AboutTextOnScreen, TheVst3NamesTheTrademarkInLineNine)
{
    GTEST_SKIP() << "Wine does not deliver injected mouse input to the plug-in's window";
}

TEST (AboutTextOnScreen, TheClapLeavesLineNineEmpty)
{
    GTEST_SKIP() << "Wine does not deliver injected mouse input to the plug-in's window";
}
#else
namespace
{
// The window at its default size (0.666, 612 x 328): the "Options" box, and the about panel,
// 400 x 250 centred in the window, whose text starts right of the side picture.
const juce::Rectangle<int> optionsBox { 231, 249, 66, 16 };
const juce::Rectangle<int> aboutPanel { 106, 39, 400, 250 };
const juce::Rectangle<int> aboutText { aboutPanel.getX() + 100, aboutPanel.getY(), 280, 250 };

// The open popup menu: the rows of the window holding a long run of the menu's light grey.
juce::Rectangle<int> findMenu (const juce::Image& window)
{
    constexpr int longRun = 60;
    juce::Rectangle<int> menu;
    for (int y = 0; y < window.getHeight(); ++y)
    {
        int run = 0;
        for (int x = 0; x < window.getWidth(); ++x)
        {
            const auto c = window.getPixelAt (x, y);
            const bool grey = std::abs (c.getRed() - c.getBlue()) < 6 && std::abs (c.getRed() - c.getGreen()) < 6
                              && c.getRed() > 0x90 && c.getRed() < 0xb8;
            run = grey ? run + 1 : 0;
            if (run == longRun)
                menu = menu.isEmpty() ? juce::Rectangle<int> (x - longRun + 1, y, longRun, 1)
                                      : menu.getUnion ({ x - longRun + 1, y, longRun, 1 });
        }
    }
    return menu;
}

// The blank gaps between the text's lines in the area, in rows, from the top: only the gaps
// that hold at least one empty line, not the few rows between two lines that follow each
// other. The gap of one empty line is the smallest; the others are measured in it.
struct Gaps
{
    std::vector<int> rows;

    int count() const { return (int) rows.size(); }

    juce::String describe() const
    {
        juce::String text ("gaps of");
        for (auto r : rows)
            text << " " << r;
        return text << " rows";
    }

    int mostEmptyLines() const
    {
        if (rows.empty())
            return -1;
        const auto [smallest, largest] = std::minmax_element (rows.begin(), rows.end());
        return juce::roundToInt ((double) *largest / (double) *smallest);
    }
};

Gaps emptyLineGaps (const juce::Image& window, juce::Rectangle<int> area)
{
    // More blank rows than a line's descenders and ascenders leave between two lines.
    constexpr int emptyLineRows = 6;
    Gaps gaps;
    int lastInk = -1, blank = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        bool ink = false;
        for (int x = area.getX(); x < area.getRight() && ! ink; ++x)
            ink = window.getPixelAt (x, y).getBrightness() > 0.5f;

        if (! ink)
        {
            ++blank;
            continue;
        }
        if (lastInk >= 0 && blank >= emptyLineRows)
            gaps.rows.push_back (blank);
        lastInk = y;
        blank = 0;
    }
    return gaps;
}

// Opens "About..." from the options menu of the window at windowOrigin, holds the right
// button on the panel (which speeds the credits up) until four gaps between lines are in
// view, and returns those gaps; none when the panel never showed them. pump runs the host's loop.
Gaps gapsAroundLineNine (juce::Point<int> windowOrigin, juce::Point<int> windowSize,
                              const std::function<void (int)>& pump)
{
    const auto grab = [&] { return captureScreen ({ windowOrigin.x, windowOrigin.y, windowSize.x, windowSize.y }); };

    clickAt (windowOrigin + optionsBox.getCentre());
    pump (600);
    const auto menu = findMenu (grab());
    if (menu.isEmpty())
    {
        ADD_FAILURE() << "no menu";
        return {};
    }

    // Three entries, "About..." last.
    clickAt (windowOrigin + juce::Point<int> (menu.getX() + 30, menu.getBottom() - menu.getHeight() / 6));
    pump (1000);

    movePointer (windowOrigin + aboutPanel.getCentre());
    pressButton (MouseButton::right);
    Gaps result;
    for (int wait = 0; wait < 80; ++wait)
    {
        pump (250);
        // Lines 1 to 10 hold seven lines of text (line 9 counted whether or not it is empty)
        // beside the empty ones; a first line that has gone leaves six and the credit after.
        const auto shot = grab();
        const auto gaps = emptyLineGaps (shot, aboutText);
        // Lines 1 to 13 hold the empty lines 2, 5, 7 and 8 (and 9 when it is empty) and 12;
        // the trademark sentence of line 9 ends in two more. Four gaps show those around line 9
        // and at least one single empty line.
        if (gaps.count() >= 4)
        {
            writePng (shot, screenshotFolder().getChildFile ("about-text.png"));
            result = gaps;
            break;
        }
    }
    releaseButton (MouseButton::right);
    pump (100);
    return result;
}

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace

TEST (AboutTextOnScreen, TheVst3NamesTheTrademarkInLineNine)
{
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (editor->getWidth(), 612);

    {
        juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (frameX, frameY);
        window.setVisible (true);
        runMessageLoop (1000);

        // Lines 7 and 8 before the sentence and two line feeds after it: never more than two.
        const auto gaps = gapsAroundLineNine (editor->getScreenPosition(), { editor->getWidth(), editor->getHeight() },
                                              runMessageLoop);
        EXPECT_EQ (gaps.mostEmptyLines(), 2) << gaps.describe();
        window.clearContentComponent();
    }

    editor.reset();
    runMessageLoop (50);
}

TEST (AboutTextOnScreen, TheClapLeavesLineNineEmpty)
{
    HostFrame frame;
    ASSERT_TRUE (frame.ok());
    claptest::TestHost host;
    claptest::PluginInstance p (host);
    ASSERT_NE (p.gui, nullptr);

    ASSERT_TRUE (p.gui->create (p.plugin, CLAP_WINDOW_API_X11, false));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &width, &height));
    ASSERT_EQ (width, 612u);
    const auto parent = frame.parent();
    ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
    ASSERT_TRUE (p.gui->show (p.plugin));
    const auto pump = [&] (int ms) { host.runLoop (ms); };
    pump (1000);

    // Lines 7, 8 and 9 between the credit of line 6 and that of line 10.
    const auto gaps = gapsAroundLineNine ({ frameX, frameY }, { (int) width, (int) height }, pump);
    EXPECT_EQ (gaps.mostEmptyLines(), 3) << gaps.describe();

    p.gui->destroy (p.plugin);
    pump (50);
}
#endif
