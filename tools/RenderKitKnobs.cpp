// renderKitKnobs <out.png>: draws the widget kit's knobs (small and big, dark and light, and
// the metal knob) in each of the ten mark modes at the plug-in window's three sizes (0.5,
// 0.666 and 1), enabled and disabled, on one sheet, to look at.
#include "BigKnob.h"
#include "EmbeddedFonts.h"
#include "MetalKnob.h"
#include "SmallKnob.h"
#include "SheetCanvas.h"
#include "SheetTool.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace
{
using ktw::UIKit::KnobSlider;
using Mode = KnobSlider::MarkMode;

// One row block of the sheet: renderSheet draws it at three sizes, enabled and disabled, with a
// cell for each entry of modes.
struct Knob
{
    juce::String name;
    int size; // at window size 1: the mode knob, attack and decay, and the metal knob at half its design
    // A factory rather than a knob, so the table below builds no component during static
    // initialisation, before runSheetTool has set up the GUI. It is called for every cell, so no
    // cell inherits another's range, mode or value.
    std::function<std::unique_ptr<KnobSlider>()> make;
};

const Knob knobs[] = {
    { "SmallKnob", 175, [] { return std::make_unique<ktw::UIKit::SmallKnob> (false); } },
    { "SmallKnob light", 175, [] { return std::make_unique<ktw::UIKit::SmallKnob> (true); } },
    { "BigKnob", 385, [] { return std::make_unique<ktw::UIKit::BigKnob> (false); } },
    { "BigKnob light", 385, [] { return std::make_unique<ktw::UIKit::BigKnob> (true); } },
    { "MetalKnob", 185, [] { return std::make_unique<ktw::UIKit::MetalKnob>(); } },
};

// Each mode with a value that shows it: the unipolar modes on 0..1, the bipolar ones on
// -1..1 with both signs among them.
struct ModeCase
{
    int mode;
    const char* label;
    // The range runs from minimum to 1.0, which renderSheet fixes as the upper end, so value has
    // to lie between the two.
    double minimum, value;
};

const ModeCase modes[] = {
    { Mode::none, "0 none", 0, 0.62 },
    { Mode::allUnlit, "1 all unlit", 0, 0.62 },
    { Mode::fillToValue, "2 fill to 0.62", 0, 0.62 },
    { Mode::fillFromValue, "3 fill from 0.62", 0, 0.62 },
    { Mode::nearestGlow, "4 glow at 0.62", 0, 0.62 },
    { Mode::bipolarFill, "5 bipolar +0.45", -1, 0.45 },
    { Mode::bipolarFillLit, "6 bipolar lit -0.45", -1, -0.45 },
    { Mode::bipolarFillInverted, "7 inverted +0.45", -1, 0.45 },
    { Mode::bipolarGlow, "8 bipolar glow -0.3", -1, -0.3 },
    { Mode::bipolarGlowInverted, "9 inverted glow +0.3", -1, 0.3 },
};

constexpr float sizes[] = { 0.5f, 0.666f, 1.0f };
constexpr int margin = 16, labelWidth = 170, captionHeight = 18, gap = 12, minimumCell = 120;
const juce::Colour background (0xff4a4a4a), textColour (0xffe0e0e0);

// Truncates rather than rounds: 175 at 0.666 is 116.55 and gives 116. Measuring and drawing both
// come through here, so their sizes agree to the pixel.
int scaled (int v, float size) { return (int) ((float) v * size); }

// Small knobs still get a cell with room for their caption: a knob of 87 px takes 120 + 12 = 132,
// one of 385 px takes 397.
int cellWidth (int knobSize) { return juce::jmax (knobSize, minimumCell) + gap; }

juce::Image renderSheet()
{
    int width = 0, height = margin + 30;
    // Measures the sheet before the image exists, in the same steps as the drawing loop below. The
    // widest row sets the width, here 170 + 10 * 397 = 4140 before the margins. The height counts
    // each knob and size twice, for the enabled and the disabled row. A change to the layout has
    // to be made in both loops, or the sheet is cut off or left with blank space.
    for (auto& k : knobs)
        for (float size : sizes)
        {
            width = juce::jmax (width, labelWidth + (int) std::size (modes) * cellWidth (scaled (k.size, size)));
            height += 2 * (captionHeight + scaled (k.size, size) + gap);
        }
    width += 2 * margin;
    height += margin;

    juce::Image sheet (juce::Image::ARGB, width, height, true);
    SheetCanvas canvas (sheet, textColour, captionHeight);
    auto& g = canvas.g;
    g.fillAll (background);
    g.setColour (textColour);
    g.setFont (ktw::semiBoldFont().withHeight (18.0f));
    g.drawText ("Widget kit knobs in each mark mode at sizes 0.5, 0.666 and 1, enabled and disabled (11 marks, 225 to 495 degrees)",
                margin, margin, width - 2 * margin, 24, juce::Justification::centredLeft);

    int y = margin + 30;
    for (auto& k : knobs)
        for (float size : sizes)
            for (bool enabled : { true, false })
            {
                const int d = scaled (k.size, size);
                g.setColour (textColour);
                g.setFont (ktw::semiBoldFont().withHeight (13.0f));
                g.drawText (k.name + "  x" + juce::String (size) + "  (" + juce::String (d) + ")"
                                + (enabled ? "" : "  disabled"),
                            margin, y + captionHeight, labelWidth - 8, 16, juce::Justification::centredLeft);
                int x = margin + labelWidth;
                for (auto& m : modes)
                {
                    canvas.caption (m.label, x, y, cellWidth (d) - gap);

                    // A parent to disable, as a window would.
                    juce::Component parent;
                    auto knob = k.make();
                    parent.addAndMakeVisible (*knob);
                    // The range goes in before the value, because a slider limits a value to the
                    // range it has at that moment: -0.45 needs the minimum of -1 first.
                    knob->setRange (m.minimum, 1.0);
                    knob->startAngleDegrees = 225.0;
                    knob->endAngleDegrees = 495.0;
                    knob->markCount = 11;
                    knob->markMode = m.mode;
                    knob->updateMarkDirections();
                    knob->setValue (m.value, juce::sendNotificationSync);
                    parent.setBounds (0, 0, d, d);
                    knob->setBounds (0, 0, d, d);
                    // A component counts as disabled when its parent is, so the knob's own flag
                    // stays untouched. The parent itself is not painted; it is there for this
                    // state.
                    parent.setEnabled (enabled);

                    canvas.place (*knob, x, y + captionHeight);
                    x += cellWidth (d);
                }
                y += captionHeight + d + gap;
            }
    return sheet;
}
} // namespace

int main (int argc, char** argv)
{
    // The framework setting makes no kit look-and-feel, so the pointer handed to the lambda is
    // null and goes unused.
    return runSheetTool ("renderKitKnobs", argc, argv, SheetLookAndFeel::framework, [] (ktw::KTWLaF*) { return renderSheet(); });
}
