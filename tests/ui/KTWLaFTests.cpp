// The look-and-feel's colours, fonts and overridden drawing, read back through the
// recording graphics context.
#include "EmbeddedFonts.h"
#include "KTWLaF.h"
#include "MessagePump.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

using qgtest::DrawCall;
using qgtest::RecordingGraphics;

namespace
{
// Collects the corner points of a path in order. Closing a sub-path adds no point, so a closed
// triangle gives three; curve segments are left out.
std::vector<juce::Point<float>> pathPoints (const juce::Path& p)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (p); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });
    return points;
}

// Picks the recorded calls painted in exactly this colour, alpha included, in drawing order.
// Gradient fills are passed over because they have no single colour to compare.
std::vector<DrawCall> callsIn (const RecordingGraphics& rec, juce::Colour colour)
{
    std::vector<DrawCall> out;
    for (auto& c : rec.calls)
        if (! c.fill.isGradient() && c.colour() == colour)
            out.push_back (c);
    return out;
}

// The look-and-feel as the editor uses it: the process-wide default, so components read
// their colours from it and the default font resolves through it.
struct LaFTest : testing::Test
{
    ktw::KTWLaF laf;
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel (&laf); }
    // Runs before the fixture's members are destroyed, so the default is cleared while laf still
    // exists. Otherwise the process-wide default would refer to a destroyed object when the next
    // test starts.
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
};
} // namespace

TEST_F (LaFTest, ColourTable)
{
    struct Row { int id; juce::uint32 argb; };
    // The first byte is alpha: 0xf0 lets a little of the background through (240 of 255), 0xff is
    // opaque.
    const Row rows[] = {
        { juce::PopupMenu::backgroundColourId, 0xf0aaaaaa },
        { juce::PopupMenu::textColourId, 0xff000000 },
        { juce::TooltipWindow::backgroundColourId, 0xf0aaaaaa },
        { juce::TooltipWindow::textColourId, 0xff000000 },
        { juce::BubbleComponent::backgroundColourId, 0xf0aaaaaa },
        { juce::BubbleComponent::outlineColourId, 0xff000000 },
        { juce::TextEditor::backgroundColourId, 0xff222222 },
        { juce::TextEditor::outlineColourId, 0xff222222 },
        { juce::TextEditor::focusedOutlineColourId, 0xff616161 },
        { juce::TextEditor::textColourId, 0xffffffff },
        { juce::CaretComponent::caretColourId, 0xffffffff },
        { juce::TextButton::buttonColourId, 0xff222222 },
        { juce::TextButton::buttonOnColourId, 0xff616161 },
        { juce::TextButton::textColourOffId, 0xffffffff },
        { juce::ListBox::backgroundColourId, 0xff222222 },
        { juce::ComboBox::backgroundColourId, 0xff222222 },
        { juce::ComboBox::outlineColourId, 0xf0aaaaaa },
        { juce::ScrollBar::thumbColourId, 0xff616161 },
    };
    for (auto& r : rows)
        EXPECT_EQ (laf.findColour (r.id).getARGB(), r.argb) << std::hex << r.id;

    // Ids the table does not name keep the V4 scheme's values.
    const juce::LookAndFeel_V4 v4;
    // Expected values are read from a plain V4 object rather than written out, so they follow the
    // framework's own scheme.
    for (auto id : { (int) juce::PopupMenu::highlightedBackgroundColourId, (int) juce::ComboBox::arrowColourId,
                     (int) juce::ToggleButton::tickColourId, (int) juce::TooltipWindow::outlineColourId })
        EXPECT_EQ (laf.findColour (id), v4.findColour (id)) << std::hex << id;
}

TEST_F (LaFTest, DefaultSansSerifIsTheEmbeddedRegularFace)
{
    // A font made from a height alone names no typeface and so asks for the default sans-serif;
    // the height plays no part in the choice.
    EXPECT_EQ (laf.getTypefaceForFont (juce::Font (17.0f)), ktw::regularFont().getTypefacePtr());
    EXPECT_EQ (laf.getTypefaceForFont (laf.getPopupMenuFont()), ktw::regularFont().getTypefacePtr());

    juce::Slider slider;
    const auto popup = laf.getSliderPopupFont (slider);
    EXPECT_FLOAT_EQ (popup.getHeight(), 12.0f);
    EXPECT_EQ (popup.getTypefacePtr(), ktw::semiBoldFont().getTypefacePtr());
    EXPECT_EQ (laf.getSliderPopupPlacement (slider), juce::BubbleComponent::left | juce::BubbleComponent::right);
    // Pins the number behind the two flags: left is 4 and right is 8, together 12.
    EXPECT_EQ (laf.getSliderPopupPlacement (slider), 12);
}

