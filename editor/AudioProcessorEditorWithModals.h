#pragma once

#include "About.h"
#include "KTWLaF.h"
#include "Modal.h"

#include <juce_audio_processors/juce_audio_processors.h>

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

    KTWLaF editorLookAndFeel;
    // Never a child of the editor: shown inside the overlay's panel.
    About about;
    // A hidden child that always covers the whole editor.
    Modal modal;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorEditorWithModals)
};
} // namespace ktw::Legacy
