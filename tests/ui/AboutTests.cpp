// The about panel: layout in the overlay's hosted area, the scroll with its speed rules, the wrap.
#include "About.h"
#include "EmbeddedFonts.h"
#include "MouseEvents.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{
// Press and current position are the same fixed point, so the modifiers, which name the button,
// are the only part that differs between these events.
juce::MouseEvent eventFor (juce::Component& c, juce::ModifierKeys mods)
{
    return qgtest::mouseEventFor (c, mods, { 5.0f, 5.0f }, { 5.0f, 5.0f });
}

const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
const juce::ModifierKeys middle (juce::ModifierKeys::middleButtonModifier);

const juce::String aboutText = "quoravelGate 1.2.1\nKorvel Tonworks\n\nSpecial thanks to everyone who tried the early "
                               "versions and told us what they heard.\n\nThe fonts are Open Sans.";

// The panel as the overlay hosts it in the about showing: 297 x 250.
struct AboutTest : testing::Test
{
    // A reference into about, so about has to be declared first. The tests read and write the
    // scroll state through it.
    ktw::About about;
    ktw::AboutWindow& window = about.window;

    AboutTest()
    {
        // The text goes in before the bounds because the layout triggered by setBounds sizes the
        // scroller to the text. setText alone leaves the height as it was.
        about.setText (aboutText);
        about.setBounds (0, 0, 297, 250);
    }

    // Calls the timer step directly. No message loop runs in between, so the real 33 ms timer adds
    // no steps and the positions are exact.
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            window.timerCallback();
    }
};
} // namespace

TEST_F (AboutTest, LaysTheTextOutBelowTheHostedArea)
{
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 297, 250));
    // The text is 20 px narrower than the window (297 - 20 = 277), and the scroller is 20 px
    // taller than the text. It starts at y 250, just below the visible area.
    const auto layout = ktw::AboutScroller::layoutText (aboutText, 277.0f);
    ASSERT_GT (layout.getNumLines(), 5) << "wrapped at 277 px";
    EXPECT_EQ (window.scroller.getBounds(), juce::Rectangle<int> (0, 250, 277, (int) (layout.getHeight() + 20.0f)));

    ticks (1);
    // One tick moves 0.5 px: 250 becomes 249.5. The component's y is that value cut to an integer,
    // so 249.5 and the next tick's 249.0 both give 249.
    EXPECT_FLOAT_EQ (window.scrollPosition, 249.5f);
    EXPECT_EQ (window.scroller.getY(), 249);
    ticks (1);
    EXPECT_EQ (window.scroller.getY(), 249);
    EXPECT_EQ (window.scroller.getHeight(), (int) (layout.getHeight() + 20.0f));
}

TEST_F (AboutTest, TimerRunsFromConstructionAt33Ms)
{
    EXPECT_TRUE (window.isTimerRunning());
    EXPECT_EQ (window.getTimerInterval(), 33);
}

TEST_F (AboutTest, WrapsToTheBottomEdgeOnceTheTextHasGone)
{
    const auto h = (float) window.scroller.getHeight();
    // Two ticks from the wrap: the first leaves -h + 0.1, still inside, and the second would reach
    // -h - 0.4, so the position jumps to the window's height, 250.
    window.scrollPosition = -h + 0.6f;
    ticks (1);
    EXPECT_FLOAT_EQ (window.scrollPosition, -h + 0.1f) << "not quite gone";
    EXPECT_EQ (window.scroller.getY(), (int) (-h + 0.1f));
    ticks (1);
    EXPECT_FLOAT_EQ (window.scrollPosition, 250.0f);
    EXPECT_EQ (window.scroller.getY(), 250);
}

TEST_F (AboutTest, LeftHoldStopsTheTextAndReleaseRestoresTheSpeed)
{
    // The middle button brakes just as the left one does. The speed is set again on each pass so
    // that both start from 0.5.
    for (auto held : { left, middle })
    {
        window.scrollSpeed = 0.5f;
        window.mouseDown (eventFor (window, held));
        // Each tick takes 0.05 off: nine leave about 0.05, the tenth about 0. Repeated float
        // subtraction is why the zero is checked with a tolerance.
        ticks (9);
        EXPECT_GT (window.scrollSpeed, 0.01f);
        ticks (1);
        EXPECT_NEAR (window.scrollSpeed, 0.0f, 1e-6f);
        const auto stopped = window.scroller.getY();
        ticks (30);
        EXPECT_EQ (window.scroller.getY(), stopped) << "stands still while held";

        window.mouseUp (eventFor (window, held));
        ticks (10);
        // Compared exactly: the speed must land on 0.5 itself, and the five further ticks must not
        // carry it past.
        EXPECT_EQ (window.scrollSpeed, 0.5f);
        ticks (5);
        EXPECT_EQ (window.scrollSpeed, 0.5f);
    }
}

