// renderLafModal <out.png>: the modal overlay over a sample plug-in window at three ticks of
// its fade (the first blur, half-way, fully faded in), the about panel as the overlay shows
// it, and a popup menu, menu items in each state, a tooltip and combo boxes drawn by the
// kit's look-and-feel, all on one sheet to look at.
#include "About.h"
#include "DrawCachedImage.h"
#include "EmbeddedFonts.h"
#include "KTWLaF.h"
#include "Modal.h"
#include "SheetTool.h"
#include "SheetCanvas.h"

#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>


namespace
{
constexpr int margin = 16, captionHeight = 20, gap = 24;
// The plug-in window at its middle size, 0.666 of 919 x 493.
constexpr int windowWidth = 612, windowHeight = 328;
const juce::Colour background (0xff4a4a4a), textColour (0xffe0e0e0);

// Stands in for the plug-in window: its background artwork and a few framework widgets.
struct SampleWindow : juce::Component
{
    SampleWindow()
    {
        artwork = juce::ImageFileFormat::loadFrom (BinaryData::editorBackgroundImage, (size_t) BinaryData::editorBackgroundImageSize);
        clear.setButtonText ("Clear");
        mode.addItemList ({ "Free Run", "MIDI Run", "MIDI Gate" }, 1);
        // The ids given out above start at 1, so 2 selects "MIDI Run".
        mode.setSelectedId (2, juce::dontSendNotification);
        for (auto* c : std::initializer_list<juce::Component*> { &clear, &mode })
            addAndMakeVisible (c);
        // The size and the children's places are set once, here. There is no resized(), so a
        // window of another size would leave the widgets where they are.
        setSize (windowWidth, windowHeight);
        clear.setBounds (20, 280, 90, 28);
        mode.setBounds (130, 284, 120, 20);
    }

    void paint (juce::Graphics& g) override
    {
        ktw::UIKit::drawCachedImage (g, *cache, artwork, "editorBackgroundImage", getLocalBounds().toFloat());
    }

    juce::Image artwork;
    // One cache shared by the holders alive at the time; it is created with the first of them and
    // deleted with the last.
    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> cache;
    juce::TextButton clear;
    juce::ComboBox mode;
};

juce::Image sideImage()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::modalSideImage, (size_t) BinaryData::modalSideImageSize);
}

// The window with a message showing, after `ticks` ticks of the fade.
void drawMessageFrame (SheetCanvas& sheet, int ticks, int x, int y)
{
    SampleWindow window;
    ktw::Modal modal;
    // Added without being made visible, so that the snapshot below is taken of the bare window and
    // not of the overlay.
    window.addChildComponent (modal);
    modal.setBounds (window.getLocalBounds());
    modal.body.sideImage = sideImage();
    modal.body.hasSideImage = true;

    // This has to come before modal.show(). The options hold only the picture's address, so it
    // stays a local of this function and outlives the painting at the end.
    const auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    ktw::ModalOptions options;
    options.snapshot = &picture;
    options.title = "Save preset";
    options.text = "A preset of that name exists in your user presets folder. Saving replaces it; "
                   "the earlier settings cannot be brought back.";
    options.flags = ktw::ModalFlags::showTitle | ktw::ModalFlags::showText | ktw::ModalFlags::showOk
                    | ktw::ModalFlags::showCancel;
    options.width = 360;
    options.height = 130;
    modal.show (options);
    // The ticks are called by hand, so the frame shows exactly the wanted moment of the fade. No
    // message loop runs between show() and the painting, so a running timer cannot add ticks of
    // its own.
    for (int i = 0; i < ticks; ++i)
        modal.timerCallback();
    modal.stopTimer();

    sheet.caption ("Modal, fade tick " + juce::String (ticks), x, y, windowWidth);
    sheet.place (window, x, y + captionHeight);
}

