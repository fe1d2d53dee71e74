/*
 * Draws a three-bar icon that changes colour under the mouse, and passes a left-button release on
 * to an optional callback.
 */
#include "MenuIcon.h"

namespace ktw
{
MenuIcon::MenuIcon (juce::Colour normal, juce::Colour hover, float corner)
    : normalColour (normal), hoverColour (hover), cornerFactor (corner)
{
    // paint() picks its colour from isMouseOver(), so entering and leaving must trigger a repaint.
    setRepaintsOnMouseActivity (true);
}

void MenuIcon::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        handleClick();
}

void MenuIcon::handleClick()
{
    if (onClick != nullptr)
        onClick();
}

void MenuIcon::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // At height 21 a bar is 3 px and the tops fall at 0, 9 and 18.
    const auto barHeight = height / 7.0f;
    const auto corner = barHeight * cornerFactor;

    g.setColour (isMouseOver() ? hoverColour : normalColour);

    for (const auto y : { 0.0f, height * 0.5f - barHeight * 0.5f, height - barHeight })
        g.fillRoundedRectangle (0.0f, y, width, barHeight, corner);
}
} // namespace ktw
