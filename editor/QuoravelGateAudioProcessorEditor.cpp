#include "QuoravelGateAudioProcessorEditor.h"

#include "BinaryData.h"
#include "EditorLayout.h"
#include "FactoryPresets.h"
#include "InterfaceScale.h"
#include "KnobSlider.h"
#include "NumberText.h"
#include "QuoravelGateAudioProcessor.h"
#include "Switches.h"
#include "UserFolders.h"

namespace
{
constexpr int stepCount = 16;

const char* const stepTooltip = "Click to cycle between Off -> On 1/32nd -> On 1/16th -> On 1/64 x 2";
const char* const clearTooltip = "Hold shift and click to clear pattern";
const char* const resetTooltip = "Reset pattern position to start on note down";
const char* const modeTooltip = "Free run: runs whenever audio playing\n"
                                "MIDI run: runs whilst any note is down\n"
                                "MIDI gate: audio passes whilst note down";
const char* const patternLengthTooltip = "Drag to set pattern length";

constexpr int valuePopupHoverDelayMs = 2000;
constexpr int keepKitMarkCount = 0;

// The widget's knob; none while a kind builds no control.
ktw::UIKit::KnobSlider* knobOf (ParameterWidget& widget)
{
    return dynamic_cast<ktw::UIKit::KnobSlider*> (widget.slider.get());
}

void setKnobSweep (ktw::UIKit::KnobSlider& knob, double startDegrees, double endDegrees)
{
    knob.startAngleDegrees = startDegrees;
    knob.endAngleDegrees = endDegrees;
    knob.updateMarkDirections();
}

void setMarkCount (ktw::UIKit::KnobSlider& knob, int count)
{
    knob.markCount = count;
    knob.updateMarkDirections();
}

// The small knobs sweep 270 degrees through 12 o'clock, with a value popup shown while
// dragged and after two seconds of hovering, in a desktop window of its own.
void setUpSmallKnob (ParameterWidget& widget, int markMode, int markCount)
{
    if (auto* knob = knobOf (widget))
    {
        setKnobSweep (*knob, 225.0, 495.0);
        knob->markMode = markMode;
        if (markCount > 0)
            setMarkCount (*knob, markCount);
        knob->setPopupDisplayEnabled (true, true, nullptr, valuePopupHoverDelayMs);
    }
}

// An image with no translucent pixel, as RGB: the same picture, but drawn as a plain copy
// instead of blended, which makes the window's biggest draw several times cheaper.
juce::Image withoutAlphaWhenOpaque (juce::Image image)
{
    if (image.getFormat() != juce::Image::ARGB)
        return image;

    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 0xff)
                    return image;
    }

    return image.convertedToFormat (juce::Image::RGB);
}

void setTooltipOf (ParameterWidget& widget, const juce::String& tip)
{
    if (widget.slider != nullptr)
        widget.slider->setTooltip (tip);
    else if (widget.button != nullptr)
        widget.button->setTooltip (tip);
}

const char* const vstTrademark =
    "VST is a trademark of Steinberg Media Technologies GmbH, registered in Europe and other countries.";
} // namespace

juce::String makeAboutText (juce::AudioProcessor::WrapperType wrapperType)
{
    auto text = juce::String::createStringFromData (BinaryData::aboutTextTemplate, BinaryData::aboutTextTemplateSize);
    text = text.replace ("{{versionString}}", juce::String ("v") + JucePlugin_VersionString);
    const auto vst = wrapperType == juce::AudioProcessor::wrapperType_VST3 ? juce::String (vstTrademark) + "\n\n"
                                                                           : juce::String();
    return text.replace ("{{VST}}", vst);
}

juce::PopupMenu::Options makeMenuOptions (juce::Component& box, juce::Component& editor)
{
    return juce::PopupMenu::Options()
        .withMousePosition()
        .withDeletionCheck (box)
        .withParentComponent (&editor);
}

