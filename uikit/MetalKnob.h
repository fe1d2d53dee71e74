#pragma once

#include "KnobSlider.h"

namespace ktw::UIKit
{
// A knob drawn from a 370-pixel design: a fixed background from the image cache, and a
// brushed-metal body with a pointer dot, both turned with the value. Only the pointer dims
// while disabled.
class MetalKnob : public KnobSlider
{
public:
    MetalKnob();
    ~MetalKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr float designSize = 370.0f;
    // The turning parts' names in the image cache.
    static constexpr const char* bodyName = "metalknobbody";
    static constexpr const char* pointerName = "metalknobpointer";

    bool drawPointer = true;
    juce::Image pointer;
    juce::Image body;
    juce::Image background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetalKnob)
};
} // namespace ktw::UIKit
