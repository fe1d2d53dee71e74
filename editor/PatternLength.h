#pragma once

#include "OnScreen.h"
#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuoravelGateAudioProcessor;

// The bar of sixteen lamps above the steps, attached to "patternLength" (3 to 16): a
// sideways drag sets the length, the lamps inside it are lit and the step the engine is
// playing shows in its own colour, polled every 40 ms.
class PatternLength : public juce::Slider,
                      public juce::Timer
{
public:
    explicit PatternLength (QuoravelGateAudioProcessor& processor);
    ~PatternLength() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The step being played: the engine's tick over four ticks a step, within the length.
    static int playingStep (int tickPosition, int patternLength) noexcept;
    // Pixels for a drag over the whole range: one step of length per lamp cell (13/16).
    static int dragSensitivityFor (int width) noexcept;

    static constexpr int lampCount = 16;
    static constexpr int timerIntervalMs = 40;

    QuoravelGateAudioProcessor& processor;
    juce::Image offLamp;
    juce::Image onLamp;      // inside the pattern length
    juce::Image currentLamp; // the playing step
    int currentStep = 0;

    // One 40 ms tick: polls the engine and repaints, while on screen.
    void timerCallback() override;

private:

    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> imageCache;
    OnScreenTicks ticks { *this, *this, timerIntervalMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternLength)
};
