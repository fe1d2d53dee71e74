#pragma once

#include "KitArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw::UIKit
{
// A horizontal fader: a slot (left cap, stretched track, right cap) and a thumb placed by the
// value, dragged relatively along x. All of its rectangle is live.
class HorizontalSlider : public juce::Slider
{
public:
    HorizontalSlider();
    ~HorizontalSlider() override;

    void paint (juce::Graphics&) override;

    juce::Image leftCapImage, trackImage, rightCapImage, thumbImage;

private:
    KitArtwork artwork;
};
} // namespace ktw::UIKit
