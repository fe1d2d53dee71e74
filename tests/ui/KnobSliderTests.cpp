/*
 * Tests the knob base class: how a value becomes an angle, where the marks around the knob lie,
 * which lamp each mark shows in each mode, and how mouse, cursor and enablement behave. TestKnob
 * is a bare subclass that draws only the marks into a recording context and turns the recorded
 * images into letters, one for each lamp, so expectations read as strings such as "LLuu". Angles
 * are in degrees clockwise from straight up and may exceed 360, so a sweep through the top keeps
 * rising.
 */
#include "KnobSlider.h"
#include "KnobTestSupport.h"
#include "MessagePump.h"
#include "MouseEvents.h"
#include "RecordingGraphics.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <cmath>

using ktw::UIKit::KnobSlider;
using Mode = KnobSlider::MarkMode;

namespace
{
struct TestKnob : KnobSlider
{
    TestKnob()
    {
        setKnobStyle();
        loadMarkImages();
    }
    // Empty, so that marks are drawn only when a test calls drawMarks itself.
    void paint (juce::Graphics&) override {}

    void setMarks (double start, double end, int count, int mode)
    {
        startAngleDegrees = start;
        endAngleDegrees = end;
        markCount = count;
        markMode = mode;
        // Comes last because the directions are computed from the angles and count set above. The
        // mode has no part in them, so a test may change markMode alone without calling this.
        updateMarkDirections();
    }

    // Which lamp a recorded image draw used.
    char lampOf (const qgtest::DrawCall& c) const { return qgtest::lampOf (*this, c); }

    std::vector<qgtest::DrawCall> drawnMarks (double scale = 1.0, double radius = 100.0)
    {
        // A fresh recorder for each call, so the result holds the draws of this call alone, in
        // drawing order.
        qgtest::RecordingGraphics rec;
        juce::Graphics g (rec);
        drawMarks (g, scale, radius);
        return rec.images();
    }

    // One letter per mark in the plain modes: the lamp drawn.
    std::string plainMarks()
    {
        std::string s;
        for (auto& c : drawnMarks())
            s += lampOf (c);
        return s;
    }

    // Glow modes draw two lamps a mark: the unlit one at full opacity, then the glow lamp
    // at its opacity. Gives one (lamp, opacity) per mark.
    std::vector<std::pair<char, float>> glowMarks()
    {
        auto calls = drawnMarks();
        std::vector<std::pair<char, float>> out;
        // A non-fatal check, since the fatal ASSERT macros cannot be used in a function that
        // returns a value. The loop condition then keeps an odd count from reading past the end.
        EXPECT_EQ (calls.size() % 2, 0u);
        for (size_t i = 0; i + 1 < calls.size(); i += 2)
        {
            EXPECT_EQ (lampOf (calls[i]), 'u');
            EXPECT_EQ (calls[i].opacity, 1.0f);
            // Both lamps of a pair must lie at the same place, or the pairing of calls with marks
            // would be off.
            EXPECT_EQ (calls[i].transform.getTranslationX(), calls[i + 1].transform.getTranslationX());
            out.push_back ({ lampOf (calls[i + 1]), calls[i + 1].opacity });
        }
        return out;
    }
};
} // namespace

