#pragma once

#include "OnScreen.h"
#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuoravelGateAudioProcessor;

// Flashes when the engine has seen MIDI and fades out over about 200 ms: every 40 ms it
// takes the engine's activity flag (lighting fully) and then dims by a fifth.
class MIDILight : public juce::Component,
                  public juce::Timer
{
public:
    explicit MIDILight (QuoravelGateAudioProcessor& processor);
    ~MIDILight() override;

    void paint (juce::Graphics&) override;

    static constexpr int timerIntervalMs = 40;
    // Above 1 so that the fade of the same tick leaves the lamp fully lit.
    static constexpr float flashBrightness = 1.2f;
    static constexpr float fadePerTick = 0.2f;

    QuoravelGateAudioProcessor& processor;
    // The lit lamp's opacity; may hold a small negative value for a tick (drawn as 0).
    float brightness = 0.0f;
    juce::Image offLamp;
    juce::Image onLamp;

    // One 40 ms tick: polls the engine and repaints, while on screen.
    void timerCallback() override;

private:
    void fade() noexcept;

    // From full brightness the light is dark after this many ticks.
    static constexpr int ticksToGoDark = 8;

    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> imageCache;
    OnScreenTicks ticks { *this, *this, timerIntervalMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDILight)
};
