#include "AudioProcessorEditorWithModals.h"

namespace ktw::Legacy
{
AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals() = default;
} // namespace ktw::Legacy
