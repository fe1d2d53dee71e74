#pragma once

#include "KnobSlider.h"

namespace ktw::UIKit
{
// A knob drawn from an 800-pixel design: a dark or light body from the image cache, with a
// pointer that is a child component of its own, turned about the knob's centre by a
// component transform, so a value change needs no image work. It dims the pointer while
// disabled and keeps its drag cursor.
class BigKnob : public KnobSlider
{
public:
    // The turning pointer: a glowing bar drawn over the whole of its bounds. Clicks pass
    // through it to the knob.
    class Marker : public juce::Component
    {
    public:
        Marker();
        ~Marker() override;
        void paint (juce::Graphics&) override;

        static constexpr int designSize = 405;
        // The image's name in the image cache; both variants share it.
        static constexpr const char* cacheName = "bigknobmarker";

        juce::Image image;
        juce::SharedResourcePointer<ResizedImageCache> imageCache;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Marker)
    };

    explicit BigKnob (bool lightVariant);
    ~BigKnob() override;

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Turns the Marker to the current value; runs on every value change and layout.
    void updateMarkerTransform();

    static constexpr float designSize = 800.0f;

    Marker marker;
    juce::Image darkBackground;
    juce::Image lightBackground;
    bool lightVariant;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};
} // namespace ktw::UIKit
