/*
 * Sizes and paints a button made of a square icon and a bold label. setIconAndLabel recolours two
 * copies of the icon and fits the bounds; paintButton then only picks a copy and a text colour
 * from the enabled and hover state. Both take their measurements from boldFont, so the geometry
 * must change in both together. The OK and Cancel buttons just decode an icon and call
 * setIconAndLabel.
 */
#include "ButtonWithLabel.h"

#include "EmbeddedFonts.h"

#include <BinaryData.h>

#include <cmath>

namespace ktw
{
ButtonWithLabel::ButtonWithLabel() : ktw::LeftClickOnly<juce::Button> (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ButtonWithLabel::setIconAndLabel (const juce::Drawable* icon, const juce::String& newLabel, juce::Colour newColour,
                                       juce::Colour newHoverColour)
{
    normalIcon = icon != nullptr ? icon->createCopy() : nullptr;
    hoverIcon = icon != nullptr ? icon->createCopy() : nullptr;
    colour = newColour;
    hoverColour = newHoverColour;
    // The icons are drawn in pure white; that is the colour the button's colours replace.
    if (normalIcon != nullptr)
        normalIcon->replaceColour (juce::Colours::white, colour);
    if (hoverIcon != nullptr)
        hoverIcon->replaceColour (juce::Colours::white, hoverColour);
    label = newLabel;

    // With a 14 px font and a label 20.3 px wide, the text width rounds up to 21 and the button
    // becomes 21 + 14 + 3 = 38 px wide and 14 px high. Rounding up leaves paintButton the label's
    // full width; the position is kept.
    const auto& font = boldFont();
    const auto h = (int) font.getHeight();
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (label));
    setBounds (getX(), getY(), textWidth + h + 3, h);
}

void ButtonWithLabel::enablementChanged()
{
    setMouseCursor (isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void ButtonWithLabel::paintButton (juce::Graphics& g, bool, bool)
{
    const auto& font = boldFont();
    const auto h = (int) font.getHeight();
    const juce::Rectangle<float> iconArea (0.0f, 0.0f, (float) h, (float) h);
    const bool enabled = isEnabled();

    juce::Colour textColour;
    // A disabled button takes the other branch even under the pointer, so it never shows its hover
    // colour.
    if (enabled && isMouseOver (false))
    {
        if (hoverIcon != nullptr)
            hoverIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, 1.0f);
        textColour = hoverColour;
    }
    else
    {
        if (normalIcon != nullptr)
            normalIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, enabled ? 1.0f : disabledIconOpacity);
        textColour = enabled ? colour : colour.withAlpha (disabledLabelAlpha);
    }

    g.setFont (font);
    g.setColour (textColour);
    g.drawText (label, juce::Rectangle<int> (h + 3, 0, getWidth() - h - 3, h), juce::Justification::centredLeft, true);
}

OKButton::OKButton()
    : sourceIcon (juce::Drawable::createFromImageData (BinaryData::checkMarkIcon, BinaryData::checkMarkIconSize))
{
    // setIconAndLabel recolours copies, so sourceIcon stays as decoded.
    setIconAndLabel (sourceIcon.get(), "OK", juce::Colour (green), juce::Colour (green).brighter (0.35f));
}

CancelButton::CancelButton()
    : sourceIcon (juce::Drawable::createFromImageData (BinaryData::crossIcon, BinaryData::crossIconSize))
{
    setIconAndLabel (sourceIcon.get(), "Cancel", juce::Colour (red), juce::Colour (red).brighter (0.25f));
}
} // namespace ktw
