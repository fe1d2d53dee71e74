#include "AudioProcessorEditorWithModals.h"

namespace ktw::Legacy
{
namespace
{
// The about panel's largest size, and what it keeps free of a smaller window.
constexpr int aboutMaxWidth = 400;
constexpr int aboutMaxHeight = 250;
constexpr int aboutMargin = 20;

// Notices and questions: this wide at most; the overlay makes the panel as tall as the text
// needs.
constexpr int messageMaxWidth = 300;
constexpr int messageMinHeight = 100;
} // namespace

AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals() = default;

void AudioProcessorEditorWithModals::showModal (ModalOptions options)
{
    // The picture behind the panel is of the whole window the editor sits in.
    juce::Component* top = this;
    while (auto* parent = top->getParentComponent())
        top = parent;

    const auto snapshot = top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f);

    options.snapshot = snapshot.isValid() ? &snapshot : nullptr; // a window of no size has no picture
    options.okText = "OK";
    options.cancelText = "Cancel";
    modal.show (std::move (options));
}

void AudioProcessorEditorWithModals::showAbout()
{
    ModalOptions options;
    options.flags = ModalFlags::closeOnClickOutside | ModalFlags::noInsets;
    options.width = juce::jmin (getWidth() - aboutMargin, aboutMaxWidth);
    options.height = juce::jmin (getHeight() - aboutMargin, aboutMaxHeight);
    options.content = &about;
    showModal (std::move (options));

    // The credits start again from the bottom each time.
    about.window.resetScrollPosition();
}

void AudioProcessorEditorWithModals::showText (const juce::String& title, const juce::String& text, int buttons)
{
    ModalOptions options;
    options.title = title;
    options.text = text;
    options.flags = ModalFlags::showTitle | ModalFlags::showText | buttons;
    options.width = juce::jmin (getWidth() - aboutMargin, messageMaxWidth);
    options.height = messageMinHeight;
    showModal (std::move (options));
}

void AudioProcessorEditorWithModals::showMessage (const juce::String& title, const juce::String& text)
{
    showText (title, text, ModalFlags::showOk);
}

void AudioProcessorEditorWithModals::askOkCancel (const juce::String& title, const juce::String& text,
                                                  std::function<void (bool ok)> answered)
{
    showText (title, text, ModalFlags::showOk | ModalFlags::showCancel);

    // Set after showing, so it hears this showing only. The overlay keeps a superseded
    // callback for the next outcome, so it lets go of itself then. The overlay closes right
    // after its callback, which would undo anything the answer shows in it: the answer
    // comes once the overlay has closed, and not at all when the editor has gone by then.
    juce::Component::SafePointer<AudioProcessorEditorWithModals> safeThis (this);
    modal.onResult = [safeThis, answered = std::move (answered)] (Modal::results result, Modal* overlay)
    {
        if (result == Modal::results::superseded)
            overlay->onResult = nullptr;

        juce::MessageManager::callAsync ([safeThis, answered, ok = result == Modal::results::ok]
        {
            if (safeThis != nullptr)
                answered (ok);
        });
    };
}
} // namespace ktw::Legacy
