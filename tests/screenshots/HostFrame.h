#pragma once

#include "ClapTestHost.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace qgtest
{
// Where the host windows go: clear of the screen's edges and of a title bar.
constexpr int frameX = 40, frameY = 40;

// A CLAP host's plug-in frame: a plain top-level window of the platform at (frameX, frameY).
class HostFrame
{
public:
    HostFrame();
    ~HostFrame();

    bool ok() const;
    clap_window_t parent() const;

private:
    // The platform's handles (an HWND; an X11 Display* and Window), kept opaque here so that
    // the platform headers stay out of the tests.
    void* display = nullptr;
    std::uintptr_t window = 0;
};

#if ! JUCE_WINDOWS
// Mouse input as the window system would deliver it from the user's hand (XTest), at screen
// coordinates: moves the pointer there, then presses or releases a button.
enum class MouseButton
{
    left,
    right
};

void movePointer (juce::Point<int> screenPosition);
void pressButton (MouseButton);
void releaseButton (MouseButton);
void clickAt (juce::Point<int> screenPosition);
#endif
} // namespace qgtest
