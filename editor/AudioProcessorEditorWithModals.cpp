#include "AudioProcessorEditorWithModals.h"

namespace ktw::Legacy
{
AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals() = default;

void AudioProcessorEditorWithModals::showAbout()
{
    // Opens the about panel in the modal overlay once the window carries both.
}
} // namespace ktw::Legacy
