#include "AudioProcessorEditorWithModals.h"

namespace ktw::Legacy
{
namespace
{
// The about panel's largest size, and what it keeps free of a smaller window.
constexpr int aboutMaxWidth = 400;
constexpr int aboutMaxHeight = 250;
constexpr int aboutMargin = 20;
} // namespace

AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals() = default;

void AudioProcessorEditorWithModals::showAbout()
{
    // The picture behind the panel is of the whole window the editor sits in.
    juce::Component* top = this;
    while (auto* parent = top->getParentComponent())
        top = parent;

    const auto snapshot = top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f);

    ModalOptions options;
    options.snapshot = snapshot.isValid() ? &snapshot : nullptr; // a window of no size has no picture
    options.flags = ModalFlags::closeOnClickOutside | ModalFlags::noInsets;
    options.width = juce::jmin (getWidth() - aboutMargin, aboutMaxWidth);
    options.height = juce::jmin (getHeight() - aboutMargin, aboutMaxHeight);
    options.okText = "OK";
    options.cancelText = "Cancel";
    options.content = &about;
    modal.show (std::move (options));

    // The credits start again from the bottom each time.
    about.window.resetScrollPosition();
}
} // namespace ktw::Legacy
