#pragma once

#include "LeftClickOnly.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ktw
{
// A small icon followed by a bold label, for the modal overlay's buttons. The icon's white
// parts take the button's colour, or its hover colour while the pointer is over it; a
// disabled button is drawn faded and shows the normal cursor.
class ButtonWithLabel : public ktw::LeftClickOnly<juce::Button>
{
public:
    ButtonWithLabel();

    // Copies the icon twice (normal and hover colour) and sizes the button to the icon's
    // square, a 3 px gap and the label, all as high as the bold font.
    void setIconAndLabel (const juce::Drawable* icon, const juce::String& label, juce::Colour colour,
                          juce::Colour hoverColour);

    void enablementChanged() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    std::unique_ptr<juce::Drawable> normalIcon, hoverIcon;
    juce::String label;
    juce::Colour colour, hoverColour;

    // Alpha of a disabled button's label; its icon is drawn at this opacity's float value.
    static constexpr juce::uint8 disabledLabelAlpha = 0x4c;
    static constexpr float disabledIconOpacity = 0.3f;
};

// Green check mark, "OK".
class OKButton : public ButtonWithLabel
{
public:
    OKButton();
    static constexpr juce::uint32 green = 0xff0cca23;
    std::unique_ptr<juce::Drawable> sourceIcon;
};

// Red cross, "Cancel".
class CancelButton : public ButtonWithLabel
{
public:
    CancelButton();
    static constexpr juce::uint32 red = 0xffde1919;
    std::unique_ptr<juce::Drawable> sourceIcon;
};
} // namespace ktw
