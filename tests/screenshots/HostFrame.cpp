/*
 * Passes the tests' mouse input on to x11input, with buttons turned into X numbers first; on
 * Windows it defines nothing.
 */
#include "HostFrame.h"

#if ! JUCE_WINDOWS
 #include "X11Input.h"
#endif

namespace qgtest
{
#if ! JUCE_WINDOWS
namespace
{
unsigned int x11Button (MouseButton button)
{
    // X counts the middle button as 2, so right is 3.
    return button == MouseButton::left ? 1 : 3;
}
} // namespace

void movePointer (juce::Point<int> p)
{
    x11input::movePointer (p.x, p.y);
}

void pressButton (MouseButton button)
{
    x11input::pressButton (x11Button (button));
}

void releaseButton (MouseButton button)
{
    x11input::releaseButton (x11Button (button));
}

void clickAt (juce::Point<int> p)
{
    x11input::clickAt (p.x, p.y);
}
#endif
} // namespace qgtest
