/*
 * Gives the kit's standard widgets their colours, fonts and shapes. The constructor fills the
 * colour table and installs the embedded typeface; the drawing methods look their colours up again
 * through findColour, so most restyling is done in the constructor. Tick boxes and menu rows share
 * one tick path, and tooltips are measured and drawn from the same text layout, so the window's
 * size and its contents agree.
 */
#include "KTWLaF.h"

#include "EmbeddedFonts.h"

namespace ktw
{
namespace
{
// 0xff222222 brighter by 0.4: the focused and pressed shade of the dark grey.
const juce::Colour darkGreyLit = juce::Colour (KTWLaF::darkGrey).brighter (0.4f);
} // namespace

// These are defaults: a component that sets a colour of its own overrides the entry here when it
// is asked through findColour. Menus, tooltips and bubbles get a light ground with black lettering
// or outline, while editors and buttons get the dark grey with white text.
KTWLaF::KTWLaF()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (lightGrey));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xff000000));
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (lightGrey));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xff000000));
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (lightGrey));
    setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff000000));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (darkGrey));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (darkGrey));
    setColour (juce::TextEditor::focusedOutlineColourId, darkGreyLit);
    setColour (juce::TextEditor::textColourId, juce::Colour (0xffffffff));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffffffff));
    setColour (juce::TextButton::buttonColourId, juce::Colour (darkGrey));
    setColour (juce::TextButton::buttonOnColourId, darkGreyLit);
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
    setColour (juce::ListBox::backgroundColourId, juce::Colour (darkGrey));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (darkGrey));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (lightGrey));
    setColour (juce::ScrollBar::thumbColourId, darkGreyLit);

    // Every font that asks for the default sans-serif family draws in the embedded face.
    setDefaultSansSerifTypeface (regularFont().getTypefacePtr());
}

// Two overlapping strokes: a short one down to the right, then a long one up to the top right
// corner. Every measure is a multiple of height, and the callers scale the path to fit their own
// area, so height does not affect the final size.
juce::Path KTWLaF::getTickShape (float height)
{
    juce::Path tick;
    tick.addLineSegment ({ 0.0f, 1.2f * height, 1.05f * height, 2.0f * height }, 0.5f * height);
    tick.addLineSegment ({ 0.95f * height, 2.0f * height, 2.0f * height, 0.0f }, 0.5f * height);
    return tick;
}

void KTWLaF::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                          bool ticked, bool, bool, bool)
{
    // The frame uses the disabled tick colour in every state; only the mark itself takes the
    // normal tick colour.
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRect (juce::Rectangle<float> (x, y, w, h), 1.0f);

    if (ticked)
    {
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        auto tick = getTickShape (0.75f);
        // The mark keeps 4 px free at the sides and 5 px above and below, so a 20 x 20 box holds a
        // 12 x 10 mark. The limits stop a very small box from giving a negative size.
        const juce::Rectangle<float> mark (x + 4.0f, y + 5.0f, juce::jmax (w - 8.0f, 0.0f), juce::jmax (h - 10.0f, 0.0f));
        // With false the tick is stretched to fill the mark area rather than keeping its
        // proportions.
        g.fillPath (tick, tick.getTransformToScaleToFit (mark, false));
    }
}

void KTWLaF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Pressed is tested first, so it wins when the button is also hovered. contrasting shifts a
    // dark colour lighter and a light one darker, so the feedback shows on either.
    auto c = backgroundColour;
    if (shouldDrawButtonAsDown)
        c = c.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        c = c.contrasting (0.05f);

    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();

    // A lit top fading into the dark grey by two thirds of the height.
    g.setGradientFill (juce::ColourGradient (c.darker (0.4f), 0.0f, 0.0f,
                                             juce::Colour (darkGrey), 0.0f, 0.666f * height, false));
    g.fillRect (juce::Rectangle<float> (width, height));

    // A side joined to a neighbouring button gets no line, so a row of connected buttons reads as
    // one strip. The outline colour is shared with the combo box.
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    if (! button.isConnectedOnLeft())
        g.drawLine (0.0f, 0.0f, 0.0f, height);
    if (! button.isConnectedOnRight())
        g.drawLine (width, 0.0f, width, height);
    if (! button.isConnectedOnTop())
        g.drawLine (0.0f, 0.0f, width, 0.0f);
    if (! button.isConnectedOnBottom())
        g.drawLine (0.0f, height, width, height);
}

void KTWLaF::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // A disabled editor gets neither outline nor bevel.
    if (! editor.isEnabled())
        return;

    auto shadow = editor.findColour (juce::TextEditor::shadowColourId);
    // A read-only editor can hold the focus but does not show the focus outline, as it takes no
    // typing.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height);
        shadow = shadow.withMultipliedAlpha (0.75f);
    }
    g.setOpacity (1.0f);

    // The bevel is three nested lines. The extra 2 px of height push two of the bottom ones below
    // the component, so the shade lies mainly along the top and sides.
    juce::LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
}

