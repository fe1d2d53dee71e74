// The editor embedded as a child of a host window on Windows, with the host's own message
// loop driving it (no timer or descriptor support needed there).
#include "ClapTestHost.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

#include <vector>

using namespace claptest;

namespace
{
// A top-level window standing in for the host's plug-in frame.
class HostWindow
{
public:
    // Creates and shows the frame; a failed creation leaves window null, which the tests assert
    // on.
    HostWindow()
    {
        WNDCLASSW windowClass {};
        // The default procedure is enough, since the frame does nothing of its own.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.lpszClassName = L"qgClapTestHostFrame";
        RegisterClassW (&windowClass); // fails harmlessly when already registered

        window = CreateWindowExW (0, windowClass.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  0, 0, 1200, 800, nullptr, nullptr, windowClass.hInstance, nullptr);
        // Shown without being activated. It has to be visible, because IsWindowVisible is also
        // false for a child whose parent is hidden.
        ShowWindow (window, SW_SHOWNA);
    }

    // Destroying a window destroys its children too, so the checks for leftover children must run
    // before this.
    ~HostWindow() { DestroyWindow (window); }

    // Walks the direct children in Z order, without descending into their own children.
    std::vector<HWND> children() const
    {
        std::vector<HWND> result;
        for (auto* child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
            result.push_back (child);
        return result;
    }

    HWND window = nullptr;
};

// Only lends the handle: the frame keeps ownership and must outlive any editor embedded in it.
clap_window_t parentOf (const HostWindow& frame)
{
    clap_window_t parent { CLAP_WINDOW_API_WIN32, {} };
    parent.win32 = frame.window;
    return parent;
}
} // namespace

TEST (ClapGui, Win32EmbeddedOnly)
{
    // No editor is opened and no frame is needed; support is decided by the API name and the
    // floating flag alone.
    TestHost host;
    PluginInstance p (host);
    ASSERT_NE (p.gui, nullptr);

    EXPECT_TRUE (p.gui->is_api_supported (p.plugin, "win32", false));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "win32", true));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, "x11", false));
    EXPECT_FALSE (p.gui->is_api_supported (p.plugin, nullptr, false));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (p.gui->get_preferred_api (p.plugin, &api, &floating));
    EXPECT_STREQ (api, "win32");
    EXPECT_FALSE (floating);

    EXPECT_FALSE (p.gui->create (p.plugin, "win32", true));
    EXPECT_FALSE (p.gui->create (p.plugin, "x11", false));
}

TEST (ClapGui, EditorEmbedsShowsHidesAndGoes)
{
    HostWindow frame;
    ASSERT_NE (frame.window, nullptr);

    TestHost host;
    PluginInstance p (host);

    // The order is create, query the size, set_parent, show; the loop then runs so that pending
    // window messages are handled before the child is inspected.
    ASSERT_TRUE (p.gui->create (p.plugin, "win32", false));
    EXPECT_FALSE (p.gui->create (p.plugin, "win32", false)); // one editor at a time
    EXPECT_FALSE (p.gui->can_resize (p.plugin));

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &width, &height));
    EXPECT_GT (width, 100u);
    EXPECT_GT (height, 100u);

    // The handle is valid and only the API name is wrong, so the name must be what gets it
    // refused.
    clap_window_t wrongApi { "x11", {} };
    wrongApi.ptr = frame.window;
    EXPECT_FALSE (p.gui->set_parent (p.plugin, &wrongApi));

    const auto parent = parentOf (frame);
    ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
    ASSERT_TRUE (p.gui->show (p.plugin));
    host.runLoop (300);

    const auto children = frame.children();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_TRUE (IsWindowVisible (children[0]));

    RECT client {};
    // The child's client area must match what get_size promised, as a host sizes its frame from
    // that answer.
    ASSERT_TRUE (GetClientRect (children[0], &client));
    EXPECT_EQ ((uint32_t) (client.right - client.left), width);
    EXPECT_EQ ((uint32_t) (client.bottom - client.top), height);

    // Hiding keeps the window alive: the same handle has to become visible again after the next
    // show.
    ASSERT_TRUE (p.gui->hide (p.plugin));
    host.runLoop (100);
    EXPECT_FALSE (IsWindowVisible (children[0]));
    ASSERT_TRUE (p.gui->show (p.plugin));
    host.runLoop (100);
    EXPECT_TRUE (IsWindowVisible (children[0]));

    p.gui->destroy (p.plugin);
    host.runLoop (100);
    EXPECT_TRUE (frame.children().empty());
}

TEST (ClapGui, RepeatedEditorsAndADestroyWithTheEditorOpen)
{
    HostWindow frame;
    ASSERT_NE (frame.window, nullptr);
    TestHost host;

    {
        // The inner scope ends the plug-in while the frame still exists, so the frame can be
        // searched for children left behind.
        PluginInstance p (host);
        const auto parent = parentOf (frame);

        // Each destroy must leave the instance ready to create another editor under the same
        // parent; the sixth editor below stays open on purpose.
        for (int i = 0; i < 5; ++i)
        {
            ASSERT_TRUE (p.gui->create (p.plugin, "win32", false));
            ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
            ASSERT_TRUE (p.gui->show (p.plugin));
            host.runLoop (50);
            p.gui->destroy (p.plugin);
        }

        ASSERT_TRUE (p.gui->create (p.plugin, "win32", false));
        ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
        host.runLoop (50);
        // The host forgets gui->destroy: destroying the plug-in takes the editor with it.
    }

    EXPECT_TRUE (frame.children().empty());
}