TEST_F (LaFTest, ComboBoxArrowSitsNearTheRightEdgeAndFadesWhenDisabled)
{
    for (bool enabled : { true, false })
    {
        juce::ComboBox box;
        box.setBounds (0, 0, 120, 20);
        box.setEnabled (enabled);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        // The button rectangle passed in sits at the left end, yet the arrow is expected at the
        // right, so its position must come from the box width and not from those four numbers.
        laf.drawComboBox (g, 120, 20, false, 0, 0, 20, 20, box);

        const auto fills = rec.callsOf (DrawCall::Kind::fillRect);
        ASSERT_FALSE (fills.empty());
        EXPECT_EQ (fills[0].bounds, juce::Rectangle<float> (0, 0, 120, 20));
        EXPECT_EQ (fills[0].colour(), juce::Colour (0xff222222));
        // The 1-px outline: four edge strips in the outline colour.
        EXPECT_EQ (callsIn (rec, juce::Colour (0xf0aaaaaa)).size(), 4u);

        const auto paths = rec.callsOf (DrawCall::Kind::fillPath);
        ASSERT_EQ (paths.size(), 1u);
        const auto points = pathPoints (paths[0].path);
        ASSERT_EQ (points.size(), 3u);
        // The arrow is a downward triangle: its top runs from 107.5 to 114.15 and its tip lies at
        // the midpoint, 110.825, 5 pixels lower. The offsets are measured from the right edge:
        // (12.5 + 5.85) / 2 = 9.175.
        EXPECT_FLOAT_EQ (points[0].x, 120.0f - 12.5f);
        EXPECT_FLOAT_EQ (points[0].y, 8.0f);
        EXPECT_FLOAT_EQ (points[1].x, 120.0f - 5.85f);
        EXPECT_FLOAT_EQ (points[1].y, 8.0f);
        EXPECT_FLOAT_EQ (points[2].x, 120.0f - 9.175f);
        EXPECT_FLOAT_EQ (points[2].y, 13.0f);
        EXPECT_EQ (paths[0].colour(), box.findColour (juce::ComboBox::arrowColourId).withAlpha (enabled ? 0.9f : 0.2f));
        // Opacity is rounded to a byte: 0.9 * 255 = 229.5 gives 230, and 0.2 * 255 gives 51.
        EXPECT_EQ (paths[0].colour().getAlpha(), enabled ? 230 : 51);
    }
}

// Needs no look-and-feel object, because placeTooltip is static and gets everything as arguments.
// The box adds 14 to the layout width and 6 to its height, so 100 x 20 becomes 114 x 26. In the
// 200-wide parent further down, a pointer at 90 would put the box at 114 to 228, so it is pushed
// back to 200 - 114 = 86.
TEST (KTWLaFTooltip, BoxIsTheLayoutPlusMarginsPlacedBesideThePointer)
{
    const juce::Rectangle<int> parent (0, 0, 1000, 800);
    struct Case { juce::Point<int> pointer; juce::Rectangle<int> expected; };
    // The parent's centre is (500, 400), and each axis chooses its side independently. 126 is the
    // box width 114 plus the 12-pixel gap, and 32 is the height 26 plus the 6-pixel gap.
    const Case cases[] = {
        { { 600, 100 }, { 600 - 126, 106, 114, 26 } },  // right of centre: ends 12 px left of the pointer
        { { 300, 100 }, { 324, 106, 114, 26 } },        // left of centre: starts 24 px right of it
        { { 500, 400 }, { 524, 406, 114, 26 } },        // exactly on the centre counts as left and above
        { { 300, 700 }, { 324, 700 - 32, 114, 26 } },   // below centre: ends 6 px above the pointer
        { { 990, 790 }, { 990 - 126, 790 - 32, 114, 26 } },
    };
    for (auto& c : cases)
        EXPECT_EQ (ktw::KTWLaF::placeTooltip ({ 100.0f, 20.0f }, c.pointer, parent), c.expected) << c.pointer.toString();

    // Moved inside a small parent area.
    EXPECT_EQ (ktw::KTWLaF::placeTooltip ({ 100.0f, 20.0f }, { 90, 10 }, { 0, 0, 200, 100 }),
               juce::Rectangle<int> (86, 16, 114, 26));
    // Fractions of the layout size are cut off, not rounded.
    EXPECT_EQ (ktw::KTWLaF::placeTooltip ({ 100.9f, 20.9f }, { 0, 0 }, parent).getWidth(), 114);
}

