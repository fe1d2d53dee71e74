// renderKitControls <out.png>: draws every control of the widget kit in each of its states
// at the plug-in window's three sizes (0.5, 0.666 and 1) on one sheet, to look at.
#include "EmbeddedFonts.h"
#include "HorizontalSlider.h"
#include "IconButton.h"
#include "SheetCanvas.h"
#include "SheetTool.h"
#include "PushButton.h"
#include "Switches.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Factory = std::function<std::unique_ptr<juce::Component>()>;

// Holds a recipe rather than a finished component: renderSheet builds a new one for each size, so
// nothing carries over from one drawing to the next.
struct State
{
    juce::String label;
    Factory make;
};

struct Control
{
    juce::String name;
    int width, height; // at size 1
    std::vector<State> states;
};

template <typename Switch>
Factory twoState (bool on, bool lightWhenOn)
{
    // The values are captured by copy because the factory is called long after this function has
    // returned.
    return [=] {
        auto s = std::make_unique<Switch>();
        s->alternateTrackWhenOn = lightWhenOn;
        s->setToggleState (on, juce::dontSendNotification);
        return std::unique_ptr<juce::Component> (std::move (s));
    };
}

template <typename Slider>
Factory sliderAt (double value, double end)
{
    return [=] {
        auto s = std::make_unique<Slider>();
        // The interval follows from the end: with end 2 it is 1, giving the whole positions 0, 1
        // and 2, while with end 1 it is 0, which lets the slider stand anywhere, such as at 0.5.
        // The range is set first because setValue clips to the range in force.
        s->setRange (0.0, end, end > 1.0 ? 1.0 : 0.0);
        s->setValue (value, juce::dontSendNotification);
        return std::unique_ptr<juce::Component> (std::move (s));
    };
}

// The held look comes from the toggle state, not from a mouse press, unlike the pressed look of
// iconButton.
Factory pushButton (bool down)
{
    return [=] {
        auto b = std::make_unique<ktw::UIKit::PushButton>();
        b->setToggleState (down, juce::dontSendNotification);
        return std::unique_ptr<juce::Component> (std::move (b));
    };
}

Factory iconButton (bool on, bool pressed, bool enabled)
{
    return [=] {
        auto b = std::make_unique<ktw::UIKit::IconButton>();
        b->setToggleState (on, juce::dontSendNotification);
        // There is no mouse here, so the pressed look is forced through the button state. It is
        // separate from the toggle state, which allows "on, pressed" and "off, pressed" alike.
        b->setState (pressed ? juce::Button::buttonDown : juce::Button::buttonNormal);
        b->setEnabled (enabled);
        return std::unique_ptr<juce::Component> (std::move (b));
    };
}

// The list drives the whole sheet: renderSheet takes the number of rows and columns and the sheet
// size from it, so a new control or state needs an entry here and nothing else.
std::vector<Control> controls()
{
    using namespace ktw::UIKit;
    return {
        { "HorizontalSwitch", 70, 40,
          { { "off", twoState<HorizontalSwitch> (false, true) },
            { "on", twoState<HorizontalSwitch> (true, false) },
            { "on, light track", twoState<HorizontalSwitch> (true, true) } } },
        { "VerticalSwitch", 40, 70,
          { { "off", twoState<VerticalSwitch> (false, true) },
            { "on", twoState<VerticalSwitch> (true, false) },
            { "on, light track", twoState<VerticalSwitch> (true, true) } } },
        { "HorizontalMultiSwitch", 105, 40,
          { { "0 of 0..2", sliderAt<HorizontalMultiSwitch> (0.0, 2.0) },
            { "1", sliderAt<HorizontalMultiSwitch> (1.0, 2.0) },
            { "2", sliderAt<HorizontalMultiSwitch> (2.0, 2.0) } } },
        { "VerticalMultiSwitch", 40, 105,
          { { "0 of 0..2", sliderAt<VerticalMultiSwitch> (0.0, 2.0) },
            { "1", sliderAt<VerticalMultiSwitch> (1.0, 2.0) },
            { "2", sliderAt<VerticalMultiSwitch> (2.0, 2.0) } } },
        { "PushButton", 60, 60, { { "up", pushButton (false) }, { "held", pushButton (true) } } },
        { "IconButton", 69, 69,
          { { "off", iconButton (false, false, true) },
            { "off, pressed", iconButton (false, true, true) },
            { "on", iconButton (true, false, true) },
            { "on, pressed", iconButton (true, true, true) },
            { "on, disabled", iconButton (true, false, false) } } },
        { "HorizontalSlider", 300, 53,
          { { "0", sliderAt<HorizontalSlider> (0.0, 1.0) },
            { "0.5", sliderAt<HorizontalSlider> (0.5, 1.0) },
            { "1", sliderAt<HorizontalSlider> (1.0, 1.0) } } },
    };
}

