#include "QuoravelGateAudioProcessorEditor.h"

#include "BinaryData.h"
#include "EditorLayout.h"
#include "FactoryPresets.h"
#include "InterfaceScale.h"
#include "QuoravelGateAudioProcessor.h"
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

    // Everything the window shows, its popup menus, value popups and tooltips included,
    // draws through the kit's look-and-feel; the editor never sets one on a child.
    juce::LookAndFeel::setDefaultLookAndFeel (&editorLookAndFeel);
    tooltipWindow->setOpaque (false);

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

    backgroundImage = juce::ImageFileFormat::loadFrom (BinaryData::editorBackgroundImage,
                                                       (size_t) BinaryData::editorBackgroundImageSize);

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
    patternLengthBar->setTooltip (patternLengthTooltip);

    setSize (EditorLayout::scaled (EditorLayout::designWidth, scale), EditorLayout::scaled (EditorLayout::designHeight, scale));

    juce::ignoreUnused (resetTooltip, modeTooltip);
}

QuoravelGateAudioProcessorEditor::~QuoravelGateAudioProcessorEditor() = default;

void QuoravelGateAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto& background = imageCache->getResized (backgroundImage, "bgImage", getWidth(), getHeight());
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, getWidth(), getHeight());
}

void QuoravelGateAudioProcessorEditor::resized()
{
    using namespace EditorLayout;
    const auto s = scale;

    patternLengthBar->setBounds (scaledBounds (EditorLayout::patternLengthBar, s));
    levelMeters->setBounds (scaledBounds (EditorLayout::levelMeters, s));
    optionsMenu.setBounds (scaledBounds (optionsBox, s));
    midiLight->setBounds (scaledBounds (EditorLayout::midiLight, s));

    for (int i = 0; i < stepCount; ++i)
        patternButtons[(size_t) i]->setBounds (scaledBounds (stepButton (i), s));

    clearButton.setBounds (centredSquare (EditorLayout::clearButton, s));
}

void QuoravelGateAudioProcessorEditor::sliderValueChanged (juce::Slider*)
{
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
    scale = newScale;
    audioProcessor.uiScale.store (newScale, std::memory_order_relaxed);
    setSize (EditorLayout::scaled (EditorLayout::designWidth, scale), EditorLayout::scaled (EditorLayout::designHeight, scale));
}

void QuoravelGateAudioProcessorEditor::saveDefaultScale()
{
    // Failures are silent: the current size stays either way.
    ktw::Legacy::getUiDefaultFile().replaceWithText (juce::String (scale));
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
