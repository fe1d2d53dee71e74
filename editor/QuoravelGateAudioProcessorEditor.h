#pragma once

#include "AudioProcessorEditorWithModals.h"
#include "LevelMeters.h"
#include "LeftClickOnly.h"
#include "MIDILight.h"
#include "OnScreen.h"
#include "OptionsMenu.h"
#include "PatternButton.h"
#include "ParameterWidget.h"
#include "PatternLength.h"
#include "PushButton.h"
#include "ResizedImageCache.h"

#include <memory>
#include <vector>

class QuoravelGateAudioProcessor;

// The plug-in window: 919 x 493 design pixels times the interface scale. It builds every
// control and ties it to its parameter, draws the background, resets the running pattern
// whenever the mode control changes, clears the pattern on a Shift-click and holds the
// factory preset tables the options menu offers. The controls are declared so that every
// attachment is destroyed before its control.
class QuoravelGateAudioProcessorEditor : public ktw::Legacy::AudioProcessorEditorWithModals,
                                         public juce::Slider::Listener
{
public:
    QuoravelGateAudioProcessorEditor (QuoravelGateAudioProcessor& processor, juce::AudioProcessorValueTreeState& state);
    ~QuoravelGateAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;

    // Sets the window's scale and the processor's stored one, and resizes the window.
    void setScale (float newScale);
    float getScale() const noexcept { return scale; }
    // Writes the current scale as the default for windows opened later.
    void saveDefaultScale();

    juce::StringArray getPresetCategories() const;
    juce::StringArray getPresetNames (int category) const;
    juce::String getPresetXml (int category, int index) const;

    // Sets all sixteen steps to Off while Shift is held; the clear button's click.
    void clearPattern();

    using PatternAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    QuoravelGateAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    std::vector<juce::String> presetCategories;
    std::vector<std::vector<juce::String>> presetNames;
    std::vector<std::vector<juce::String>> presetXml;

    std::unique_ptr<ParameterWidget> modeControl;
    std::unique_ptr<ParameterWidget> resetControl;
    std::unique_ptr<ParameterWidget> attackControl;
    std::unique_ptr<ParameterWidget> decayControl;
    std::unique_ptr<ParameterWidget> mixControl;
    std::unique_ptr<ktw::LeftClickOnly<PatternLength>> patternLengthBar;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> patternLengthAttachment;
    std::unique_ptr<LevelMeters> levelMeters;
    ktw::LeftClickOnly<ktw::UIKit::PushButton> clearButton;
    std::vector<std::unique_ptr<PatternButton>> patternButtons;
    std::vector<std::unique_ptr<PatternAttachment>> patternAttachments;
    std::unique_ptr<MIDILight> midiLight;
    TooltipsWhileOnScreen tooltipWindow { *this }; // the process-wide one, while on screen
    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> imageCache;
    juce::Image backgroundImage;
    float scale = 0.666f;
    // Declared last so that it goes first: its file chooser may still deliver messages while
    // it closes (Windows runs the dialog's loop until its thread ends), and they may paint the
    // window, which then still has its background, image cache and tooltip window.
    ktw::Legacy::OptionsMenu<QuoravelGateAudioProcessor, QuoravelGateAudioProcessorEditor> optionsMenu;

private:
    // Adds the widget's control, when it has one, in front of the children so far.
    void addWidget (ParameterWidget&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuoravelGateAudioProcessorEditor)
};

// The options menu's popup placement: at the mouse, closed if the box goes away, drawn
// inside the plug-in window.
juce::PopupMenu::Options makeMenuOptions (juce::Component& box, juce::Component& editor);

// The about panel's text: the version filled in, and the VST trademark sentence only in
// the VST3 plug-in.
juce::String makeAboutText (juce::AudioProcessor::WrapperType wrapperType);
