#include "Options.h"

namespace ktw
{
namespace
{
// The menu opens left of the button, its right edge near the button's, just below it.
constexpr int menuOffsetX = -106;
constexpr int menuOffsetY = 3;
constexpr float marginProportion = 0.15f;
} // namespace

juce::PopupMenu::Options makeOptionsMenuOptions (juce::Component& button, juce::Component* topLevel,
                                                 juce::Rectangle<int> targetScreenArea)
{
    return juce::PopupMenu::Options()
        .withTargetScreenArea (targetScreenArea)
        .withDeletionCheck (button)
        .withParentComponent (topLevel);
}

Options::Options (Listener& l, juce::Colour normal, juce::Colour hover, juce::Colour active, float corner)
    : listener (&l), cornerSize (corner), activeColour (active), hoverColour (hover), normalColour (normal)
{
    setRepaintsOnMouseActivity (true);
}

juce::PopupMenu Options::createMenu()
{
    juce::PopupMenu menu;
    listener->addItemsToMenu (menu);

    // The item's action runs after the menu has closed, when the button and the listener
    // behind it may be gone; the listener outlives the button.
    menu.addItem ("About...", [safe = juce::Component::SafePointer<Options> (this)]
    {
        if (safe != nullptr)
            safe->listener->showAbout();
    });
    return menu;
}

void Options::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // A 20 x 20 button at screen position (500, 10) gives a target of the same size at (394, 13).
    const auto target = getScreenBounds().translated (menuOffsetX, menuOffsetY);

    // This returns at once and the callback runs when the menu closes, whether an item was chosen
    // or not. The button may be deleted in between, hence the SafePointer instead of a plain this.
    createMenu().showMenuAsync (makeOptionsMenuOptions (*this, getTopLevelComponent(), target),
                                [safe = juce::Component::SafePointer<Options> (this)] (int)
                                {
                                    if (safe != nullptr)
                                    {
                                        safe->menuShowing = false;
                                        safe->repaint();
                                    }
                                });
    menuShowing = true;
    repaint();
}

void Options::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    if (menuShowing)
    {
        g.setColour (hoverColour);
        g.fillRoundedRectangle (bounds, cornerSize);
    }

    // At 30 x 30 the margins are 4.5 px, leaving 21 x 21: slices of 4.2 px, with bars starting at
    // 4.5, 12.9 and 21.3.
    auto area = bounds.reduced (bounds.getWidth() * marginProportion, bounds.getHeight() * marginProportion);
    const auto barHeight = area.getHeight() / 5.0f;

    // An open menu wins over hovering, because the tile is already in hoverColour and bars of that
    // colour would vanish on it.
    g.setColour (menuShowing ? activeColour : isMouseOver() ? hoverColour : normalColour);

    // Five slices, bars in the first, third and fifth.
    for (int slice = 0; slice < 5; ++slice)
    {
        const auto bar = area.removeFromTop (barHeight);
        if (slice % 2 == 0)
            g.fillRoundedRectangle (bar, cornerSize);
    }
}
} // namespace ktw