TEST_F (LaFTest, TooltipBoundsFollowTheTextLayout)
{
    const juce::Rectangle<int> parent (0, 0, 1000, 800);
    // Empty text still gives a box, made of the margins alone: 14 x 6.
    EXPECT_EQ (laf.getTooltipBounds ({}, { 100, 100 }, parent), juce::Rectangle<int> (124, 106, 14, 6));

    const juce::String tip ("Clears the pattern while Shift is held");
    // Measured here with the look-and-feel's own layout function, so the expected size need not
    // contain text widths that depend on font rendering.
    const auto layout = ktw::KTWLaF::layoutTooltipText (tip, juce::Colours::black);
    // 400 is the widest a line may become before the text wraps.
    EXPECT_LE (layout.getWidth(), 400.0f);
    const auto bounds = laf.getTooltipBounds (tip, { 100, 100 }, parent);
    // The margin is added before the cast, so the fraction is cut once, from the sum.
    EXPECT_EQ (bounds.getWidth(), (int) (layout.getWidth() + 14.0f));
    EXPECT_EQ (bounds.getHeight(), (int) (layout.getHeight() + 6.0f));
    // Guards getLine (0) below, which needs at least one line.
    ASSERT_GT (layout.getNumLines(), 0);
    EXPECT_FLOAT_EQ (layout.getLine (0).runs[0]->font.getHeight(), 11.0f);
    EXPECT_EQ (layout.getLine (0).runs[0]->font.getTypefacePtr(), ktw::regularFont().getTypefacePtr());
}

TEST_F (LaFTest, TooltipDrawsItsBoxOutlineAndText)
{
    RecordingGraphics rec;
    juce::Graphics g (rec);
    laf.drawTooltip (g, "Mix", 40, 20);

    const auto paths = rec.callsOf (DrawCall::Kind::fillPath);
    // The order counts: the box is filled first and the outline is painted over it. More paths may
    // follow, so only a minimum is required.
    ASSERT_GE (paths.size(), 2u);
    EXPECT_EQ (paths[0].colour(), juce::Colour (0xf0aaaaaa));
    EXPECT_EQ (paths[0].bounds, juce::Rectangle<float> (0, 0, 40, 20));
    // Looked up instead of written out, because the outline id is one the colour table leaves to
    // the V4 scheme.
    EXPECT_EQ (paths[1].colour(), laf.findColour (juce::TooltipWindow::outlineColourId));
    const auto glyphs = rec.callsOf (DrawCall::Kind::glyph);
    ASSERT_EQ (glyphs.size(), 3u);
    EXPECT_EQ (glyphs[0].colour(), juce::Colour (0xff000000));
    EXPECT_EQ (rec.glyphText(), "Mix");
}

TEST_F (LaFTest, InactiveMenuItemIsHalfAlphaAndNeverHighlighted)
{
    // fill tells whether the highlight bar is expected. alpha applies to the rows without a bar;
    // where there is one, the text takes the highlighted text colour instead and the 0 in the
    // first row is not used.
    struct Case { bool active, highlighted; bool fill; juce::uint8 alpha; };
    const Case cases[] = {
        { true, true, true, 0 },
        { true, false, false, 255 },
        { false, true, false, 128 },
        { false, false, false, 128 },
    };
    for (auto& c : cases)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        // The flags in order are separator, active, highlighted, ticked and submenu; just the
        // second and third vary here.
        laf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, c.active, c.highlighted, false, false, "Item", {}, nullptr, nullptr);

        const auto fills = callsIn (rec, laf.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        ASSERT_EQ (fills.size(), c.fill ? 1u : 0u);
        if (c.fill)
        {
            // The bar is inset by one pixel on every side: 200 - 2 = 198 and 24 - 2 = 22.
            EXPECT_EQ (fills[0].bounds, juce::Rectangle<float> (1, 1, 198, 22));
        }

        const auto glyphs = rec.callsOf (DrawCall::Kind::glyph);
        ASSERT_EQ (glyphs.size(), 4u);
        const auto expected = c.fill ? laf.findColour (juce::PopupMenu::highlightedTextColourId)
                                     : juce::Colour (0xff000000).withAlpha (c.alpha);
        EXPECT_EQ (glyphs[0].colour(), expected);
        EXPECT_EQ (glyphs[0].font.getTypefacePtr(), ktw::regularFont().getTypefacePtr());
    }
}

