#include "HostWindow.h"

#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <X11/Xlib.h>

 #include <unistd.h>
#endif

namespace claptest
{
namespace
{
// Room for the plug-in's window at its largest size.
constexpr int windowWidth = 1200, windowHeight = 800;

#ifndef _WIN32
// Hosts keep X protocol errors from ending the process, as their toolkits do; the plug-in
// shares the process's Xlib and so its handler.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
#endif
} // namespace

HostWindow::HostWindow (int x, int y)
{
#ifdef _WIN32
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW (nullptr);
    windowClass.lpszClassName = L"qgTestHostFrame";
    RegisterClassW (&windowClass); // fails harmlessly when already registered
    auto* hwnd = CreateWindowExW (0, windowClass.lpszClassName, L"host", WS_POPUP | WS_CLIPCHILDREN, x, y, windowWidth,
                                  windowHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow (hwnd, SW_SHOWNA);
    window = reinterpret_cast<std::uintptr_t> (hwnd);
#else
    XSetErrorHandler (ignoreXError);

    // Xvfb resets when its last client leaves; a connection made during the reset fails.
    Display* d = nullptr;
    for (int attempt = 0; attempt < 40 && d == nullptr; ++attempt)
    {
        d = XOpenDisplay (nullptr);
        if (d == nullptr)
            usleep (50000);
    }
    display = d;
    if (d == nullptr)
        return;

    XSetWindowAttributes attributes {};
    attributes.override_redirect = True; // no window manager moves it
    const auto w = XCreateWindow (d, DefaultRootWindow (d), x, y, windowWidth, windowHeight, 0, CopyFromParent,
                                  InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised (d, w);
    XSync (d, False);
    window = (std::uintptr_t) w;
#endif
}

HostWindow::~HostWindow()
{
#ifdef _WIN32
    DestroyWindow (reinterpret_cast<HWND> (window));
#else
    if (auto* d = static_cast<Display*> (display))
    {
        XDestroyWindow (d, (Window) window);
        XCloseDisplay (d);
    }
#endif
}

clap_window_t HostWindow::parent() const
{
#ifdef _WIN32
    clap_window_t p { CLAP_WINDOW_API_WIN32, {} };
    p.win32 = reinterpret_cast<void*> (window);
#else
    clap_window_t p { CLAP_WINDOW_API_X11, {} };
    p.x11 = (unsigned long) window;
#endif
    return p;
}

#ifndef _WIN32
std::vector<std::uintptr_t> HostWindow::children() const
{
    auto* d = static_cast<Display*> (display);
    Window root = 0, parentWindow = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<std::uintptr_t> result;
    XSync (d, False);

    if (XQueryTree (d, (Window) window, &root, &parentWindow, &list, &count) != 0)
    {
        result.assign (list, list + count);
        XFree (list);
    }

    return result;
}

bool HostWindow::isMapped (std::uintptr_t child) const
{
    auto* d = static_cast<Display*> (display);
    XWindowAttributes attributes {};
    XSync (d, False);
    return XGetWindowAttributes (d, (Window) child, &attributes) != 0 && attributes.map_state != IsUnmapped;
}
#endif
} // namespace claptest
