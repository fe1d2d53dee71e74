#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The window the host embeds: holds the processor's editor, applies the host's scale to it
// and reports the editor's own size changes so the host can follow them.
class ClapEditorHost : public juce::Component
{
public:
    explicit ClapEditorHost (juce::AudioProcessor& processor);
    ~ClapEditorHost() override;

    bool hasEditor() const noexcept { return editor != nullptr; }

    void setHostScale (float newScale);

    // Size in the host's pixels.
    juce::Point<int> getHostSize() const;

    // Called with the new size in the host's pixels when the editor resizes itself.
    std::function<void (int, int)> onEditorResized;

    void paint (juce::Graphics&) override;
    void childBoundsChanged (juce::Component*) override;

private:
    void fitToEditor();

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    float hostScale = 1.0f;
    bool fitting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapEditorHost)
};
