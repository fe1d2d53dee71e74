// renderKitExtras <out.png>: draws the kit's three-bar options button and menu icon in each
// of their states, and the drag value box, at the plug-in window's three sizes (0.5, 0.666
// and 1) on one sheet, to look at. The open options button is shown with its popup menu,
// drawn by the kit's look-and-feel where the button places it.
#include "DragValueComponent.h"
#include "EmbeddedFonts.h"
#include "KTWLaF.h"
#include "MenuIcon.h"
#include "Options.h"
#include "SheetCanvas.h"
#include "SheetTool.h"

#include <juce_gui_basics/juce_gui_basics.h>


namespace
{
constexpr float sizes[] = { 0.5f, 0.666f, 1.0f };
constexpr int margin = 16, labelWidth = 60, captionHeight = 18, columnWidth = 130;
constexpr int optionsSize = 32, iconWidth = 28, iconHeight = 24, valueWidth = 90, valueHeight = 24;
// Room beside and below the open button for its menu (whose font does not scale).
constexpr int menuRoomLeft = 120, menuRoomBelow = 40, menuColumnWidth = menuRoomLeft + optionsSize + 30;
const juce::Colour background (0xff4a4a4a), textColour (0xffe0e0e0);

int scaled (int v, float size) { return (int) ((float) v * size); }

struct NoItems : ktw::Options::Listener
{
    void showAbout() override {}
    void addItemsToMenu (juce::PopupMenu&) override {}
};

juce::MouseEvent leftRelease (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { 1.0f, 1.0f },
             juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { 1.0f, 1.0f }, now, 1, false };
}

juce::Image renderSheet()
{
    const int rowHeight = captionHeight + optionsSize + menuRoomBelow + 16;
    const int width = 2 * margin + labelWidth + 7 * columnWidth + menuColumnWidth;
    const int height = margin + 30 + 3 * rowHeight + margin;

    juce::Image image (juce::Image::ARGB, width, height, true);
    SheetCanvas sheet (image, textColour, captionHeight);
    sheet.g.fillAll (background);
    sheet.g.setColour (textColour);
    sheet.g.setFont (ktw::semiBoldFont().withHeight (18.0f));
    sheet.g.drawText ("Kit extras at sizes 0.5, 0.666 and 1", margin, margin, width - 2 * margin, 24,
                      juce::Justification::centredLeft);

    NoItems listener;
    juce::AudioParameterFloat value (juce::ParameterID { "value", 1 }, "Value", { 0.0f, 1.0f }, 0.35f,
                                     juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                                         [] (float v, int) { return juce::String (juce::roundToInt (v * 100.0f)) + "%"; }));
    int y = margin + 30;

    for (float size : sizes)
    {
        const int o = scaled (optionsSize, size), iw = scaled (iconWidth, size), ih = scaled (iconHeight, size);
        const int vw = scaled (valueWidth, size), vh = scaled (valueHeight, size);
        sheet.g.setColour (textColour);
        sheet.g.setFont (ktw::semiBoldFont().withHeight (13.0f));
        sheet.g.drawText ("x" + juce::String (size), margin, y + captionHeight, labelWidth - 8, 16, juce::Justification::centredLeft);

        int x = margin + labelWidth;
        const auto next = [&] (int columnWidthHere = columnWidth) { x += columnWidthHere; };
        // One state in its own column: sized, captioned, painted.
        const auto column = [&] (juce::Component& c, int w, int h, const juce::String& label)
        {
            c.setSize (w, h);
            sheet.caption (label, x, y, columnWidth);
            sheet.place (c, x, y + captionHeight);
            next();
        };

        // Hovering only changes the bar colour, so the hovered looks are drawn with the
        // hover colour as the normal one.
        ktw::Options normal (listener), hovered (listener, juce::Colour (ktw::Options::defaultHoverColour));
        column (normal, o, o, "Options");
        column (hovered, o, o, "Options, hovered");

        // The open button with its menu, inside a window that leaves the menu room to the left.
        {
            juce::Component window;
            window.setSize (menuRoomLeft + o + 8, o + menuRoomBelow);
            ktw::Options open (listener);
            window.addAndMakeVisible (open);
            open.setBounds (menuRoomLeft, 0, o, o);
            open.mouseUp (leftRelease (open));
            sheet.caption ("Options, menu open (\"About...\" only)", x, y, menuColumnWidth);
            sheet.place (window, x, y + captionHeight);
            juce::PopupMenu::dismissAllActiveMenus();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }
        next (menuColumnWidth);

        ktw::MenuIcon icon, hoveredIcon { juce::Colour (ktw::MenuIcon::defaultHoverColour) };
        column (icon, iw, ih, "MenuIcon");
        column (hoveredIcon, iw, ih, "MenuIcon, hovered");

        // The value box idle, then hovered, then just changed.
        for (const juce::String state : { "DragValue", "DragValue, hovered", "DragValue, changed" })
        {
            ktw::DragValueComponent box (value);
            if (state != "DragValue")
                box.mouseEnter (leftRelease (box));
            if (state.endsWith ("changed"))
                box.mouseWheelMove (leftRelease (box), {});
            column (box, vw, vh, state);
        }

        y += rowHeight;
    }
    return image;
}
} // namespace

int main (int argc, char** argv)
{
    return runSheetTool ("renderKitExtras", argc, argv, SheetLookAndFeel::kit, [] (ktw::KTWLaF*) { return renderSheet(); });
}
