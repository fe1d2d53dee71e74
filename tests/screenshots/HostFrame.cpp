#include "HostFrame.h"

#include "PlatformHeaders.h"

namespace qgtest
{
#if ! JUCE_WINDOWS
namespace
{
// Runs one request on a connection of its own and waits until the server has it.
template <typename Request>
void withDisplay (Request&& request)
{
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
} // namespace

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
