/*
 * Turns a kind number and a parameter ID into a control bound to that parameter. Kinds below
 * firstButton become sliders and the rest become buttons, so a widget holds at most one of the
 * two, together with its attachment. The constructor builds the control first and attaches it
 * second, and teardown runs the other way round. Later calls use kind again to find the control in
 * use.
 */
#include "ParameterWidget.h"

#include "BigKnob.h"
#include "HorizontalSlider.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "MetalKnob.h"
#include "PushButton.h"
#include "SmallKnob.h"
#include "Switches.h"

namespace
{
// Adds the left-button filter to a control and hands it back as its plain type. Destroying it
// through that type relies on the virtual destructor of the framework's components.
template <typename Control, typename... Args>
std::unique_ptr<Control> leftClickOnly (Args&&... args)
{
    return std::make_unique<ktw::UIKit::LeftClickOnly<Control>> (std::forward<Args> (args)...);
}

std::unique_ptr<juce::Slider> createSlider (int kind)
{
    using namespace ktw::UIKit;
    switch (kind)
    {
        // The plain and light kinds share one class and differ only in this constructor flag.
        case ParameterWidgetKind::smallKnob: return leftClickOnly<SmallKnob> (false);
        case ParameterWidgetKind::smallKnobLight: return leftClickOnly<SmallKnob> (true);
        case ParameterWidgetKind::bigKnob: return leftClickOnly<BigKnob> (false);
        case ParameterWidgetKind::bigKnobLight: return leftClickOnly<BigKnob> (true);
        case ParameterWidgetKind::metalKnob: return leftClickOnly<MetalKnob>();
        case ParameterWidgetKind::horizontalSlider: return leftClickOnly<HorizontalSlider>();
        case ParameterWidgetKind::verticalMultiSwitch: return leftClickOnly<VerticalMultiSwitch>();
        case ParameterWidgetKind::horizontalMultiSwitch: return leftClickOnly<HorizontalMultiSwitch>();
        // A number without a case gives no control; the constructor then skips the attachment too.
        default: return {};
    }
}

std::unique_ptr<juce::Button> createButton (int kind)
{
    using namespace ktw::UIKit;
    switch (kind)
    {
        case ParameterWidgetKind::verticalSwitch: return leftClickOnly<VerticalSwitch>();
        case ParameterWidgetKind::horizontalSwitch: return leftClickOnly<HorizontalSwitch>();
        case ParameterWidgetKind::pushButton: return leftClickOnly<PushButton>();
        case ParameterWidgetKind::iconButton: return leftClickOnly<IconButton>();
        default: return {};
    }
}
} // namespace

ParameterWidget::ParameterWidget (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int k)
    : kind (k)
{
    // This split relies on the numbering: a slider kind numbered at or above firstButton would go
    // to createButton() and come back empty.
    if (kind < ParameterWidgetKind::firstButton)
    {
        slider = createSlider (kind);
        // The attachment keeps a reference to the slider and takes its range and value from the
        // parameter, so the slider must exist first and outlive it.
        if (slider != nullptr)
            sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterID, *slider);
    }
    else
    {
        button = createButton (kind);
        if (button != nullptr)
            buttonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterID, *button);
    }
}

ParameterWidget& ParameterWidget::operator= (ParameterWidget&& other) noexcept
{
    // Without this test, assigning a widget to itself would destroy its own control before the
    // move.
    if (this != &other)
    {
        // Our own attachments go before our controls, as in the destructor.
        buttonAttachment.reset();
        button.reset();
        sliderAttachment.reset();
        slider.reset();
        // The controls stay at their heap addresses while the pointers move, so the moved
        // attachments still refer to live objects. The source keeps its kind but has no control
        // left.
        slider = std::move (other.slider);
        sliderAttachment = std::move (other.sliderAttachment);
        button = std::move (other.button);
        buttonAttachment = std::move (other.buttonAttachment);
        kind = other.kind;
    }
    return *this;
}

juce::Component* ParameterWidget::activeControl() const
{
    // The result is null for an unknown kind or a moved-from widget, which makes setBounds() do
    // nothing.
    if (kind < ParameterWidgetKind::firstButton)
        return slider.get();
    return button.get();
}

void ParameterWidget::setBounds (int x, int y, int width, int height)
{
    if (auto* control = activeControl())
        control->setBounds (x, y, width, height);
}

void ParameterWidget::setCentredBounds (int centreX, int centreY, int width, int height)
{
    // Halves are whole numbers: a width of 41 around 100 starts at 80, with 20 px to the left and
    // 21 to the right.
    setBounds (centreX - width / 2, centreY - height / 2, width, height);
}

std::unique_ptr<ParameterWidget> createParameterWidget (juce::AudioProcessorValueTreeState& state,
                                                        const juce::String& parameterID, int kind)
{
    // The returned pointer is not null even for an unknown kind; the widget is then simply without
    // a control.
    return std::make_unique<ParameterWidget> (state, parameterID, kind);
}

std::unique_ptr<ParameterWidget> makeParameterWidget (juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterID, int kind)
{
    return createParameterWidget (state, parameterID, kind);
}