QuoravelGateAudioProcessorEditor::QuoravelGateAudioProcessorEditor (QuoravelGateAudioProcessor& p,
                                                                    juce::AudioProcessorValueTreeState& state)
    : AudioProcessorEditorWithModals (p), audioProcessor (p), valueTreeState (state),
      presetCategories (FactoryPresets::getCategoryNames()),
      presetNames (FactoryPresets::getPresetNames()),
      presetXml (FactoryPresets::getPresetDocuments()),
      optionsMenu (p, *this)
{
    scale = InterfaceScale::forWindow (audioProcessor.uiScale.load (std::memory_order_relaxed));

    modal.body.sideImage = juce::ImageCache::getFromMemory (BinaryData::modalSideImage, BinaryData::modalSideImageSize);
    modal.body.hasSideImage = true;

    // Everything the window shows, its popup menus, value popups and tooltips included,
    // draws through the kit's look-and-feel; the editor never sets one on a child.
    juce::LookAndFeel::setDefaultLookAndFeel (&editorLookAndFeel);

    modeControl = createParameterWidget (valueTreeState, "mode", ParameterWidgetKind::bigKnob);
    if (auto* knob = knobOf (*modeControl))
    {
        // Three marks for the three modes, the one nearest the value glowing.
        setKnobSweep (*knob, 305.0, 415.0);
        setMarkCount (*knob, 3);
        knob->markMode = ktw::UIKit::KnobSlider::MarkMode::nearestGlow;
    }
    addWidget (*modeControl);

    resetControl = makeParameterWidget (valueTreeState, "reset", ParameterWidgetKind::horizontalSwitch);
    if (auto* resetSwitch = dynamic_cast<ktw::UIKit::HorizontalSwitch*> (resetControl->button.get()))
        resetSwitch->alternateTrackWhenOn = true;
    addWidget (*resetControl);

    attackControl = createParameterWidget (valueTreeState, "attack", ParameterWidgetKind::smallKnob);
    setUpSmallKnob (*attackControl, ktw::UIKit::KnobSlider::MarkMode::allUnlit, keepKitMarkCount);
    addWidget (*attackControl);

    decayControl = createParameterWidget (valueTreeState, "decay", ParameterWidgetKind::smallKnob);
    setUpSmallKnob (*decayControl, ktw::UIKit::KnobSlider::MarkMode::allUnlit, keepKitMarkCount);
    addWidget (*decayControl);

    mixControl = createParameterWidget (valueTreeState, "mix_amount", ParameterWidgetKind::smallKnob);
    setUpSmallKnob (*mixControl, ktw::UIKit::KnobSlider::MarkMode::fillToValue, 15);
    addWidget (*mixControl);

    patternLengthBar = std::make_unique<ktw::LeftClickOnly<PatternLength>> (audioProcessor);
    patternLengthAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        valueTreeState, "patternLength", *patternLengthBar);
    addAndMakeVisible (*patternLengthBar);

    for (int i = 0; i < stepCount; ++i)
    {
        auto button = std::make_unique<PatternButton>();
        // Attached before anything else touches the button, so it shows the step from the start.
        auto attachment = std::make_unique<PatternAttachment> (valueTreeState, "pattern" + juce::String (i), *button);
        button->setTooltip (stepTooltip);
        addAndMakeVisible (*button);
        patternButtons.push_back (std::move (button));
        patternAttachments.push_back (std::move (attachment));
    }

    backgroundImage = withoutAlphaWhenOpaque (juce::ImageFileFormat::loadFrom (
        BinaryData::editorBackgroundImage, (size_t) BinaryData::editorBackgroundImageSize));

    levelMeters = std::make_unique<LevelMeters> (audioProcessor);
    addAndMakeVisible (*levelMeters);
    addAndMakeVisible (optionsMenu);

    midiLight = std::make_unique<MIDILight> (audioProcessor);
    addAndMakeVisible (*midiLight);

    addAndMakeVisible (clearButton);
    // The push button clicks at the press and again at the release; the second finds
    // every step already Off.
    clearButton.onClick = [this] { clearPattern(); };

    clearButton.setTooltip (clearTooltip);
    setTooltipOf (*resetControl, resetTooltip);
    setTooltipOf (*modeControl, modeTooltip);
    patternLengthBar->setTooltip (patternLengthTooltip);

    // Added last, so that once shown it lies in front of everything.
    addChildComponent (modal);

    setSize (EditorLayout::windowSize (scale).x, EditorLayout::windowSize (scale).y);

    // Last, after the attachment has set the knob: opening the window never resets the pattern.
    if (modeControl->slider != nullptr)
        modeControl->slider->addListener (this);

    about.setText (makeAboutText (audioProcessor.wrapperType));
}

