#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw
{
// The kit's look-and-feel: the framework's V4 look with the kit's colour table, the
// embedded Regular face as the default sans-serif typeface, and its own popup-menu items,
// ticks, button backgrounds, text-editor outlines, bubbles, combo boxes, slider value
// popup, corner resizer and tooltips. Everything else is drawn as V4 draws it.
class KTWLaF : public juce::LookAndFeel_V4
{
public:
    // The kit's colours, shared with the controls that draw their own backgrounds.
    static constexpr juce::uint32 darkGrey = 0xff222222;   // text editors, buttons, lists, combo boxes
    static constexpr juce::uint32 lightGrey = 0xf0aaaaaa;  // popup menus, tooltips, bubbles
    static constexpr juce::uint32 resizerGrey = 0xff444444;

    KTWLaF();

    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;

    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // The tooltip text as both drawTooltip and getTooltipBounds lay it out: centred, in the
    // Regular face at height 11, lines balanced, at most 400 px wide.
    static juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour);

    // Where a tooltip whose text lays out to layoutSize goes: 7 px of margin left and right
    // and 3 px above and below, beside the pointer on the side facing the parent area's
    // centre, then moved inside the parent area.
    static juce::Rectangle<int> placeTooltip (juce::Point<float> layoutSize, juce::Point<int> screenPos,
                                              juce::Rectangle<int> parentArea);
};
} // namespace ktw
