#pragma once

#include "About.h"
#include "KTWLaF.h"
#include "Modal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace ktw::Legacy
{
// The maker's editor base: carries the kit's look-and-feel (which the product editor
// installs as the process default), the about panel and the in-window modal overlay.
class AudioProcessorEditorWithModals : public juce::AudioProcessorEditor
{
public:
    explicit AudioProcessorEditorWithModals (juce::AudioProcessor& owner);
    ~AudioProcessorEditorWithModals() override;

    // The options menu's "About...": the about panel over a picture of the window.
    void showAbout();

    // A short notice with a title and an OK button, over a picture of the window.
    void showMessage (const juce::String& title, const juce::String& text);

    // A question with OK and Cancel. answered is called once, after the overlay has closed:
    // true for OK; false for Cancel and when another showing takes the overlay first. Not
    // called when the editor is deleted before.
    void askOkCancel (const juce::String& title, const juce::String& text, std::function<void (bool ok)> answered);

    KTWLaF editorLookAndFeel;
    // Never a child of the editor: shown inside the overlay's panel.
    About about;
    // A hidden child that always covers the whole editor.
    Modal modal;

private:
    // Shows the overlay with a picture of the whole window the editor sits in.
    void showModal (ModalOptions options);
    void showText (const juce::String& title, const juce::String& text, int buttons);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorEditorWithModals)
};
} // namespace ktw::Legacy