QuoravelGateAudioProcessorEditor::~QuoravelGateAudioProcessorEditor()
{
    if (modeControl->slider != nullptr)
        modeControl->slider->removeListener (this);
}

void QuoravelGateAudioProcessorEditor::addWidget (ParameterWidget& widget)
{
    if (widget.slider != nullptr)
        addAndMakeVisible (*widget.slider);
    else if (widget.button != nullptr)
        addAndMakeVisible (*widget.button);
}

void QuoravelGateAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto& background = imageCache->getResized (backgroundImage, "bgImage", getWidth(), getHeight());
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, getWidth(), getHeight());
}

void QuoravelGateAudioProcessorEditor::resized()
{
    using namespace EditorLayout;
    const auto s = scale;

    modal.setBounds (getLocalBounds());

    const auto placeKnob = [s] (ParameterWidget& widget, CentredItem item) {
        const auto size = scaled (item.size, s);
        widget.setCentredBounds (scaled (item.centreX, s), scaled (item.centreY, s), size, size);
    };
    const auto reset = scaledBounds (resetSwitch, s);

    placeKnob (*modeControl, modeKnob);
    placeKnob (*attackControl, attackKnob);
    placeKnob (*decayControl, decayKnob);
    resetControl->setBounds (reset.getX(), reset.getY(), reset.getWidth(), reset.getHeight());
    patternLengthBar->setBounds (scaledBounds (EditorLayout::patternLengthBar, s));
    placeKnob (*mixControl, mixKnob);
    levelMeters->setBounds (scaledBounds (EditorLayout::levelMeters, s));
    optionsMenu.setBounds (scaledBounds (optionsBox, s));
    midiLight->setBounds (scaledBounds (EditorLayout::midiLight, s));

    for (int i = 0; i < stepCount; ++i)
        patternButtons[(size_t) i]->setBounds (scaledBounds (stepButton (i), s));

    clearButton.setBounds (centredSquare (EditorLayout::clearButton, s));
}

void QuoravelGateAudioProcessorEditor::sliderValueChanged (juce::Slider*)
{
    // Only the mode knob is listened to: whether the user turned it, the host automated
    // "mode" or a preset changed it, the running pattern starts again.
    audioProcessor.resetPattern();
}

void QuoravelGateAudioProcessorEditor::clearPattern()
{
    // The keys of the latest mouse or key event, not a fresh look at the keyboard.
    if (! juce::ModifierKeys::currentModifiers.isShiftDown())
        return;

    // Straight to the parameters, without a gesture; the attachments then move the buttons.
    for (auto* step : audioProcessor.patternStepParams)
        step->setValueNotifyingHost (0.0f);
}

void QuoravelGateAudioProcessorEditor::setScale (float newScale)
{
    // The size is part of the host's project: a change must mark it modified, or closing
    // the project without another edit loses it.
    const auto stateChanges = audioProcessor.uiScale.load (std::memory_order_relaxed) != newScale;

    scale = newScale;
    audioProcessor.uiScale.store (newScale, std::memory_order_relaxed);
    setSize (EditorLayout::windowSize (scale).x, EditorLayout::windowSize (scale).y);

    if (stateChanges)
        audioProcessor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
}

void QuoravelGateAudioProcessorEditor::saveDefaultScale()
{
    // Failures are silent: the current size stays either way.
    ktw::Legacy::getUiDefaultFile().replaceWithText (NumberText::plainForm (scale));
}

juce::StringArray QuoravelGateAudioProcessorEditor::getPresetCategories() const
{
    juce::StringArray result;
    for (auto& name : presetCategories)
        result.add (name);
    return result;
}

juce::StringArray QuoravelGateAudioProcessorEditor::getPresetNames (int category) const
{
    juce::StringArray result;
    for (auto& name : presetNames[(size_t) category])
        result.add (name);
    return result;
}

juce::String QuoravelGateAudioProcessorEditor::getPresetXml (int category, int index) const
{
    return presetXml[(size_t) category][(size_t) index];
}
