#pragma once

#include "KitArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw::UIKit
{
// A momentary round button: on exactly while held, with a click at the press and another at
// the release (a button attachment sends 1 and then 0, each as one gesture).
class PushButton : public juce::Button
{
public:
    PushButton();
    ~PushButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // A circle of a third of the smaller side around the centre of the top-left square.
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::Image upImage, downImage;

private:
    KitArtwork artwork;
};
} // namespace ktw::UIKit