TEST (KnobSlider, StartsWithTheDefaults)
{
    TestKnob k;
    EXPECT_EQ (k.startAngleDegrees, 216.0);
    EXPECT_EQ (k.endAngleDegrees, 504.0);
    EXPECT_EQ (k.markCount, 2);
    EXPECT_EQ (k.markMode, Mode::none);
    EXPECT_FALSE (k.lightZeroMark);
    EXPECT_EQ (KnobSlider::degreesToRadians, 0.017453292519943295);
    EXPECT_EQ (k.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (k.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (k.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    // The lamp is 81 pixels square; the placement and size tests below calculate with that number.
    for (auto* im : { &k.litMark, &k.unlitMark, &k.positiveMark, &k.negativeMark })
        EXPECT_EQ (im->getBounds(), juce::Rectangle<int> (0, 0, 81, 81));

    // The two default marks sit at 216 and 504 (= 144) degrees.
    ASSERT_EQ (k.markDirections.size(), 2u);
    // The y coordinate grows downwards on screen, so a direction is (sin, -cos). At 216 degrees
    // that is about (-0.59, 0.81), to the lower left, and 144 degrees mirrors it to the lower
    // right.
    const double r0 = 216.0 * KnobSlider::degreesToRadians, r1 = 144.0 * KnobSlider::degreesToRadians;
    EXPECT_NEAR (k.markDirections[0].x, std::sin (r0), 1e-12);
    EXPECT_NEAR (k.markDirections[0].y, -std::cos (r0), 1e-12);
    EXPECT_NEAR (k.markDirections[1].x, std::sin (r1), 1e-12);
    EXPECT_NEAR (k.markDirections[1].y, -std::cos (r1), 1e-12);
}

TEST (KnobSlider, TheLampsAreTheArtworkWithTheSignLampsTurnedGreenAndRed)
{
    TestKnob k;
    const auto lampOn = juce::ImageFileFormat::loadFrom (BinaryData::lampOnImage, (size_t) BinaryData::lampOnImageSize);
    const auto lampOff = juce::ImageFileFormat::loadFrom (BinaryData::lampOffImage, (size_t) BinaryData::lampOffImageSize);
    // Copies of an image share their pixels, so recolouring one in place would also change the lit
    // lamp it came from.
    EXPECT_TRUE (qgtest::samePixels (k.litMark, lampOn)) << "colouring the sign lamps leaves the lit one as it is";
    EXPECT_TRUE (qgtest::samePixels (k.unlitMark, lampOff));
    EXPECT_EQ (qgtest::lampColourOf (k.litMark), 'L');
    EXPECT_EQ (qgtest::lampColourOf (k.unlitMark), 'u');
    EXPECT_EQ (qgtest::lampColourOf (k.positiveMark), '+');
    EXPECT_EQ (qgtest::lampColourOf (k.negativeMark), '-');

    // Each bright pixel of the lamp is turned by +80 degrees of hue in the positive lamp and
    // by -25 in the negative one; no alpha changes.
    EXPECT_GT (qgtest::pixelsTurnedBy (lampOn, k.positiveMark, 80.0f), 100);
    EXPECT_GT (qgtest::pixelsTurnedBy (lampOn, k.negativeMark, -25.0f), 100);
}

TEST (KnobSlider, ValueToAngleIsLinearInTheValue)
{
    // The angle is start + proportion * (end - start). For 25 in 0 to 100 between 225 and 495
    // degrees that is 225 + 0.25 * 270 = 292.5.
    struct Case { double min, max, value, start, end, degrees; };
    const Case cases[] = {
        { 0, 1, 0, 216, 504, 216 },
        { 0, 1, 1, 216, 504, 504 },
        { 0, 1, 0.5, 216, 504, 360 },
        { 0, 2, 1, 305, 415, 360 },
        { 0, 100, 25, 225, 495, 292.5 },
        { -1, 1, -1, 225, 495, 225 },
    };
    for (auto& c : cases)
    {
        // A new knob for each case, so no value clamped to the previous range is carried over.
        TestKnob k;
        k.setRange (c.min, c.max);
        k.setValue (c.value);
        k.startAngleDegrees = c.start;
        k.endAngleDegrees = c.end;
        EXPECT_FLOAT_EQ (k.valueToAngle(), (float) (c.degrees * KnobSlider::degreesToRadians));
    }

    // A skewed range moves the value, not the angle's proportion of it.
    TestKnob k;
    k.setRange (0.0, 100.0);
    // With this skew the slider's own proportion for 50 would be 0.5 to the power 0.3, about 0.81,
    // which would turn the knob to about 450 degrees. The expected 360 is the plain half of the
    // sweep from 216 to 504.
    k.setSkewFactor (0.3);
    k.setValue (50.0);
    EXPECT_FLOAT_EQ (k.valueToAngle(), (float) (360.0 * KnobSlider::degreesToRadians));
}

TEST (KnobSlider, MarkDirectionsFollowTheAnglesAndCount)
{
    TestKnob k;
    // Marks include both ends of the sweep, so three marks are (415 - 305) / 2 = 55 degrees apart:
    // 305, 360 and 415, the last being the same direction as 55.
    k.setMarks (305, 415, 3, Mode::nearestGlow);
    ASSERT_EQ (k.markDirections.size(), 3u);
    EXPECT_NEAR (k.markDirections[1].x, 0.0, 1e-12); // 360 degrees: straight up
    EXPECT_NEAR (k.markDirections[1].y, -1.0, 1e-12);
    EXPECT_NEAR (k.markDirections[2].x, std::sin (55.0 * KnobSlider::degreesToRadians), 1e-12);

    // A single mark sits at the start angle. It needs its own case because spacing by count - 1
    // would divide by zero.
    k.setMarks (0, 90, 1, Mode::allUnlit);
    ASSERT_EQ (k.markDirections.size(), 1u);
    EXPECT_NEAR (k.markDirections[0].y, -1.0, 1e-12);

    // Zero and negative counts both mean no marks: the list is empty and nothing is drawn.
    for (int count : { 0, -3 })
    {
        k.setMarks (216, 504, count, Mode::fillToValue);
        EXPECT_TRUE (k.markDirections.empty());
        EXPECT_TRUE (k.drawnMarks().empty());
    }
}

TEST (KnobSlider, MarksArePlacedOnTheCircleAtTheLampScale)
{
    TestKnob k;
    k.setMarks (225, 495, 15, Mode::allUnlit);
    const double scale = 0.5, radius = 86.625;
    auto calls = k.drawnMarks (scale, radius);
    ASSERT_EQ (calls.size(), 15u);
    for (size_t i = 0; i < calls.size(); ++i)
    {
        // The half size is cut to 40 before scaling, giving 20 here although the lamp is drawn
        // 40.5 wide. Using 40.5 * scale instead would shift every lamp by a quarter of a pixel.
        const double half = 40 * scale; // 81 / 2 lamp pixels, in whole pixels
        auto& d = k.markDirections[i];
        // Nothing else is added to the translation, so the circle of marks is centred on the
        // origin of the graphics context.
        EXPECT_FLOAT_EQ (calls[i].transform.getTranslationX(), (float) (radius * d.x - half));
        EXPECT_FLOAT_EQ (calls[i].transform.getTranslationY(), (float) (radius * d.y - half));
        EXPECT_FLOAT_EQ (calls[i].bounds.getWidth(), 40.5f);
        EXPECT_FLOAT_EQ (calls[i].bounds.getHeight(), 40.5f);
        EXPECT_EQ (calls[i].opacity, 1.0f);
    }
}

TEST (KnobSlider, LampsComeFromTheCacheAtTheirDrawnSizeOverTheSameBounds)
{
    // The lamp scales of the window's knobs (mix, attack and decay, mode) and of the metal
    // knob at half size, a half-pixel size, an enlargement and one too small for a pixel.
    struct Case { double scale; int pixels; };
    // The cached lamp is 81 * scale rounded to whole pixels: 81 * 80 / 361 = 17.95 gives 18, and
    // 40.5 gives 40. It never falls below one pixel, so 0.324 gives 1.
    const Case cases[] = { { 80.0 / 361, 18 }, { 175.0 / 361, 39 }, { 385.0 / 800, 39 }, { 0.25, 20 },
                           { 0.5, 40 }, { 1.0, 81 }, { 1.7, 138 }, { 0.004, 1 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        TestKnob k;
        k.setRange (-1.0, 1.0);
        k.setValue (0.3);
        // Two fill modes, with one lamp a mark, and two glow modes, with two, so both drawing
        // paths are covered.
        for (int mode : { Mode::fillToValue, Mode::bipolarFill, Mode::bipolarGlowInverted, Mode::nearestGlow })
        {
            k.setMarks (225, 495, 7, mode);
            const double radius = 90.0 * c.scale;
            auto calls = k.drawnMarks (c.scale, radius);
            ASSERT_GE (calls.size(), 7u);
            size_t mark = 0;
            for (size_t i = 0; i < calls.size(); ++i)
            {
                auto& call = calls[i];
                EXPECT_NE (k.lampOf (call), '?');
                EXPECT_EQ (call.image.getWidth(), c.pixels);
                EXPECT_EQ (call.image.getHeight(), c.pixels);

                // Where the 81-pixel lamp scaled by the lamp scale used to land, to the pixel fraction.
                auto& d = k.markDirections[mark];
                const double half = 40 * c.scale;
                // The cached image has whole pixels but must still cover the exact scaled area. An
                // 18-pixel image, for example, is drawn 17.95 wide, so rounding moves or resizes
                // nothing on screen.
                const auto designed = juce::AffineTransform::scale ((float) c.scale)
                                          .translated ((float) (radius * d.x - half), (float) (radius * d.y - half));
                EXPECT_TRUE (qgtest::coversAsDesigned (call, { 81, 81 }, designed, 1.0e-4f)) << "mark " << mark;
                const auto bounds = juce::Rectangle<float> (81.0f, 81.0f).transformedBy (designed);
                EXPECT_NEAR (call.bounds.getWidth(), bounds.getWidth(), 1.0e-4);
                EXPECT_NEAR (call.bounds.getX(), bounds.getX(), 1.0e-4);

                // Glow modes draw two lamps a mark.
                const bool glow = calls.size() == 2 * k.markDirections.size();
                // In a glow mode calls 0 and 1 belong to mark 0, so the index moves on only after
                // each odd call; otherwise it moves on after every call.
                if (! glow || i % 2 == 1)
                    ++mark;
            }
        }
    }
}

TEST (KnobSlider, ModeKnobGlowsOneLampPerValue)
{
    TestKnob k;
    // The three values fall exactly on the three marks at 305, 360 and 415 degrees, so one lamp is
    // at full opacity and its neighbours, a whole spacing away, are at zero.
    k.setRange (0.0, 2.0, 1.0);
    k.setMarks (305, 415, 3, Mode::nearestGlow);
    for (int value = 0; value < 3; ++value)
    {
        k.setValue (value);
        auto marks = k.glowMarks();
        ASSERT_EQ (marks.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (marks[(size_t) i].first, 'L');
            EXPECT_EQ (marks[(size_t) i].second, i == value ? 1.0f : 0.0f) << "value " << value << " mark " << i;
        }
    }
}

TEST (KnobSlider, GlowFadesBetweenNeighbours)
{
    TestKnob k;
    k.setRange (0.0, 2.0);
    k.setMarks (305, 415, 3, Mode::nearestGlow);
    k.setValue (0.5); // 332.5 degrees, rounded to 333: 28 of 55 degrees past the first mark
    auto marks = k.glowMarks();
    ASSERT_EQ (marks.size(), 3u);
    // Opacity is 1 - distance / spacing. The marks at 305 and 360 are 28 and 27 degrees from 333,
    // giving 27/55 and 28/55, which add up to 1; the mark at 415 is more than one spacing away and
    // stays dark.
    EXPECT_FLOAT_EQ (marks[0].second, 1.0f - 28.0f / 55.0f);
    EXPECT_FLOAT_EQ (marks[1].second, 1.0f - 27.0f / 55.0f);
    EXPECT_EQ (marks[2].second, 0.0f);
}

TEST (KnobSlider, MixKnobFillsUpToTheValue)
{
    TestKnob k;
    k.setRange (0.0, 100.0, 1.0);
    k.setMarks (225, 495, 15, Mode::fillToValue);
    struct Case { double value; int lit; };
    // Marks are 270 / 14, about 19.3 degrees, apart. Value 25 points to 292.5 degrees, past the
    // marks at 225, 244.3, 263.6 and 282.9, so 4 are lit. The first mark is lit even at 0, and the
    // last only when its own angle is reached.
    for (auto c : { Case { 0, 1 }, Case { 25, 4 }, Case { 50, 8 }, Case { 100, 15 }, Case { 99, 14 } })
    {
        k.setValue (c.value);
        EXPECT_EQ (k.plainMarks(), std::string ((size_t) c.lit, 'L') + std::string ((size_t) (15 - c.lit), 'u'))
            << "value " << c.value;
    }

    // At every value a mark is lit exactly when its angle, in whole degrees, is not past the value's.
    for (int v = 0; v <= 100; ++v)
    {
        k.setValue (v);
        auto marks = k.plainMarks();
        // Both sides are rounded to whole degrees because the value's angle is a float and the
        // mark angles are a running sum. At 50 both should be 360, and a tiny difference must not
        // leave the eighth mark unlit.
        const int m = (int) std::round ((double) (k.valueToAngle() * 180.0f) / juce::MathConstants<double>::pi);
        double theta = 225;
        for (size_t i = 0; i < 15; ++i, theta += 270.0 / 14)
            ASSERT_EQ (marks[i], m >= (int) std::round (theta) ? 'L' : 'u') << v << " " << i;
    }
}

TEST (KnobSlider, FillFromValueLightsTheRest)
{
    TestKnob k;
    k.setRange (0.0, 100.0);
    k.setMarks (225, 495, 15, Mode::fillFromValue);
    k.setValue (50.0);
    // The eighth mark lies exactly at the value and is lit here as well as in fillToValue, so the
    // two modes overlap by that mark and are not strict opposites.
    EXPECT_EQ (k.plainMarks(), "uuuuuuuLLLLLLLL");
    k.setValue (0.0);
    EXPECT_EQ (k.plainMarks(), std::string (15, 'L'));
}

TEST (KnobSlider, BipolarFillsFromZeroToTheValue)
{
    // Value positions -1, -0.6, -0.2, 0.2, 0.6 on five marks from 225 to 495 degrees.
    struct Case { double value; const char* bipolarFill; };
    // The fill starts at the middle mark, which takes the value's sign as soon as the value is not
    // practically zero; 0.0000005 still counts as zero. The end mark may light before the pointer
    // reaches it: 0.35 points to 407.25 degrees, yet the mark at 427.5 is lit.
    const Case cases[] = {
        { 0.0, "uuuuu" },
        { 0.0000005, "uuuuu" },
        { -0.01, "uu-uu" },
        { 0.01, "uu+uu" },
        { 0.35, "uu++u" },
        { -1.0, "---uu" },
        { 1.0, "uu+++" },
        { -0.5, "u--uu" },
    };
    // Derives the other two modes from the one table: "u--uu" becomes "uLLuu" in the lit mode and
    // "u++uu" in the inverted one. Unlit marks stay as they are.
    auto swapped = [] (std::string s, int mode)
    {
        for (auto& ch : s)
            if (ch == '+' || ch == '-')
                ch = mode == Mode::bipolarFillLit ? 'L' : mode == Mode::bipolarFillInverted ? (ch == '+' ? '-' : '+') : ch;
        return s;
    };
    for (int mode : { Mode::bipolarFill, Mode::bipolarFillLit, Mode::bipolarFillInverted })
        for (auto& c : cases)
        {
            TestKnob k;
            k.setRange (-1.0, 1.0);
            k.setMarks (225, 495, 5, mode);
            k.setValue (c.value);
            EXPECT_EQ (k.plainMarks(), swapped (c.bipolarFill, mode)) << "mode " << mode << " value " << c.value;
        }
}

TEST (KnobSlider, BipolarGlowTakesTheValuesSign)
{
    struct Case { int mode; double value; char lamp; };
    // Zero counts as positive, so the lamp for 0.0 is the same as for 0.5.
    const Case cases[] = {
        { Mode::bipolarGlow, 0.5, '+' },
        { Mode::bipolarGlow, 0.0, '+' },
        { Mode::bipolarGlow, -0.5, '-' },
        { Mode::bipolarGlowInverted, 0.5, '-' },
        { Mode::bipolarGlowInverted, -0.5, '+' },
    };
    for (auto& c : cases)
    {
        TestKnob k;
        k.setRange (-1.0, 1.0);
        k.setMarks (225, 495, 5, c.mode);
        k.setValue (c.value);
        auto marks = k.glowMarks();
        ASSERT_EQ (marks.size(), 5u);
        float total = 0.0f;
        for (auto& [lamp, opacity] : marks)
        {
            // Holds for every mark, including those whose glow has zero opacity.
            EXPECT_EQ (lamp, c.lamp);
            total += opacity;
        }
        // The tolerance allows for rounding to whole degrees: with marks 67.5 degrees apart, half
        // a degree changes an opacity by about 0.007.
        EXPECT_NEAR (total, 1.0f, 0.03f); // the glow is shared by the one or two nearest marks
    }
}

TEST (KnobSlider, DisabledKnobDrawsEveryMarkUnlit)
{
    juce::Component parent;
    TestKnob k;
    parent.addAndMakeVisible (k);
    k.setRange (-1.0, 1.0);
    // Relies on the modes being consecutive integers, so a mode added between these two is covered
    // without a change here.
    for (int mode = Mode::allUnlit; mode <= Mode::bipolarGlowInverted; ++mode)
    {
        k.setMarks (225, 495, 5, mode);
        k.setValue (0.7);
        k.setEnabled (false);
        // Five letters also show that a disabled knob draws a single lamp for each mark, even in
        // the glow modes, which otherwise draw two.
        EXPECT_EQ (k.plainMarks(), "uuuuu") << "mode " << mode;
        k.setEnabled (true);
        parent.setEnabled (false); // a disabled parent disables the knob too
        EXPECT_EQ (k.plainMarks(), "uuuuu") << "mode " << mode;
        parent.setEnabled (true);
    }
    // The knob and its parent are enabled again by now, so the unlit marks come from the unknown
    // mode alone.
    k.setMarks (225, 495, 5, 42); // unknown modes draw unlit as well
    EXPECT_EQ (k.plainMarks(), "uuuuu");
}

TEST (KnobSlider, LightZeroMarkLightsTheMarkAtZero)
{
    TestKnob k;
    k.setRange (0.0, 100.0);
    k.setMarks (225, 495, 15, Mode::allUnlit);
    k.lightZeroMark = true;
    // The range starts at 0, so the mark at zero is the first one; it lights although the mode
    // itself lights nothing.
    EXPECT_EQ (k.plainMarks(), "L" + std::string (14, 'u'));

    k.markMode = Mode::nearestGlow;
    k.setValue (100.0);
    auto marks = k.glowMarks();
    // At 100 the glow belongs to the last mark, so the full opacity of the first comes from
    // lightZeroMark alone.
    EXPECT_EQ (marks.front(), std::make_pair ('L', 1.0f));
    EXPECT_EQ (marks.back(), std::make_pair ('L', 1.0f));
}

TEST (KnobSlider, HitAreaIsTheCircle)
{
    TestKnob k;
    k.setBounds (0, 0, 100, 100);
    EXPECT_FALSE (k.hitTest (50, 50)); // nothing hits before the subclass has laid it out

    k.hitCentre = { 50, 50 };
    k.hitRadius = 30.0f;
    struct Case { int x, y; bool hit; };
    // The circle's edge is outside: (79, 50) is 29 from the centre and hits, (80, 50) is exactly
    // 30 and misses. On the diagonal (71, 71) is about 29.7 away and (72, 72) about 31.1.
    for (auto c : { Case { 50, 50, true }, Case { 79, 50, true }, Case { 80, 50, false }, Case { 71, 71, true },
                    Case { 72, 72, false }, Case { 2, 2, false }, Case { 50, 21, true } })
        EXPECT_EQ (k.hitTest (c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST (KnobSlider, HooksRunBeforeTheSlidersOwnHandling)
{
    struct Order : juce::Slider::Listener
    {
        std::vector<std::string> events;
        // Needed only because the listener interface declares it pure virtual; value changes are
        // left out of the recorded order.
        void sliderValueChanged (juce::Slider*) override {}
        void sliderDragStarted (juce::Slider*) override { events.push_back ("drag started"); }
        void sliderDragEnded (juce::Slider*) override { events.push_back ("drag ended"); }
    } order;

    TestKnob k;
    k.setBounds (0, 0, 100, 100);
    k.setRange (0.0, 1.0);
    k.addListener (&order);
    k.onMouseDown = [&] (const juce::MouseEvent&) { order.events.push_back ("down hook"); };
    k.onMouseUp = [&] (const juce::MouseEvent&) { order.events.push_back ("up hook"); };

    qgtest::pressDragRelease (k, juce::ModifierKeys::leftButtonModifier, { 50, 50 }, { 50, 25 });
    // A hook called after the slider's own handling would swap the entries of its pair, so code in
    // a down hook can count on running before the drag starts.
    EXPECT_EQ (order.events, (std::vector<std::string> { "down hook", "drag started", "up hook", "drag ended" }));
    EXPECT_NEAR (k.getValue(), 0.1, 1e-9); // the framework's drag: 250 pixels for the whole range
    k.removeListener (&order);
}

TEST (KnobSlider, DisabledKnobShowsTheNormalCursor)
{
    juce::Component parent;
    TestKnob k;
    parent.addAndMakeVisible (k);
    const juce::MouseCursor drag (juce::MouseCursor::UpDownResizeCursor), normal (juce::MouseCursor::NormalCursor);

    k.setEnabled (false);
    EXPECT_EQ (k.getMouseCursor(), normal);
    k.setEnabled (true);
    EXPECT_EQ (k.getMouseCursor(), drag);
    // The knob's own flag stays true here. A component counts as enabled only if its parents are
    // too, so the cursor has to follow the parent as well.
    parent.setEnabled (false);
    EXPECT_EQ (k.getMouseCursor(), normal);
    parent.setEnabled (true);
    EXPECT_EQ (k.getMouseCursor(), drag);
}

TEST (KnobSlider, ChangingEnablementRepaintsTheMarks)
{
    // The marks show whether the knob is enabled, so a change must reach the screen.
    struct CountingKnob : TestKnob
    {
        // Replaces the empty paint with a counter, the only sign that a repaint was really
        // delivered.
        void paint (juce::Graphics&) override { ++paints; }
        int paints = 0;
    };
    // Runs the message loop until the knob has painted, for at most two seconds.
    auto paintedSoon = [] (CountingKnob& knob) { return qgtest::runMessageLoopUntil ([&] { return knob.paints > 0; }, 2000); };
    for (bool viaParent : { false, true })
    {
        // Declared before the knob, so the knob is destroyed first and leaves its parent while the
        // parent still exists.
        juce::Component window;
        CountingKnob knob;
        window.setBounds (50, 50, 100, 100);
        window.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 100, 100);
        // A repaint is delivered only to a component inside a real desktop window, so drawing into
        // a recorder would not do here.
        window.addToDesktop (0);
        window.setVisible (true);
        if (! paintedSoon (knob))
            GTEST_SKIP() << "the window system never painted the test window";
        knob.paints = 0;
        // A trial repaint with no change of state. If even this does not arrive, the window system
        // is the cause and the case is skipped instead of failing.
        knob.repaint();
        if (! paintedSoon (knob))
            GTEST_SKIP() << "the window system delivers no repaint after the first paint (Wine under Xvfb)";

        // Disabled comes first because the knob starts enabled; setting the state it already has
        // would be no change and need not repaint.
        for (bool enabled : { false, true })
        {
            // Cleared before each change, so a paint counted earlier cannot pass for the one
            // expected now.
            knob.paints = 0;
            (viaParent ? (juce::Component&) window : knob).setEnabled (enabled);
            EXPECT_TRUE (paintedSoon (knob)) << (viaParent ? "parent " : "knob ") << (enabled ? "enabled" : "disabled");
        }
    }
}
