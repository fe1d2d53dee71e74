#pragma once

// Shared by the tests of the plug-in window and its controls.

#include "MouseEvents.h"
#include "ParameterHost.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

namespace juce
{
// Rectangles in failure messages as "x y w h".
template <typename T>
void PrintTo (const Rectangle<T>& r, std::ostream* os)
{
    *os << r.toString();
}
} // namespace juce

namespace qgtest
{
// A mouse event on c at (x, y) with the given buttons and keys, as the framework would deliver
// it; the press happened at (downX, downY).
inline juce::MouseEvent mouseEventAt (juce::Component& c, juce::ModifierKeys mods, float x, float y,
                                      float downX, float downY, int clicks = 1)
{
    return mouseEventFor (c, mods, { x, y }, { downX, downY }, clicks);
}

inline juce::MouseEvent mouseEventAt (juce::Component& c, juce::ModifierKeys mods, float x = 1.0f, float y = 1.0f)
{
    return mouseEventAt (c, mods, x, y, x, y);
}

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

// Lets the message loop deliver what is queued (asynchronous notifications, repaints).
inline void runMessageLoop (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace qgtest
