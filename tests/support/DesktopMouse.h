#pragma once

// Puts a component on the desktop in a window of its own and drives it with mouse events
// through that window, as the system's mouse would: the framework does the hit tests, finds
// the component under the pointer and reports the buttons as it does on screen (a release
// carries the buttons that were down just before it). Needs a display (Xvfb).

#include <juce_gui_basics/juce_gui_basics.h>

namespace qgtest
{
class DesktopMouse
{
public:
    // For the system's mouse the framework asks the system where the pointer is (a button's
    // "is the mouse over me"), which the events sent here do not move; a pen reports where it
    // is with each event, so tests that depend on that use one.
    explicit DesktopMouse (juce::Component& c,
                           juce::MouseInputSource::InputSourceType type = juce::MouseInputSource::InputSourceType::mouse)
        : component (c), sourceType (type)
    {
        component.addToDesktop (0);
        component.setVisible (true);
    }

    ~DesktopMouse()
    {
        // Leave the pointer up and outside, so the next test starts clean.
        if (buttons.isAnyMouseButtonDown())
            release ({ -100.0f, -100.0f });
        component.removeFromDesktop();
    }

    static constexpr auto left = juce::ModifierKeys::leftButtonModifier;
    static constexpr auto right = juce::ModifierKeys::rightButtonModifier;
    static constexpr auto middle = juce::ModifierKeys::middleButtonModifier;

    // Positions are the component's own coordinates.
    void press (juce::Point<float> p, int button = left)
    {
        send (p); // arrive first, as a real pointer does
        buttons = juce::ModifierKeys (button);
        send (p);
    }
    void move (juce::Point<float> p) { send (p); }
    void release (juce::Point<float> p)
    {
        buttons = {};
        send (p);
    }
    void click (juce::Point<float> p, int button = left)
    {
        press (p, button);
        release (p);
    }

private:
    void send (juce::Point<float> p)
    {
        auto* peer = component.getPeer();
        if (peer == nullptr)
            return;
        // Far apart in time, so no two presses make a double-click.
        time += 1000;
        peer->handleMouseEvent (sourceType, p, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
    }

    juce::Component& component;
    juce::MouseInputSource::InputSourceType sourceType;
    juce::ModifierKeys buttons;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace qgtest
