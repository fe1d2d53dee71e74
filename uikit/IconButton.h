#pragma once

#include "KitArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw::UIKit
{
// A round button drawn from four images (off, off pressed, on, on pressed). It flips its
// toggle state on a left release only when togglesOnClick is set and it is enabled; otherwise
// only its attachment moves it.
class IconButton : public juce::Button
{
public:
    IconButton();
    ~IconButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::Image offImage, offPressedImage, onImage, onPressedImage;
    bool togglesOnClick = false;

private:
    KitArtwork artwork;
};
} // namespace ktw::UIKit
