/*
 * Opens a bare top-level window at a fixed screen position to act as a plug-in's parent and, on
 * X11, feeds pointer and button input to the server. The constructor keeps the native handle as an
 * integer, which ok() tests and parent() wraps in the CLAP structure for the platform. The mouse
 * functions share no state with the frame: they go through withDisplay on short-lived connections,
 * so they need no HostFrame.
 */
#include "HostFrame.h"

#include "PlatformHeaders.h"

namespace qgtest
{
namespace
{
constexpr int frameWidth = 1000, frameHeight = 560;

#if ! JUCE_WINDOWS
// Hosts keep X protocol errors from ending the process, as their toolkits do; the plug-in
// shares the process's Xlib and so its handler.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// Runs one request on a connection of its own and waits until the server has it.
template <typename Request>
void withDisplay (Request&& request)
{
    // Without a display the request is dropped and the caller is not told. XSync before closing
    // keeps clickAt in order: its move, press and release travel on three connections, and the
    // server has processed one before the next opens.
    if (auto* display = XOpenDisplay (nullptr))
    {
        request (display);
        XSync (display, False);
        XCloseDisplay (display);
    }
}

unsigned int x11Button (MouseButton button)
{
    return button == MouseButton::left ? 1 : 3;
}
#endif
} // namespace

HostFrame::HostFrame()
{
#if JUCE_WINDOWS
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW (nullptr);
    windowClass.lpszClassName = L"qgScreenshotHostFrame";
    RegisterClassW (&windowClass); // fails harmlessly when already registered
    // WS_CLIPCHILDREN keeps the frame's own painting off the area of an embedded child window.
    auto* hwnd = CreateWindowExW (0, windowClass.lpszClassName, L"host", WS_POPUP | WS_CLIPCHILDREN, frameX, frameY,
                                  frameWidth, frameHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow (hwnd, SW_SHOWNA);
    window = reinterpret_cast<std::uintptr_t> (hwnd);
#else
    XSetErrorHandler (ignoreXError);
    auto* d = XOpenDisplay (nullptr);
    display = d;
    // window stays 0 here, so ok() returns false and the destructor has nothing to close.
    if (d == nullptr)
        return;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True; // no window manager moves it
    const auto w = XCreateWindow (d, DefaultRootWindow (d), frameX, frameY, frameWidth, frameHeight, 0, CopyFromParent,
                                  InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised (d, w);
    // A plug-in may reach this window through another connection, so the server must have created
    // it before its id is handed out.
    XSync (d, False);
    window = (std::uintptr_t) w;
#endif
}

HostFrame::~HostFrame()
{
#if JUCE_WINDOWS
    DestroyWindow (reinterpret_cast<HWND> (window));
#else
    if (auto* d = static_cast<Display*> (display))
    {
        XDestroyWindow (d, (Window) window);
        XCloseDisplay (d);
    }
#endif
}

bool HostFrame::ok() const
{
    return window != 0;
}

clap_window_t HostFrame::parent() const
{
#if JUCE_WINDOWS
    clap_window_t p { CLAP_WINDOW_API_WIN32, {} };
    p.win32 = reinterpret_cast<void*> (window);
#else
    clap_window_t p { CLAP_WINDOW_API_X11, {} };
    p.x11 = (unsigned long) window;
#endif
    return p;
}

#if ! JUCE_WINDOWS
void movePointer (juce::Point<int> p)
{
    withDisplay ([p] (Display* d) { XTestFakeMotionEvent (d, -1, p.x, p.y, 0); });
}

void pressButton (MouseButton button)
{
    withDisplay ([button] (Display* d) { XTestFakeButtonEvent (d, x11Button (button), True, 0); });
}

void releaseButton (MouseButton button)
{
    withDisplay ([button] (Display* d) { XTestFakeButtonEvent (d, x11Button (button), False, 0); });
}

void clickAt (juce::Point<int> p)
{
    movePointer (p);
    pressButton (MouseButton::left);
    releaseButton (MouseButton::left);
}
#endif
} // namespace qgtest
