#pragma once

#include "EmbeddedFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The drawing surface of the tools' picture sheets: captions in the kit's Regular face and
// components painted, children and all, at a given place.
struct SheetCanvas
{
    SheetCanvas (juce::Image& image, juce::Colour textColourToUse, int captionHeightToUse)
        : g (image), textColour (textColourToUse), captionHeight (captionHeightToUse)
    {
    }

    void caption (const juce::String& text, int x, int y, int width)
    {
        g.setColour (textColour);
        g.setFont (ktw::regularFont().withHeight (12.0f));
        g.drawText (text, x, y, width, captionHeight - 2, juce::Justification::centredLeft);
    }

    // Paints `c` (and its children) with its top-left corner at (x, y).
    void place (juce::Component& c, int x, int y)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin ({ x, y });
        g.reduceClipRegion (0, 0, c.getWidth(), c.getHeight());
        c.paintEntireComponent (g, true);
    }

    juce::Graphics g;
    juce::Colour textColour;
    int captionHeight;
};
