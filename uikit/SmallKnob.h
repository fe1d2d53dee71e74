#pragma once

#include "KnobSlider.h"

namespace ktw::UIKit
{
// A knob drawn from a 361-pixel design: a dark or light body from the image cache, and a
// glowing indicator turned with the value. It dims its indicator while disabled.
class SmallKnob : public KnobSlider
{
public:
    explicit SmallKnob (bool lightVariant);
    ~SmallKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr float designSize = 361.0f;
    // The indicator's name in the image cache; both variants share it.
    static constexpr const char* indicatorName = "smallknobindicator";

    juce::Image indicator;
    juce::Image darkBackground;
    juce::Image lightBackground;
    bool lightVariant;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnob)
};
} // namespace ktw::UIKit