TEST_F (LaFTest, MenuTickHasItsOwnColumnLeftOfAnIcon)
{
    // 200 x 26: r = (6, 1, 188, 24) after the insets, maxFontHeight = 24 / 1.3.
    const auto maxFontHeight = 24.0f / 1.3f;
    juce::DrawablePath icon;
    juce::Path square;
    square.addRectangle (0, 0, 10, 10);
    icon.setPath (square);
    // A colour that nothing else in this row uses, so the recorded paths can be sorted into icon
    // and tick by colour alone.
    icon.setFill (juce::Colours::red);

    struct Case { const juce::Drawable* icon; juce::Rectangle<float> tickColumn; };
    // With an icon, the tick gets a column 12 wide starting at 6 - 2 = 4. Without one it moves
    // into the icon's column, whose width is 24 / 1.3 = 18.46 rounded to 18; a fifth (3.6) off
    // each side leaves 10.8.
    const Case cases[] = {
        { &icon, { 4.0f, 1.0f, 12.0f, 24.0f } },                                 // round (12.3) wide, 2 px left
        { nullptr, juce::Rectangle<float> (6.0f, 1.0f, 18.0f, 24.0f).reduced (3.6f, 0.0f) }, // icon column less a fifth each side
    };
    for (auto& c : cases)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawPopupMenuItem (g, { 0, 0, 200, 26 }, false, true, false, true, false, "Item", {}, c.icon, nullptr);

        std::vector<DrawCall> ticks, icons;
        for (auto& p : rec.callsOf (DrawCall::Kind::fillPath))
            (p.colour() == juce::Colours::red ? icons : ticks).push_back (p);
        ASSERT_EQ (ticks.size(), 1u);
        const auto tick = ticks[0].bounds;
        // Together these checks describe a tick scaled to fit without distortion: centred in its
        // column, nowhere outside it, and filling it in at least one direction. The 0.01 absorbs
        // float error from the scaling.
        EXPECT_NEAR (tick.getCentreX(), c.tickColumn.getCentreX(), 0.01f);
        EXPECT_NEAR (tick.getCentreY(), c.tickColumn.getCentreY(), 0.01f);
        EXPECT_TRUE (c.tickColumn.expanded (0.01f).contains (tick)) << tick.toString();
        EXPECT_TRUE (std::abs (tick.getWidth() - c.tickColumn.getWidth()) < 0.01f
                     || std::abs (tick.getHeight() - c.tickColumn.getHeight()) < 0.01f);

        if (c.icon != nullptr)
        {
            ASSERT_EQ (icons.size(), 1u);
            // The tick's 12 pixels move the icon column from 6 to 18, so tick and icon do not
            // overlap.
            const juce::Rectangle<float> iconColumn (18.0f, 1.0f, (float) juce::roundToInt (maxFontHeight), 24.0f);
            EXPECT_TRUE (iconColumn.contains (icons[0].bounds)) << icons[0].bounds.toString();
            EXPECT_FLOAT_EQ (icons[0].bounds.getCentreX(), iconColumn.getCentreX());
        }
    }
}

TEST_F (LaFTest, TextEditorOutlineOnlyWhenFocusedAndEditable)
{
    const auto outline = juce::Colour (0xff616161);
    // Never placed on the desktop, so it cannot hold keyboard focus; both passes of the loop test
    // the unfocused case.
    juce::TextEditor editor;
    editor.setBounds (0, 0, 100, 20);

    for (bool readOnly : { false, true })
    {
        editor.setReadOnly (readOnly);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawTextEditorOutline (g, 100, 20, editor);
        EXPECT_TRUE (callsIn (rec, outline).empty()) << "unfocused, read-only " << readOnly;
        EXPECT_FALSE (rec.calls.empty()) << "the shadow bevel is still drawn";
    }

    editor.setEnabled (false);
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawTextEditorOutline (g, 100, 20, editor);
        // A disabled editor gets no drawing at all, so even the bevel expected above must be
        // missing.
        EXPECT_TRUE (rec.calls.empty());
    }
}

