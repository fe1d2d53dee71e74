#pragma once

#include "KTWLaF.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw
{
// Popup options for a menu opened from `button`: placed at targetScreenArea, inside the
// top-level component, and dismissed when the button goes away.
juce::PopupMenu::Options makeOptionsMenuOptions (juce::Component& button, juce::Component* topLevel,
                                                 juce::Rectangle<int> targetScreenArea);

// A three-bar menu button. Releasing the left button opens a popup menu that the listener
// fills, followed by "About...". While the menu is open the button is drawn as a filled
// tile with the bars in the active colour.
class Options : public juce::Component
{
public:
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void showAbout() = 0;
        virtual void addItemsToMenu (juce::PopupMenu& menu) = 0;
    };

    // Kit colours: light grey bars, white when hovered, dark grey bars on a white tile while
    // the menu is open.
    static constexpr juce::uint32 defaultNormalColour = KTWLaF::lightGrey, defaultHoverColour = 0xffffffff,
                                  defaultActiveColour = KTWLaF::darkGrey;

    // The listener must outlive the button.
    explicit Options (Listener& listener,
                      juce::Colour normalColour = juce::Colour (defaultNormalColour),
                      juce::Colour hoverColour = juce::Colour (defaultHoverColour),
                      juce::Colour activeColour = juce::Colour (defaultActiveColour),
                      float cornerSize = 2.0f);

    // The listener's items, then "About...".
    juce::PopupMenu createMenu();

    bool isMenuShowing() const noexcept { return menuShowing; }

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    Listener* listener;
    bool menuShowing = false;
    float cornerSize;
    juce::Colour activeColour, hoverColour, normalColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Options)
};
} // namespace ktw