TEST_F (AboutTest, RightHoldSpeedsUpTo1Point7In24Ticks)
{
    window.mouseDown (eventFor (window, right));
    // From 0.5 at 0.05 per tick, 23 ticks give 1.65 and the 24th gives 1.7, where the speed then
    // holds however long the button stays down.
    ticks (23);
    EXPECT_LT (window.scrollSpeed, 1.666f);
    ticks (1);
    EXPECT_NEAR (window.scrollSpeed, 1.7f, 1e-5f);
    ticks (20);
    EXPECT_NEAR (window.scrollSpeed, 1.7f, 1e-5f);

    window.mouseUp (eventFor (window, right));
    EXPECT_TRUE (window.rightButtonPressed) << "kept after the release";
    // The way back takes equally long: 1.7 - 24 x 0.05 = 0.5.
    ticks (24);
    EXPECT_EQ (window.scrollSpeed, 0.5f);

    // The latest press decides: a left press after a right one brakes.
    window.mouseDown (eventFor (window, left));
    EXPECT_FALSE (window.rightButtonPressed);
    ticks (1);
    EXPECT_FLOAT_EQ (window.scrollSpeed, 0.45f);
}

TEST_F (AboutTest, PressesOverTheTextReachTheWindow)
{
    // Brings the scroller to the top of the window so that (10, 10) lies on the text. Without this
    // it would still be below the visible area.
    window.scrollPosition = 0.0f;
    ticks (1);
    ASSERT_TRUE (window.scroller.getBounds().contains (10, 10));
    // The window, not the scroller, is found at that point, so holding a button works over the
    // text as well as beside it.
    EXPECT_EQ (window.getComponentAt (10, 10), &window);
    EXPECT_NE (window.scroller.getCachedComponentImage(), nullptr) << "buffered to an image";
}

TEST_F (AboutTest, DrawsTheTextInTheRegularFaceInWhite)
{
    auto rec = qgtest::RecordingGraphics::paintInto (window.scroller, false);
    const auto glyphs = rec.callsOf (qgtest::DrawCall::Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    for (auto& g : glyphs)
    {
        EXPECT_EQ (g.font.getTypefacePtr(), ktw::regularFont().getTypefacePtr());
        EXPECT_FLOAT_EQ (g.font.getHeight(), 14.0f);
        EXPECT_EQ (g.colour(), juce::Colour (0xffffffff));
        EXPECT_LE (g.origin().x, 277.0f);
    }
    EXPECT_NEAR (glyphs[0].origin().x, 0.0f, 1.0f) << "left-justified";
    // (Line ends draw as blank glyphs.)
    EXPECT_EQ (rec.glyphText().removeCharacters (" "), aboutText.removeCharacters (" \n"));
}

TEST_F (AboutTest, SetTextWithoutALayoutKeepsTheSizeAndRestartsAtTheBottom)
{
    // "Short" needs less height than the first text, yet the height must stay until the next
    // layout. Only the position goes back to the window's height.
    const auto size = window.scroller.getBounds().getHeight();
    window.scrollPosition = 10.0f;
    about.setText ("Short");
    EXPECT_EQ (window.scroller.text, "Short");
    EXPECT_EQ (window.scroller.getHeight(), size);
    EXPECT_FLOAT_EQ (window.scrollPosition, 250.0f);

    window.scrollPosition = 10.0f;
    window.resetScrollPosition();
    EXPECT_FLOAT_EQ (window.scrollPosition, 250.0f);
}

TEST (About, EmptyTextAndNoLayoutStillScroll)
{
    // With no bounds the window and scroller are both 0 high, so the first half-pixel step already
    // passes the end and wraps to the window's height, 0.
    ktw::About about;
    auto& window = about.window;
    // Before any layout every tick wraps straight back to 0.
    for (int i = 0; i < 3; ++i)
    {
        window.timerCallback();
        EXPECT_FLOAT_EQ (window.scrollPosition, 0.0f);
    }

    about.setBounds (0, 0, 100, 80);
    // Empty text still gets the 20 px margin as its height, and the width is 100 - 20 = 80.
    EXPECT_EQ (window.scroller.getBounds(), juce::Rectangle<int> (0, 80, 80, 20));
    // 200 ticks of 0.5 px cover 100 px, from 80 to exactly -20, the last position before a wrap. A
    // wrap there would give 80 and fail the first check.
    for (int i = 0; i < 200; ++i)
        window.timerCallback();
    EXPECT_LT (window.scrollPosition, 80.0f);
    EXPECT_GE (window.scrollPosition, -20.0f);
}