void KTWLaF::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                         const juce::Rectangle<float>& body)
{
    juce::Path p;
    // The half-pixel inset puts the 1 px outline on whole pixels. The second rectangle is the area
    // the bubble may use, widened to take in the tip so the arrow can reach it. The arrow's base
    // is at most 15 px and a fifth of either side: a 100 x 20 body gives min (15, 20, 4) = 4.
    p.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f }), tip, 2.0f,
                 juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// Draws one menu row by cutting strips off a shrinking rectangle: the tick and icon columns from
// the left, the submenu arrow from the right, and the text in what remains. The order of the cuts
// therefore sets the layout.
void KTWLaF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Leaves the line in the middle row: at a height of 9, round (4.5 - 0.5) = 4 rows are
        // removed and the fifth is filled.
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // The highlight colour wins over a text colour passed by the caller, and an inactive row never
    // shows a highlight. The colour set here also serves the tick, the arrow, the text and the
    // shortcut below.
    if (isActive && isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The side margin is 5 px, or a twentieth of the width on rows narrower than 100 px.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // The row's height limits the font and also sets the column widths: 24 px gives 24 / 1.3,
    // about 18.5, for an icon column of 18 px. A font that already fits is not enlarged.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // With an icon the tick gets a column of its own, left of the icon column.
    juce::Rectangle<float> tickArea;
    if (icon != nullptr)
        tickArea = r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.666f)).toFloat().translated (-2.0f, 0.0f);

    // This column is cut even without an icon, because the tick then goes there; ticked and
    // unticked rows so start their text at the same x.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        // Small icons keep their own size and are centred; only larger ones are scaled, down to
        // the column.
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else
    {
        tickArea = iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f);
    }

    if (isTicked)
    {
        auto tick = getTickShape (1.0f);
        // With true the tick keeps its proportions here, unlike in the tick box.
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from the menu font before any shrinking for this row.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        // This is the y of the row's centre, with r's own top included, not half a height.
        const auto halfH = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, halfH - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, halfH);
        arrow.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    // The shortcut is set against the right edge of the same rectangle as the text, after the
    // arrow's strip has been cut off, in a smaller and slightly narrower font.
    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

// The button area passed in is ignored: the arrow's place comes from the box's width and height
// alone.
void KTWLaF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // A small downward triangle near the right edge, sized from the box's height.
    const auto m = ((float) height * 0.75f - (float) (height / 4)) * 0.5f;
    // For a 100 x 24 box, m is (18 - 6) / 2 = 6, so the triangle runs from x = 85 to about 93 and
    // from y = 9.6 down to 15.6.
    const auto x0 = (float) width - 2.5f * m;
    const auto y0 = (float) height * 0.4f;

    juce::Path arrow;
    arrow.addTriangle (x0, y0, x0 + 1.33f * m, y0, x0 + 0.665f * m, y0 + m);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.fillPath (arrow);
}

juce::Font KTWLaF::getSliderPopupFont (juce::Slider&)
{
    return semiBoldFont().withHeight (12.0f);
}

int KTWLaF::getSliderPopupPlacement (juce::Slider&)
{
    // Beside the slider, never above or below it.
    return juce::BubbleComponent::left | juce::BubbleComponent::right;
}

void KTWLaF::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool)
{
    const juce::Colour base (resizerGrey);
    g.setColour (isMouseOver ? base.brighter (0.4f) : base);

    juce::Path corner;
    // The right angle sits in the bottom right corner, 2 px in from the edges: a 16 x 16 area
    // gives (14, 2), (14, 14) and (2, 14).
    corner.addTriangle ((float) w - 2.0f, 2.0f, (float) w - 2.0f, (float) h - 2.0f, 2.0f, (float) h - 2.0f);
    g.fillPath (corner);
}

// Both the measuring and the drawing of a tooltip go through here; a font or width set in only one
// of them would make the text wrap differently from the window's size. Lines are at most 400 px
// wide and broken to similar lengths.
juce::TextLayout KTWLaF::layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, regularFont().withHeight (11.0f), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, 400.0f);
    return layout;
}

juce::Rectangle<int> KTWLaF::placeTooltip (juce::Point<float> layoutSize, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea)
{
    // The padding is 14 px across and 6 px down in total, so a 100 x 20 layout gives a 114 x 26
    // tooltip.
    const auto w = (int) (layoutSize.x + 14.0f);
    const auto h = (int) (layoutSize.y + 6.0f);
    // The tooltip opens towards the middle of the parent. With that 114 x 26 size, a 1000 x 800
    // parent at the origin and the pointer at (900, 100), x is 900 - 126 = 774 and y is 106. The
    // final constraint handles what would still stick out.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6;
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

juce::Rectangle<int> KTWLaF::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea)
{
    // Only the size is used here, so the colour does not matter.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    return placeTooltip ({ layout.getWidth(), layout.getHeight() }, screenPos, parentArea);
}

void KTWLaF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<float> box ((float) width, (float) height);
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (box, 2.0f);

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // Inset by half a pixel so the 1 px stroke falls on whole pixels inside the box.
    g.drawRoundedRectangle ({ 0.5f, 0.5f, juce::jmax ((float) width - 1.0f, 0.0f), juce::jmax ((float) height - 1.0f, 0.0f) },
                            2.0f, 1.0f);

    // The layout is centred in the full box, which spreads the padding added by placeTooltip
    // evenly around the text.
    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId)).draw (g, box);
}
} // namespace ktw
