#pragma once

#include "KTWLaF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ktw
{
// Three full-width bars, each a seventh of the height, at the top, middle and bottom.
// Releasing the left button calls onClick (when set), even off the icon, as the kit's
// other controls act on the release.
class MenuIcon : public juce::Component
{
public:
    // Kit colours: light grey, white when hovered.
    static constexpr juce::uint32 defaultNormalColour = KTWLaF::lightGrey, defaultHoverColour = 0xffffffff;

    // cornerFactor 0.5 gives half-round bar ends.
    explicit MenuIcon (juce::Colour normalColour = juce::Colour (defaultNormalColour),
                       juce::Colour hoverColour = juce::Colour (defaultHoverColour),
                       float cornerFactor = 0.5f);

    std::function<void()> onClick;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void handleClick();

    juce::Colour normalColour, hoverColour;
    float cornerFactor; // corner size as a fraction of a bar's height

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuIcon)
};
} // namespace ktw
