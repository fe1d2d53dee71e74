#pragma once

#include "KitArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw::UIKit
{
class KnobSlider;

// What the knobs share when drawing their artwork.

// The opacity of a knob's turning pointer while the knob is disabled.
constexpr float disabledPartOpacity = 0.25f;

// The knob's static background from the shared cache at the knob's size, under its
// imageName, drawn one to one over the whole knob.
void drawKnobBackground (juce::Graphics& g, KnobSlider& knob, const juce::Image& source);
} // namespace ktw::UIKit
