#pragma once

#include "HostWindow.h"

#include <juce_graphics/juce_graphics.h>

namespace qgtest
{
// Where the host windows go: clear of the screen's edges and of a title bar.
constexpr int frameX = 40, frameY = 40;

// A CLAP host's plug-in frame: the CLAP tests' host window, at (frameX, frameY).
struct HostFrame : claptest::HostWindow
{
    HostFrame() : HostWindow (frameX, frameY) {}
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