constexpr float sizes[] = { 0.5f, 0.666f, 1.0f };
constexpr int margin = 16, labelWidth = 200, captionHeight = 18, gap = 18;
const juce::Colour background (0xff4a4a4a), textColour (0xffe0e0e0);

// Cuts off the fraction instead of rounding: 69 at size 0.666 is 45.954 and becomes 45.
int scaled (int v, float size) { return (int) ((float) v * size); }

// Goes through the list twice, first to measure and then to draw, since the image needs its size
// before anything can be drawn. The two passes must use the same steps, or controls would run off
// the sheet or leave blank space.
juce::Image renderSheet()
{
    const auto list = controls();
    int width = 0, height = margin + 30;
    for (auto& c : list)
        for (float size : sizes)
        {
            // A column is at least 90 wide so that the captions of small controls have room. The
            // widest row is HorizontalSlider at size 1: 200 + 3 * (300 + 18) = 1154, to which the
            // two margins add 32.
            width = juce::jmax (width, labelWidth + (int) c.states.size() * (juce::jmax (scaled (c.width, size), 90) + gap));
            height += captionHeight + scaled (c.height, size) + gap;
        }
    width += 2 * margin;
    height += margin;

    juce::Image sheet (juce::Image::ARGB, width, height, true);
    SheetCanvas canvas (sheet, textColour, captionHeight);
    auto& g = canvas.g;
    g.fillAll (background);
    g.setColour (textColour);
    g.setFont (ktw::semiBoldFont().withHeight (18.0f));
    g.drawText ("Widget kit controls at sizes 0.5, 0.666 and 1", margin, margin, width - 2 * margin, 24,
                juce::Justification::centredLeft);

    // Starts where the measuring pass started its height, leaving 30 below the margin for the
    // heading.
    int y = margin + 30;
    for (auto& c : list)
    {
        for (float size : sizes)
        {
            const int w = scaled (c.width, size), h = scaled (c.height, size);
            g.setColour (textColour);
            g.setFont (ktw::semiBoldFont().withHeight (13.0f));
            g.drawText (c.name + "  x" + juce::String (size) + "  (" + juce::String (w) + " x " + juce::String (h) + ")",
                        margin, y + captionHeight, labelWidth - 8, 16, juce::Justification::centredLeft);
            int x = margin + labelWidth;
            for (auto& state : c.states)
            {
                canvas.caption (state.label, x, y, juce::jmax (w, 90));
                auto control = state.make();
                // The bounds carry the size alone; the place on the sheet is passed to the canvas
                // in the next step. The size has to be set before drawing, because a new component
                // is 0 by 0.
                control->setBounds (0, 0, w, h);
                canvas.place (*control, x, y + captionHeight);
                // The same column step as in the measuring pass, so the last column ends inside
                // the sheet.
                x += juce::jmax (w, 90) + gap;
            }
            // Matches the height added for each row above; a change to one needs the same change
            // to the other.
            y += captionHeight + h + gap;
        }
    }
    return sheet;
}
} // namespace

int main (int argc, char** argv)
{
    // The sheet needs nothing from the look-and-feel pointer handed to the callback, so the lambda
    // leaves it unnamed.
    return runSheetTool ("renderKitControls", argc, argv, SheetLookAndFeel::framework, [] (ktw::KTWLaF*) { return renderSheet(); });
}
