#pragma once

#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One step of the pattern, attached to its "patternN" choice parameter (0 Off, 1 Half,
// 2 Full, 3 Ratchet). Only the release of the left button counts: it advances the step by
// one, wrapping to Off. Press, drag and double-click do nothing, so no change gesture is
// ever started; the wheel keeps the slider's own behaviour.
class PatternButton : public juce::Slider
{
public:
    PatternButton();
    ~PatternButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The value after one click: Off, Half, Full, Ratchet, then Off again.
    static int nextStepValue (double value) noexcept;

    static constexpr int frameWidth = 46;
    static constexpr int frameHeight = 76;
    static constexpr int frameCount = 4;

    // Four frames stacked vertically, frame k (the step value) at y = 76 k.
    juce::Image stepFilmstrip;

private:
    // Each frame as its own image, so the cache keeps one resized copy per frame and size.
    juce::Image frames[frameCount];
    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> imageCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton)
};
