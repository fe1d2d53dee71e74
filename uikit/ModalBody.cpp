/*
 * Lays out and paints a dialog panel whose flags decide which parts appear and how much room they
 * take. resized() works out the picture column and places the hosted component; paint() then
 * reuses that column width for the picture, text and title. Both take their insets from
 * getContentArea(), which keeps text and component aligned. Flags and content therefore have to be
 * set before resized() runs.
 */
#include "ModalBody.h"

#include "DrawCachedImage.h"
#include "EmbeddedFonts.h"
#include "KTWLaF.h"
#include "ModalOptions.h"

#include <cmath>

namespace ktw
{
ModalBody::ModalBody() = default;

bool ModalBody::sideImageShown() const
{
    return hasSideImage && (flags & ModalFlags::hideSideImage) == 0;
}

void ModalBody::getContentArea (juce::Rectangle<int>& area) const
{
    // Example: a 300 x 100 panel with title and buttons shrinks to 270 x 80, loses 30 at the top
    // and 20 at the bottom, then 5 at each end, leaving 270 x 20 at (15, 45). A panel too small
    // for this ends with an empty area, not a negative one.
    area = area.reduced (15, 10);
    if ((flags & ModalFlags::showTitle) != 0)
        area.removeFromTop (30);
    if ((flags & (ModalFlags::showOk | ModalFlags::showCancel)) != 0)
        area.removeFromBottom (20);
    area.removeFromTop (5);
    area.removeFromBottom (5);
}

void ModalBody::resized()
{
    // paint() reads this stored width, so a change of flags needs a resized() call even when the
    // bounds stay the same.
    sideImageWidth = sideImageShown() ? (int) (getHeight() / 3.0) : 0;

    if (content != nullptr)
    {
        auto area = getLocalBounds();
        if ((flags & ModalFlags::noInsets) == 0)
            getContentArea (area);
        // The column is kept free even with noInsets. A 100 px high panel gives 33 + 20 = 53 px;
        // the jmin keeps the cut within a narrow area.
        if (sideImageShown())
            area.removeFromLeft (juce::jmin (area.getWidth(), sideImageWidth + 20));
        content->setBounds (area);
    }
}

void ModalBody::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (KTWLaF::darkGrey));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);

    const bool side = sideImageShown();
    if (side && sideImage.isValid() && ! sideImage.getBounds().isEmpty())
    {
        // Scaled to fit its column, proportions kept, at the top left.
        const juce::Rectangle<float> column (0.0f, 0.0f, (float) juce::jmin (getWidth(), sideImageWidth), (float) getHeight());
        const auto dest = juce::RectanglePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop)
                              .appliedTo (sideImage.getBounds().toFloat(), column);
        UIKit::drawCachedImage (g, *imageCache, sideImage, sideImageName, dest);
    }

    g.setColour (juce::Colours::white);

    if ((flags & ModalFlags::showText) != 0)
    {
        auto area = getLocalBounds();
        getContentArea (area);
        if (side)
            area.removeFromLeft (juce::jmin (area.getWidth(), sideImageWidth + 20));

        // The clip has to end with this block: the title lies above the content area and would
        // otherwise be cut away.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);
        g.setFont (regularFont().withHeight (10.0f));
        g.drawFittedText (text, area, juce::Justification::topLeft, 100, 0.0f);
    }

    if ((flags & ModalFlags::showTitle) != 0)
    {
        const int left = side ? sideImageWidth : 0;
        g.setFont (semiBoldFont().withHeight (15.0f));
        g.drawText (title, juce::Rectangle<int> (left + 10, 10, getWidth() - left - 20, 20), juce::Justification::topLeft, true);
    }
}

int measureTextHeight (const juce::String& text, int bodyWidth)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::left);
    s.setWordWrap (juce::AttributedString::byWord);
    s.append (text, regularFont(), juce::Colours::white);

    juce::TextLayout layout;
    // The 30 matches the two 15 px side margins in getContentArea(), so the two change together.
    // The huge height leaves the width as the only limit on the layout.
    layout.createLayout (s, (float) (bodyWidth - 30), 1.0e7f);
    return (int) std::ceil (layout.getHeight());
}
} // namespace ktw
