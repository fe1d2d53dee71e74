// The editor embedded in a host window on X11, with the host running the message loop
// through timer-support and posix-fd-support. Runs under Xvfb.
#include "ClapTestHost.h"
#include "HostWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include "EditorByKeyboard.h"
#include "X11Input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <unistd.h>

using namespace claptest;

namespace
{
// An empty DISPLAY counts as none, so the tests that open windows are skipped there instead of
// failing.
bool haveDisplay()
{
    const char* name = std::getenv ("DISPLAY");
    return name != nullptr && *name != 0;
}
} // namespace

// Pins down which window kinds are offered: X11 embedded in the host's window is accepted, while
// floating windows, other systems' names and a null name are refused. It opens no window, so it
// needs no display.
TEST (ClapGui, X11EmbeddedOnly)
{
    TestHost host;
    PluginInstance p (host);
    ASSERT_NE (p.gui, nullptr);

    EXPECT_TRUE (p.gui->is_api_supported (p.plugin, "x11", false));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "x11", true));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "win32", false));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "wayland", false));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, nullptr, false));

    // Both start with the opposite of the expected answer, so the checks fail if the call returns
    // true without writing them.
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (p.gui->get_preferred_api (p.plugin, &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);

    EXPECT_FALSE (p.gui->create (p.plugin, "x11", true));
    EXPECT_FALSE (p.gui->create (p.plugin, "win32", false));

    uint32_t w = 0, h = 0;
    // This also shows that the two refused create calls above left no half-made editor behind.
    EXPECT_FALSE (p.gui->get_size (p.plugin, &w, &h)); // nothing created yet
}

TEST (ClapGui, WithoutAWayToRunTheLoopTheWindowIsOfferedButNotCreated)
{
    // A scanning host asks with a bare host object; the real one may offer more later.
    struct Case
    {
        const char* name;
        TestHost::Options options;
    };
    const Case cases[] = {
        { "no extension at all", { true, true, true, false } },
        { "neither timer nor descriptor support", { false, false, true, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestHost host (c.options);
        PluginInstance p (host);
        ASSERT_NE (p.gui, nullptr);
        EXPECT_TRUE (p.gui->is_api_supported (p.plugin, "x11", false));
        EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "x11", true));

        EXPECT_FALSE (p.gui->create (p.plugin, "x11", false));
        uint32_t w = 0, h = 0;
        EXPECT_FALSE (p.gui->get_size (p.plugin, &w, &h)); // nothing was made
        // Without an editor, show has to report failure, while destroy has to return and leave no
        // timer or descriptor registered.
        EXPECT_FALSE (p.gui->show (p.plugin));
        p.gui->destroy (p.plugin);
        EXPECT_TRUE (host.timers.empty());
        EXPECT_TRUE (host.fds.empty());

        // The instance itself works as before.
        ASSERT_TRUE (p.activate (48000.0, 64));
        BlockBuffers<float> buffers (64, true);
        clap_process_t process {};
        buffers.attach (process);
        EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
        const auto state = p.saveState();
        // An assertion rather than an expectation, because the next check reads the first four
        // bytes and must not run past a shorter state.
        ASSERT_GT (state.size(), 9u);
        EXPECT_EQ (std::string (state.begin(), state.begin() + 4), "VC2!");
        // The state also has to load in an instance whose host has the default options, so saving
        // does not depend on what the first host offered.
        TestHost otherHost;
        PluginInstance other (otherHost);
        EXPECT_TRUE (other.loadState (state));
    }
}

