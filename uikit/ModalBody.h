#pragma once

#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw
{
// The modal overlay's dark panel: an optional picture in a column at the left, a title, a
// block of text and one hosted component. The overlay sets its flags, texts and content on
// each showing; the owner sets the side picture.
struct ModalBody : juce::Component
{
    ModalBody();

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shrinks area to where text and content go: 15 px margins left and right, 10 px top
    // and bottom, the title row (30) and the button row (20) when shown, then 5 px more
    // above and below.
    void getContentArea (juce::Rectangle<int>& area) const;

    bool sideImageShown() const;

    juce::String title, text;
    int flags = 0;
    juce::Component::SafePointer<juce::Component> content;  // not owned; a child while set
    juce::Image sideImage;
    bool hasSideImage = false;
    int sideImageWidth = 0;  // a third of the panel's height while the picture is shown
    // The name the side picture is cached under at its drawn size; one name per picture.
    juce::String sideImageName { "modalSideImage" };

private:
    juce::SharedResourcePointer<UIKit::ResizedImageCache> imageCache;
};

// Height of text laid out in the Regular face at 14 px in a panel bodyWidth wide (less the
// 30 px of margins), rounded up; 0 for no text.
int measureTextHeight (const juce::String& text, int bodyWidth);
} // namespace ktw