// The about showing, fully faded in, with the text risen into view.
void drawAboutFrame (SheetCanvas& sheet, int x, int y)
{
    SampleWindow window;
    ktw::Modal modal;
    ktw::About about;
    window.addChildComponent (modal);
    modal.setBounds (window.getLocalBounds());
    modal.body.sideImage = sideImage();
    modal.body.hasSideImage = true;
    // The placeholders are filled in before the text is handed over, and the text is set before
    // show() gives the panel its size: AboutWindow measures the text when it is resized, and
    // setText alone does not lay it out again.
    auto text = juce::String::createStringFromData (BinaryData::aboutTextTemplate, BinaryData::aboutTextTemplateSize);
    about.setText (text.replace ("{{versionString}}", "1.2.1").replace ("{{VST}}", "VST is a trademark of Steinberg Media Technologies GmbH.\n"));

    const auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    ktw::ModalOptions options;
    options.snapshot = &picture;
    options.flags = ktw::ModalFlags::closeOnClickOutside | ktw::ModalFlags::noInsets;
    options.width = 400;
    options.height = 250;
    options.content = &about;
    modal.show (options);
    // Puts the text just below the visible area, so the rise counted below starts from a known
    // place whatever happened during show().
    about.window.resetScrollPosition();
    for (int i = 0; i < 11; ++i)
        modal.timerCallback();
    modal.stopTimer();
    // The fade and the scrolling have separate timers, so the text needs ticks of its own. With no
    // button pressed the speed stays at 0.5 px a tick, so 300 ticks raise the text by 150 px: in a
    // panel 250 px high its top goes from 250 to 100.
    for (int i = 0; i < 300; ++i)
        about.window.timerCallback();

    sheet.caption ("About panel (300 ticks after showing)", x, y, windowWidth);
    sheet.place (window, x, y + captionHeight);
    // Closed while about still exists: the options only point at it, and as the later local it is
    // destroyed before modal.
    modal.close();
}

// A real popup menu, opened inside a host component as the editor's menus are.
void drawPopupMenu (SheetCanvas& sheet, int x, int y, int width, int height)
{
    juce::Component host;
    host.setSize (width, height);
    juce::PopupMenu sizes;
    sizes.addItem (1, "Small", true, false);
    sizes.addItem (2, "Medium", true, true);
    sizes.addItem (3, "Large", true, false);
    juce::PopupMenu menu;
    menu.addSubMenu ("Interface size", sizes);
    menu.addItem (4, "Save current size as default", false, false);
    menu.addSeparator();
    menu.addItem (5, "Default", true, true);
    menu.addItem (6, "Load preset...");
    menu.addItem (7, "Save preset...");
    menu.addSeparator();
    menu.addItem (9, "About...");
    // With a parent component the menu becomes a child of host instead of a desktop window, so
    // painting host also paints the menu. The one-pixel target at the origin places it at the top
    // left.
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&host).withTargetScreenArea ({ 0, 0, 1, 1 }));
    // The menu is shown asynchronously, so the message loop runs for 30 ms before the picture is
    // taken.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

    sheet.caption ("Popup menu", x, y, width);
    sheet.place (host, x, y + captionHeight);
    juce::PopupMenu::dismissAllActiveMenus();
    // Dismissing also finishes through messages. The loop runs again so that the menu can go while
    // host, its parent, is still alive.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