TEST (ClapGui, ScalesAScreenCanHaveAreTakenOthersRefused)
{
    TestHost host;
    PluginInstance p (host);
    const struct
    {
        double scale;
        bool taken;
    } cases[] = {
        { 0.5, true }, { 1.0, true }, { 2.0, true }, { 3.0, true }, { 4.0, true },
        { 4.0001, false }, { 16.0, false }, { 40.0, false }, { 1000.0, false },
        { 0.0, false }, { -1.0, false },
        { std::numeric_limits<double>::quiet_NaN(), false }, { std::numeric_limits<double>::infinity(), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (p.gui->set_scale (p.plugin, c.scale), c.taken) << c.scale;
}

// Follows one editor through its life: create, size and scale, embed, show, hide, show again,
// destroy. Each stage builds on the one before, so the calls that later stages need are
// assertions.
TEST (ClapGui, EditorEmbedsShowsHidesAndGoes)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    HostWindow frame;
    ASSERT_NE (frame.display, nullptr);

    TestHost host;
    PluginInstance p (host);

    ASSERT_TRUE (p.gui->create (p.plugin, "x11", false));
    EXPECT_FALSE (p.gui->create (p.plugin, "x11", false)); // one editor at a time
    EXPECT_EQ (host.timers.size(), 1u);
    EXPECT_FALSE (p.gui->can_resize (p.plugin));

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &width, &height));
    EXPECT_GT (width, 100u);
    EXPECT_GT (height, 100u);
    // The editor cannot be resized by the host, so set_size accepts the current size and refuses
    // one that is 10 pixels wider.
    EXPECT_TRUE (p.gui->set_size (p.plugin, width, height));
    EXPECT_FALSE (p.gui->set_size (p.plugin, width + 10, height));

    ASSERT_TRUE (p.gui->set_scale (p.plugin, 2.0));
    uint32_t scaledWidth = 0, scaledHeight = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &scaledWidth, &scaledHeight));
    // Two pixels of tolerance leave room for rounding in the scaled size.
    EXPECT_NEAR ((double) scaledWidth, 2.0 * width, 2.0);
    EXPECT_NEAR ((double) scaledHeight, 2.0 * height, 2.0);
    // Back to 1.0, so the stages below run at the normal size. The refused 0.0 after it is tried
    // with an editor open.
    ASSERT_TRUE (p.gui->set_scale (p.plugin, 1.0));
    EXPECT_FALSE (p.gui->set_scale (p.plugin, 0.0));

    // The handle is a real window and only the API name is wrong, so the refusal has to come from
    // the name.
    clap_window_t wrongApi { "win32", {} };
    wrongApi.ptr = reinterpret_cast<void*> (frame.window);
    EXPECT_FALSE (p.gui->set_parent (p.plugin, &wrongApi));

    clap_window_t parent { "x11", {} };
    parent.x11 = frame.window;
    ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
    ASSERT_TRUE (p.gui->show (p.plugin));
    // The plug-in gets its timer and descriptor callbacks only while the host's loop runs, so the
    // window needs this time to appear before it is examined.
    host.runLoop (400);

    const auto children = frame.children();
    // Has to stop the test on failure, as children[0] is used from here on.
    ASSERT_EQ (children.size(), 1u);
    EXPECT_TRUE (frame.isMapped (children[0]));
    EXPECT_GT (host.timerCallbacks, 0);

    ASSERT_TRUE (p.gui->hide (p.plugin));
    host.runLoop (100);
    // Hiding only unmaps the window. The same child is looked at again after the next show, so it
    // has to survive in between.
    EXPECT_FALSE (frame.isMapped (children[0]));
    ASSERT_TRUE (p.gui->show (p.plugin));
    host.runLoop (100);
    EXPECT_TRUE (frame.isMapped (children[0]));

    p.gui->destroy (p.plugin);
    host.runLoop (100);
    EXPECT_TRUE (frame.children().empty());
    // Destroying the editor gives back its timer, but the descriptors stay registered until the
    // plug-in itself goes; the next test checks that they are then gone too.
    EXPECT_TRUE (host.timers.empty());
    EXPECT_FALSE (host.fds.empty()); // still pumping messages for the plug-in itself
}

TEST (ClapGui, RepeatedEditorsAndADestroyWithTheEditorOpen)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    HostWindow frame;
    ASSERT_NE (frame.display, nullptr);
    // Declared outside the block so that it outlives the plug-in instance, and its timer and
    // descriptor lists can still be read after the instance is destroyed.
    TestHost host;

    {
        PluginInstance p (host);
        clap_window_t parent { "x11", {} };
        parent.x11 = frame.window;

        // Five full rounds on one instance show that create works again after each destroy.
        for (int i = 0; i < 5; ++i)
        {
            ASSERT_TRUE (p.gui->create (p.plugin, "x11", false));
            ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
            ASSERT_TRUE (p.gui->show (p.plugin));
            host.runLoop (50);
            p.gui->destroy (p.plugin);
        }

        ASSERT_TRUE (p.gui->create (p.plugin, "x11", false));
        ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
        host.runLoop (50);
        // The host forgets gui->destroy: destroying the plug-in takes the editor with it.
    }

    EXPECT_TRUE (frame.children().empty());
    EXPECT_TRUE (host.timers.empty());
    EXPECT_TRUE (host.fds.empty());
}

namespace
{
using namespace qgtest::editorByKeyboard;
constexpr uint32_t firstStep = 0;

// The plug-in's window open in the frame and drawn.
bool openWindow (PluginInstance& p, TestHost& host, const HostWindow& frame)
{
    clap_window_t parent { "x11", {} };
    parent.x11 = frame.window;

    // The order matters: the editor must exist before it gets a parent, and it is embedded before
    // it is shown. The first refusal ends the chain.
    if (! p.gui->create (p.plugin, "x11", false) || ! p.gui->set_parent (p.plugin, &parent) || ! p.gui->show (p.plugin))
        return false;

    // Input sent before the window is mapped and drawn could miss it, so callers can click as soon
    // as this returns true.
    host.runLoop (400);
    return true;
}

// Needs the window open at its initial size. After a change to Small the box lies elsewhere, so
// the last test clicks at smallOptionsBoxX and smallOptionsBoxY instead.
void openOptionsMenu (TestHost& host)
{
    qgtest::x11input::clickAt (optionsBoxX, optionsBoxY);
    host.runLoop (300);
}

// Runs the host's loop until condition() holds, for at most timeoutMs; says whether it holds.
template <typename Condition>
bool runLoopUntil (TestHost& host, Condition&& condition, int timeoutMs = 5000)
{
    // The condition is tested before each wait, so one that already holds costs no time. The limit
    // adds up the requested 20 ms slices, not a clock: 5000 ms is 250 slices, with a last test
    // after the final one.
    for (int waited = 0; ! condition(); waited += 20)
    {
        if (waited >= timeoutMs)
            return false;
        host.runLoop (20);
    }
    return true;
}

// Through the menu by keyboard: each key, then time for the menu to follow.
void pressKeys (TestHost& host, const std::vector<KeySym>& keys)
{
    for (auto key : keys)
    {
        qgtest::x11input::pressKey (key);
        host.runLoop (150);
    }
}
} // namespace

