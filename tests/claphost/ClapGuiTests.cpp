// The editor embedded in a host window on X11, with the host running the message loop
// through timer-support and posix-fd-support. Runs under Xvfb.
#include "ClapTestHost.h"
#include "HostWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

using namespace claptest;

namespace
{
bool haveDisplay()
{
    const char* name = std::getenv ("DISPLAY");
    return name != nullptr && *name != 0;
}
} // namespace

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

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (p.gui->get_preferred_api (p.plugin, &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);

    EXPECT_FALSE (p.gui->create (p.plugin, "x11", true));
    EXPECT_FALSE (p.gui->create (p.plugin, "win32", false));

    uint32_t w = 0, h = 0;
    EXPECT_FALSE (p.gui->get_size (p.plugin, &w, &h)); // nothing created yet
}

TEST (ClapGui, WithoutAWayToRunTheLoopThereIsNoEditor)
{
    TestHost host (TestHost::Options { false, false, true });
    PluginInstance p (host);
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "x11", false));
    EXPECT_FALSE (p.gui->create (p.plugin, "x11", false));
}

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
    EXPECT_TRUE (p.gui->set_size (p.plugin, width, height));
    EXPECT_FALSE (p.gui->set_size (p.plugin, width + 10, height));

    ASSERT_TRUE (p.gui->set_scale (p.plugin, 2.0));
    uint32_t scaledWidth = 0, scaledHeight = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &scaledWidth, &scaledHeight));
    EXPECT_NEAR ((double) scaledWidth, 2.0 * width, 2.0);
    EXPECT_NEAR ((double) scaledHeight, 2.0 * height, 2.0);
    ASSERT_TRUE (p.gui->set_scale (p.plugin, 1.0));
    EXPECT_FALSE (p.gui->set_scale (p.plugin, 0.0));

    clap_window_t wrongApi { "win32", {} };
    wrongApi.ptr = reinterpret_cast<void*> (frame.window);
    EXPECT_FALSE (p.gui->set_parent (p.plugin, &wrongApi));

    clap_window_t parent { "x11", {} };
    parent.x11 = frame.window;
    ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
    ASSERT_TRUE (p.gui->show (p.plugin));
    host.runLoop (400);

    const auto children = frame.children();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_TRUE (frame.isMapped (children[0]));
    EXPECT_GT (host.timerCallbacks, 0);

    ASSERT_TRUE (p.gui->hide (p.plugin));
    host.runLoop (100);
    EXPECT_FALSE (frame.isMapped (children[0]));
    ASSERT_TRUE (p.gui->show (p.plugin));
    host.runLoop (100);
    EXPECT_TRUE (frame.isMapped (children[0]));

    p.gui->destroy (p.plugin);
    host.runLoop (100);
    EXPECT_TRUE (frame.children().empty());
    EXPECT_TRUE (host.timers.empty());
    EXPECT_FALSE (host.fds.empty()); // still pumping messages for the plug-in itself
}

TEST (ClapGui, RepeatedEditorsAndADestroyWithTheEditorOpen)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    HostWindow frame;
    ASSERT_NE (frame.display, nullptr);
    TestHost host;

    {
        PluginInstance p (host);
        clap_window_t parent { "x11", {} };
        parent.x11 = frame.window;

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