TEST_F (LaFTest, FocusedTextEditorGetsTheOutlineUnlessReadOnly)
{
    juce::TextEditor editor;
    editor.setBounds (100, 100, 100, 20);
    // Keyboard focus requires a native window, so unlike the previous test this one puts the
    // editor on the desktop.
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.grabKeyboardFocus();
    // Focus may arrive later through the message loop, so it is awaited for a limited time. Where
    // the window system refuses it, the test is skipped, since the outline could not appear for a
    // reason unrelated to the drawing code.
    if (! qgtest::runMessageLoopUntil ([&] { return editor.hasKeyboardFocus (true); }, 1000))
        GTEST_SKIP() << "the window system gave the test window no keyboard focus";

    // The editable pass runs first and proves that the focused outline is drawn; the second
    // changes nothing but the read-only flag, so its absence there is due to that flag.
    for (bool readOnly : { false, true })
    {
        editor.setReadOnly (readOnly);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawTextEditorOutline (g, 100, 20, editor);
        const auto edges = callsIn (rec, juce::Colour (0xff616161));
        if (readOnly)
        {
            EXPECT_TRUE (edges.empty());
            continue;
        }
        ASSERT_EQ (edges.size(), 4u);
        juce::Rectangle<float> all;
        // The first strip is taken as it is, because a union with the initial empty rectangle at
        // the origin could stretch the result. The four strips together must span exactly the
        // editor's bounds.
        for (auto& e : edges)
            all = all.isEmpty() ? e.bounds : all.getUnion (e.bounds);
        EXPECT_EQ (all, juce::Rectangle<float> (0, 0, 100, 20));
    }
}

TEST_F (LaFTest, ButtonBackgroundDrawsOnlyItsUnconnectedEdges)
{
    struct Case { int connected; std::vector<juce::Line<float>> lines; };
    // Lines are expected in the order left, right, top, bottom, with the connected edges left out.
    // With left and top connected, the right and bottom lines remain; 15 sets all four edge flags,
    // so no line is drawn.
    const Case cases[] = {
        { 0, { { 0, 0, 0, 30 }, { 80, 0, 80, 30 }, { 0, 0, 80, 0 }, { 0, 30, 80, 30 } } },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop, { { 80, 0, 80, 30 }, { 0, 30, 80, 30 } } },
        { 15, {} },
    };
    for (auto& c : cases)
    {
        juce::TextButton button;
        button.setBounds (0, 0, 80, 30);
        button.setConnectedEdges (c.connected);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawButtonBackground (g, button, juce::Colour (0xff222222), false, false);

        const auto fills = rec.callsOf (DrawCall::Kind::fillRect);
        ASSERT_EQ (fills.size(), 1u);
        EXPECT_EQ (fills[0].bounds, juce::Rectangle<float> (0, 0, 80, 30));
        // Asserted, because the gradient pointer is dereferenced on the next line.
        ASSERT_TRUE (fills[0].fill.isGradient());
        const auto& gradient = *fills[0].fill.gradient;
        // The button darkens towards the top: the gradient starts at the darker shade and reaches
        // the plain colour at 0.666 * 30 = 19.98 pixels, about two thirds of the way down.
        EXPECT_EQ (gradient.getColourAtPosition (0.0), juce::Colour (0xff222222).darker (0.4f));
        EXPECT_EQ (gradient.getColourAtPosition (1.0), juce::Colour (0xff222222));
        EXPECT_EQ (gradient.point2, juce::Point<float> (0.0f, 0.666f * 30.0f));

        const auto lines = rec.callsOf (DrawCall::Kind::line);
        // Stops on a count mismatch, because the loop uses the same index in both lists; the
        // comparison inside it is therefore one of order as well as position.
        ASSERT_EQ (lines.size(), c.lines.size()) << c.connected;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ (lines[i].line, c.lines[i]) << c.connected << " line " << i;
            EXPECT_EQ (lines[i].colour(), juce::Colour (0xf0aaaaaa));
        }
    }
}

TEST_F (LaFTest, PressedAndHoveredButtonsShiftTheirTopShade)
{
    juce::TextButton button;
    button.setBounds (0, 0, 80, 30);
    const juce::Colour base (0xff222222);
    struct Case { bool highlighted, down; juce::Colour shade; };
    // Being pressed outranks hovering: the last row has both flags and expects the 0.2 shift of a
    // press, not 0.05 or a sum of the two.
    const Case cases[] = {
        { true, false, base.contrasting (0.05f) },
        { false, true, base.contrasting (0.2f) },
        { true, true, base.contrasting (0.2f) },
    };
    for (auto& c : cases)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawButtonBackground (g, button, base, c.highlighted, c.down);
        const auto fills = rec.callsOf (DrawCall::Kind::fillRect);
        ASSERT_EQ (fills.size(), 1u);
        // The shift is applied to the base colour first and the result is then darkened by 0.4,
        // the same step as for a button at rest.
        EXPECT_EQ (fills[0].fill.gradient->getColourAtPosition (0.0), c.shade.darker (0.4f));
    }
}