// Each case closes the editor while a menu or dialog from its key sequence may still be open, then
// opens a second editor on the same instance to see whether it still reacts to the mouse.
TEST (ClapGuiByHand, ClosingTheWindowWithSomethingOpenLeavesNothingBehind)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    using namespace qgtest::x11input;

    for (const auto& c : openWhenClosedCases())
    {
        SCOPED_TRACE (c.name);
        HostWindow frame;
        ASSERT_NE (frame.display, nullptr);
        TestHost host;
        PluginInstance p (host);

        // Counted before the plug-in opens anything. A dialog or tooltip then shows up as a higher
        // count, and a full clean-up as this same number.
        const auto windowsBefore = mappedTopLevelWindows();
        ASSERT_TRUE (openWindow (p, host, frame));
        openOptionsMenu (host);
        pressKeys (host, c.keys);
        host.runLoop (c.closeAfterMs);
        // A dialog may take a while to appear, so it is polled for. Closing the editor earlier
        // would not test the open dialog.
        if (c.opensADialog)
            EXPECT_TRUE (runLoopUntil (host, [&] { return mappedTopLevelWindows() > windowsBefore; }));

        p.gui->destroy (p.plugin);
        // Top-level windows may vanish only after further turns of the loop, hence polling rather
        // than a single comparison.
        EXPECT_TRUE (runLoopUntil (host, [&] { return mappedTopLevelWindows() == windowsBefore; }));
        EXPECT_TRUE (frame.children().empty());

        // Nothing modal is left over in the next window: resting on a step button brings its
        // tooltip (a window of its own), and a click changes the step.
        ASSERT_TRUE (openWindow (p, host, frame));
        movePointer (firstStepX, firstStepY);
        EXPECT_TRUE (runLoopUntil (host, [&] { return mappedTopLevelWindows() > windowsBefore; })); // after 700 ms
        // Read right before the click, so that the change seen afterwards can be put down to the
        // click.
        const auto stepBefore = p.value (firstStep);
        clickAt (firstStepX, firstStepY);
        EXPECT_TRUE (runLoopUntil (host, [&] { return p.value (firstStep) != stepBefore; }));
        // The wait above ends on any change; this checks that the click moved the value by exactly
        // one.
        EXPECT_EQ (p.value (firstStep), stepBefore + 1.0); // Half to Full
        p.gui->destroy (p.plugin);
        host.runLoop (100);
    }
}

// The chosen size is part of the saved state, so the host must be told once when it changes, and
// not when the window opens or the same size is chosen again.
TEST (ClapGuiByHand, ChoosingAWindowSizeMarksTheProjectModified)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    HostWindow frame;
    ASSERT_NE (frame.display, nullptr);
    TestHost host;
    PluginInstance p (host);

    ASSERT_TRUE (openWindow (p, host, frame));
    EXPECT_EQ (host.markDirtyCalls, 0); // opening the window changes nothing

    // Options > UI Size > Small: the first entry of the first sub-menu.
    openOptionsMenu (host);
    pressKeys (host, chooseSmall());
    ASSERT_TRUE (runLoopUntil (host, [&] { return host.markDirtyCalls > 0; }));
    // The wait above ends at the first call. This extra time lets a surplus one arrive, which the
    // check for exactly 1 below would catch.
    host.runLoop (200); // and nothing more comes
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &width, &height));
    EXPECT_EQ (width, 459u);
    EXPECT_EQ (height, 246u);
    EXPECT_EQ (host.markDirtyCalls, 1);

    const auto state = p.saveState();
    // Building the string from the whole range keeps zero bytes in the state from cutting the
    // search short.
    EXPECT_NE (std::string (state.begin(), state.end()).find ("gui_size=\"0.5\""), std::string::npos);

    // Small again changes nothing and tells nothing.
    qgtest::x11input::clickAt (smallOptionsBoxX, smallOptionsBoxY);
    // Nothing is expected to happen here, so there is no condition to poll for; fixed waits give
    // an unwanted second call time to show up.
    host.runLoop (300);
    pressKeys (host, chooseSmall());
    host.runLoop (300);
    EXPECT_EQ (host.markDirtyCalls, 1);
    p.gui->destroy (p.plugin);
}
