#pragma once

#include "OnScreen.h"
#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuoravelGateAudioProcessor;

// The output peak meters, left above right. Every 40 ms each jumps up to the engine's peak
// when that is higher and then falls by a tenth of full scale.
class LevelMeters : public juce::Component,
                    public juce::Timer
{
public:
    explicit LevelMeters (QuoravelGateAudioProcessor& processor);
    ~LevelMeters() override;

    void paint (juce::Graphics&) override;

    // The filmstrip frame for a shown level: 41 frames, levels over full scale at the top one.
    static int frameFor (float level) noexcept;
    // The shown level after one tick with the engine's peak.
    static float nextLevel (float shown, float enginePeak) noexcept;

    static constexpr int timerIntervalMs = 40;
    static constexpr int frameCount = 41;
    static constexpr int frameWidth = 462;
    static constexpr int frameHeight = 34;

    QuoravelGateAudioProcessor& processor;
    float levelLeft = 0.0f;
    float levelRight = 0.0f;
    // 41 frames of 462 x 34 stacked vertically; frame 0 empty, frame 40 the full bar.
    juce::Image meterFilmstrip;

    // One 40 ms tick: polls the engine and repaints, while on screen.
    void timerCallback() override;

private:
    // A minute of ticks: levels over 150 times full scale may still show after longer.
    static constexpr int ticksMissedCounted = 1500;
    void paintMeter (juce::Graphics&, float level, juce::Rectangle<int> area);

    juce::Image frames[frameCount];
    juce::String frameNames[frameCount]; // their names in the image cache, made once
    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> imageCache;
    OnScreenTicks ticks { *this, *this, timerIntervalMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeters)
};
