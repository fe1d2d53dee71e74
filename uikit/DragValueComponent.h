#pragma once

#include "ParameterComponent.h"

#include <array>
#include <atomic>

namespace ktw
{
// A value box for one parameter: drag up or right to raise it (Shift for fine steps),
// the wheel moves it by a tenth of the range, a double-click returns it to the default.
// A drag locks to one axis once it has gone more than 10 px, and each drag is one change
// gesture. The outline lights up while hovered and brighter after a change, then fades.
class DragValueComponent : public ParameterComponent, private juce::Timer
{
public:
    static constexpr int undecided = 0, vertical = 1, horizontal = 2; // dragMode
    static constexpr int lockDistance = 10;                             // px before a drag picks its axis
    static constexpr int timerIntervalMs = 40;                          // as the kit's displays
    static constexpr float hoverHighlight = 1.0f, changeHighlight = 3.0f, fadeStep = 0.1f;

    explicit DragValueComponent (juce::RangedAudioParameter& parameter);
    ~DragValueComponent() override;

    void parameterValueChanged (float newValue) override;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    void timerCallback() override;

    // Value changes may arrive from any thread; the timer repaints for them.
    std::atomic<bool> repaintPending { false };
    juce::RangedAudioParameter* parameter; // not owned
    float currentValue = 0.0f;
    float proportion = 0.0f;
    int dragMode = undecided;
    juce::Point<float> lastMousePosition;
    // Pixels of travel for the whole range: plain (the framework's slider default), with Shift.
    std::array<float, 2> dragSensitivity { 250.0f, 1000.0f };
    bool fading = false;
    float highlightLevel = 0.0f;

private:
    // Moves the value by the mouse travel since the last event along the locked axis.
    void dragTo (const juce::MouseEvent&);
    float valueAt (float position) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragValueComponent)
};
} // namespace ktw