// Single items in each state, drawn straight through the look-and-feel.
void drawMenuItems (SheetCanvas& sheet, ktw::KTWLaF& laf, int x, int y, int width)
{
    sheet.caption ("Menu items", x, y, width);
    y += captionHeight;
    const int itemHeight = 24;
    juce::DrawablePath icon;
    juce::Path square;
    square.addRoundedRectangle (0.0f, 0.0f, 10.0f, 10.0f, 2.0f);
    icon.setPath (square);
    icon.setFill (juce::Colour (0xff0cca23));

    struct Item { const char* text; bool active, highlighted, ticked, subMenu, withIcon; const char* shortcut; };
    const Item items[] = {
        { "Normal", true, false, false, false, false, "" },
        { "Highlighted", true, true, false, false, false, "" },
        { "Inactive", false, false, false, false, false, "" },
        { "Inactive, highlighted", false, true, false, false, false, "" },
        { "Ticked", true, false, true, false, false, "" },
        { "Ticked, with icon", true, false, true, false, true, "" },
        { "With submenu", true, false, false, true, false, "" },
        { "With shortcut", true, false, false, false, false, "Ctrl+S" },
    };

    juce::Graphics& g = sheet.g;
    // Eight items of 24 px make 192; the other 10 are the 2 px above the first item and the 8 px
    // separator after the last, 202 in all.
    const int total = (int) std::size (items) * itemHeight + 10;
    g.saveState();
    // The origin moves first, so the clip and the item rectangles below are relative to the
    // panel's own corner. Both changes last until restoreState().
    g.setOrigin ({ x, y });
    g.reduceClipRegion (0, 0, width, total);  // the background fills the whole clip
    laf.drawPopupMenuBackground (g, width, total);
    int iy = 2;
    for (auto& item : items)
    {
        // The arguments after the rectangle are positional flags, starting with the separator
        // flag, so their order has to match the look-and-feel's. A null icon means that the item
        // has none.
        laf.drawPopupMenuItem (g, { 0, iy, width, itemHeight }, false, item.active, item.highlighted, item.ticked,
                               item.subMenu, item.text, item.shortcut, item.withIcon ? &icon : nullptr, nullptr);
        iy += itemHeight;
    }
    // The separator comes last, in the remaining 8 px; its flag is the first true.
    laf.drawPopupMenuItem (g, { 0, iy, width, 8 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    g.restoreState();
}

void drawTooltipAndCombos (SheetCanvas& sheet, ktw::KTWLaF& laf, int x, int y)
{
    const juce::String tip ("Shift-click clears every step of the pattern");
    // Only the width and height of the result are used. The large parent area leaves the tip room,
    // and its position is chosen by the origin set below.
    const auto bounds = laf.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 2000, 2000 });
    sheet.caption ("Tooltip", x, y, 300);
    {
        // The block ends the moved origin, so the captions after it are placed in sheet
        // coordinates again.
        juce::Graphics::ScopedSaveState save (sheet.g);
        sheet.g.setOrigin ({ x, y + captionHeight });
        laf.drawTooltip (sheet.g, tip, bounds.getWidth(), bounds.getHeight());
    }
    // The tip's height depends on how its text is laid out, so what follows is placed from the
    // measured height.
    y += captionHeight + bounds.getHeight() + gap;

    for (bool enabled : { true, false })
    {
        juce::ComboBox box;
        box.addItemList ({ "Free Run", "MIDI Run", "MIDI Gate" }, 1);
        box.setSelectedId (1, juce::dontSendNotification);
        box.setEnabled (enabled);
        box.setSize (140, 20);
        sheet.caption (enabled ? "Combo box" : "Combo box, disabled", x, y, 300);
        sheet.place (box, x, y + captionHeight);
        y += captionHeight + 20 + 12;
    }

    juce::TextButton button ("Text button");
    button.setSize (140, 26);
    sheet.caption ("Text button", x, y, 300);
    sheet.place (button, x, y + captionHeight);
    y += captionHeight + 26 + 12;

    juce::ToggleButton toggle ("Toggle, ticked");
    toggle.setToggleState (true, juce::dontSendNotification);
    toggle.setSize (160, 24);
    sheet.caption ("Tick box", x, y, 300);
    sheet.place (toggle, x, y + captionHeight);
}

juce::Image renderSheet (ktw::KTWLaF& laf)
{
    // Two window frames side by side set the width: 2 * 16 + 2 * 612 + 24 = 1280. The height is
    // two rows of frames, each 348 px with its caption, plus the menu row: 1086 in all.
    const int frameWidth = windowWidth, frameHeight = captionHeight + windowHeight;
    const int width = 2 * margin + 2 * frameWidth + gap;
    const int menuHeight = 260;
    const int height = margin + 30 + 2 * (frameHeight + gap) + captionHeight + menuHeight + margin;

    juce::Image image (juce::Image::ARGB, width, height, true);
    SheetCanvas sheet (image, textColour, captionHeight);
    sheet.g.fillAll (background);
    sheet.g.setColour (textColour);
    sheet.g.setFont (ktw::semiBoldFont().withHeight (18.0f));
    sheet.g.drawText ("Modal overlay and look-and-feel", margin, margin, width - 2 * margin, 24, juce::Justification::centredLeft);

    int y = margin + 30;
    drawMessageFrame (sheet, 1, margin, y);
    drawMessageFrame (sheet, 5, margin + frameWidth + gap, y);
    y += frameHeight + gap;
    drawMessageFrame (sheet, 11, margin, y);
    drawAboutFrame (sheet, margin + frameWidth + gap, y);
    y += frameHeight + gap;

    // The three blocks share the last row at fixed offsets: the menu ends 20 px before the items
    // begin, and the items end 40 px before the tooltip. A wider block needs the later offsets
    // moved too.
    drawPopupMenu (sheet, margin, y, 280, menuHeight);
    drawMenuItems (sheet, laf, margin + 300, y, 240);
    drawTooltipAndCombos (sheet, laf, margin + 580, y);
    return image;
}
} // namespace

int main (int argc, char** argv)
{
    // The kit setting makes runSheetTool create the look-and-feel, so the pointer is not null
    // here.
    return runSheetTool ("renderLafModal", argc, argv, SheetLookAndFeel::kit, [] (ktw::KTWLaF* laf) { return renderSheet (*laf); });
}
