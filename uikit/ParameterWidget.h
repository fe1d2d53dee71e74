#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The control a ParameterWidget builds, by its code. Codes 5 and 9, negative codes and codes
// above 13 name no control: such a widget is inert.
struct ParameterWidgetKind
{
    enum : int
    {
        smallKnob = 0,
        smallKnobLight = 1,
        bigKnob = 2,
        bigKnobLight = 3,
        metalKnob = 4,
        horizontalSlider = 6,
        verticalMultiSwitch = 7,
        horizontalMultiSwitch = 8,
        verticalSwitch = 10,
        horizontalSwitch = 11,
        pushButton = 12,
        iconButton = 13
    };

    // Codes below this are sliders, from it on buttons.
    static constexpr int firstButton = 10;
};

// One kit control (behind the left-button filter) with the attachment that ties it to a
// parameter of the state. The attachment is made right after the control, so the control
// shows the parameter's value from the start, and it goes before the control, so no late
// update from the parameter reaches a deleted control. The owner adds the active control
// to itself; the widget neither adds nor shows it.
class ParameterWidget
{
public:
    // A parameter id the state does not hold leaves the control unattached.
    ParameterWidget (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int kind);
    ~ParameterWidget() = default;

    ParameterWidget (ParameterWidget&&) noexcept = default;
    ParameterWidget& operator= (ParameterWidget&&) noexcept;
    ParameterWidget (const ParameterWidget&) = delete;
    ParameterWidget& operator= (const ParameterWidget&) = delete;

    // Place the active control (the slider for slider kinds, else the button); nothing
    // happens without one.
    void setBounds (int x, int y, int width, int height);
    // Centred on (centreX, centreY), the halves rounded toward zero.
    void setCentredBounds (int centreX, int centreY, int width, int height);

    // Declared so that destruction releases each attachment before its control.
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    std::unique_ptr<juce::Button> button;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;
    int kind = -1;

private:
    juce::Component* activeControl() const;
};

// The widget on the heap, as owners keep it.
std::unique_ptr<ParameterWidget> createParameterWidget (juce::AudioProcessorValueTreeState& state,
                                                        const juce::String& parameterID, int kind);
std::unique_ptr<ParameterWidget> makeParameterWidget (juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterID, int kind);
