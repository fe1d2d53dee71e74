#pragma once

// Synthetic mouse events for calling a component's handlers directly.

#include <juce_gui_basics/juce_gui_basics.h>

namespace qgtest
{
inline juce::MouseEvent mouseEventFor (juce::Component& c, juce::ModifierKeys mods, juce::Point<float> position = { 1.0f, 1.0f },
                                       juce::Point<float> downPosition = { 1.0f, 1.0f }, int clicks = 1, bool dragged = false)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return { source, position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downPosition, now, clicks, dragged };
}

// A left, right or middle press at down, a drag to to and the release there, as the
// framework delivers them (the release still names the button).
inline void pressDragRelease (juce::Component& c, juce::ModifierKeys button, juce::Point<float> down, juce::Point<float> to)
{
    c.mouseDown (mouseEventFor (c, button, down, down));
    c.mouseDrag (mouseEventFor (c, button, to, down, 1, true));
    c.mouseUp (mouseEventFor (c, button, to, down, 1, true));
}
} // namespace qgtest
