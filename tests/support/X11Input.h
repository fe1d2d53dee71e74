#pragma once

// The system's own pointer and keyboard under X11, driven through the XTest extension: the
// events reach whichever window is under the pointer, through the server, as a user's do.
// Each call opens a connection of its own and waits until the server has the events.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qgtest::x11input
{
template <typename Request>
inline void withDisplay (Request&& request)
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        request (display);
        XSync (display, False);
        XCloseDisplay (display);
    }
}

inline void movePointer (int x, int y)
{
    withDisplay ([x, y] (Display* d) { XTestFakeMotionEvent (d, -1, x, y, 0); });
}

// Presses or releases a pointer button where the pointer is (1 left, 3 right).
inline void pressButton (unsigned int button)
{
    withDisplay ([button] (Display* d) { XTestFakeButtonEvent (d, button, True, 0); });
}

inline void releaseButton (unsigned int button)
{
    withDisplay ([button] (Display* d) { XTestFakeButtonEvent (d, button, False, 0); });
}

// A left click at a point of the screen.
inline void clickAt (int x, int y)
{
    withDisplay ([x, y] (Display* d)
    {
        XTestFakeMotionEvent (d, -1, x, y, 0);
        XTestFakeButtonEvent (d, 1, True, 0);
        XTestFakeButtonEvent (d, 1, False, 0);
    });
}

// A press and release of one key, named by its keysym (XK_Down, XK_Return...).
inline void pressKey (KeySym key)
{
    withDisplay ([key] (Display* d)
    {
        const auto code = XKeysymToKeycode (d, key);
        XTestFakeKeyEvent (d, code, True, 0);
        XTestFakeKeyEvent (d, code, False, 0);
    });
}

// How many windows stand mapped on the screen (the top-level ones), dialogs included.
inline int mappedTopLevelWindows()
{
    int count = 0;
    withDisplay ([&count] (Display* d)
    {
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned int n = 0;

        if (XQueryTree (d, DefaultRootWindow (d), &root, &parent, &list, &n) != 0)
        {
            for (unsigned int i = 0; i < n; ++i)
            {
                XWindowAttributes attributes {};
                if (XGetWindowAttributes (d, list[i], &attributes) != 0 && attributes.map_state == IsViewable)
                    ++count;
            }
            XFree (list);
        }
    });
    return count;
}
} // namespace qgtest::x11input
