// The modal overlay: panel layout, the fade with its blur, the callback and the buttons.
#include "EmbeddedFonts.h"
#include "ImageCompare.h"
#include "Modal.h"
#include "MouseEvents.h"
#include "RecordingGraphics.h"
#include "StackBlur.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

using qgtest::DrawCall;
using qgtest::RecordingGraphics;
using qgtest::samePixels;
using results = ktw::Modal::results;

namespace
{
// The same point is passed for both positions the event takes, so a press and a release made here
// look like a click without a drag. The default (1, 1) lies inside the buttons, which are 14 px
// high and more than 17 px wide.
juce::MouseEvent eventFor (juce::Component& c, juce::ModifierKeys mods, juce::Point<float> at = { 1.0f, 1.0f })
{
    return qgtest::mouseEventFor (c, mods, at, at);
}

const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

// The generator has a fixed seed, so each run compares the same pixels. Alpha is forced to 0xff,
// which keeps the picture opaque and avoids the rounding that premultiplied storage would bring to
// translucent colours.
juce::Image noise (int w, int h)
{
    // Not cleared on creation, because the loops below write each pixel.
    juce::Image image (juce::Image::ARGB, w, h, false);
    std::mt19937 random (11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random() | 0xff000000u));
    return image;
}

// The window picture at half size, as the overlay makes it.
juce::Image halfOf (const juce::Image& picture)
{
    // Tests compare this pixel for pixel with what the overlay draws, so image format, image type
    // and resampling have to stay the same as the overlay's. Sizes are halved by integer division:
    // 460 x 310 gives 230 x 155.
    juce::Image half (picture.getFormat(), picture.getWidth() / 2, picture.getHeight() / 2, true, juce::NativeImageType());
    juce::Graphics g (half);
    g.drawImage (picture, half.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return half;
}

// What the callback saw at the moment it ran. The three vectors grow together, so index 0 in each
// belongs to the first call. The state is recorded then because closing hides the overlay and
// releases the content right afterwards, when a test could no longer tell the order.
struct Outcome
{
    std::vector<results> heard;
    std::vector<bool> visibleThen, hostedThen;
};

// A 600 x 400 window with the overlay as its last child, hidden, over its whole area.
struct ModalTest : testing::Test
{
    // Members are destroyed in reverse order: the content goes before the overlay and the overlay
    // before the window. A juce::Component takes itself out of its parent as it is destroyed, so a
    // test may end with the content still hosted.
    juce::Component window;
    ktw::Modal modal;
    juce::Component content;
    Outcome outcome;

    ModalTest()
    {
        window.setBounds (0, 0, 600, 400);
        // addChildComponent leaves the child invisible, unlike addAndMakeVisible, so it is show()
        // that makes the overlay visible.
        window.addChildComponent (modal);
        modal.setBounds (window.getLocalBounds());
    }

    // The buttons are reached by child index, 1 for OK and 2 for Cancel. Changing the order in
    // which the overlay adds its children means changing these two lines and the lookup in the
    // ModalOwner test.
    ktw::OKButton& ok() { return *dynamic_cast<ktw::OKButton*> (modal.getChildComponent (1)); }
    ktw::CancelButton& cancel() { return *dynamic_cast<ktw::CancelButton*> (modal.getChildComponent (2)); }

    // Sets the callback that fills outcome. Closing clears onResult, so a test that shows the
    // overlay again after a close has to call this again.
    void listen()
    {
        modal.onResult = [this] (results r, ktw::Modal* m) {
            EXPECT_EQ (m, &modal);
            outcome.heard.push_back (r);
            outcome.visibleThen.push_back (m->isVisible());
            outcome.hostedThen.push_back (content.getParentComponent() == &m->body);
        };
    }

    // Calls the mouse handlers directly, without hit testing or a message loop. Whether the click
    // counts is therefore decided by the button's own handling, which is what the right-button and
    // disabled-button checks rely on.
    void click (juce::Component& b, juce::ModifierKeys mods = left)
    {
        b.mouseDown (eventFor (b, mods));
        b.mouseUp (eventFor (b, mods));
    }

    // Finds a picture by its pixel size rather than its place in the recording, since the panel's
    // shadow is drawn as an image too. The first match is returned by value, so the recording may
    // be a temporary. With no match the test is marked failed but goes on with an empty call.
    DrawCall onlyImage (const RecordingGraphics& rec, juce::Point<int> size)
    {
        for (auto& c : rec.images())
            if (c.image.getWidth() == size.x && c.image.getHeight() == size.y)
                return c;
        ADD_FAILURE() << "no image of " << size.toString();
        return {};
    }
};
} // namespace

TEST_F (ModalTest, StartsHiddenWithTheDefaultPanel)
{
    EXPECT_FALSE (modal.isVisible());
    modal.show ({});
    EXPECT_TRUE (modal.isVisible());
    // With no options the panel is 300 x 100 and centred in the 600 x 400 window: (600 - 300) / 2
    // = 150 and (400 - 100) / 2 = 150.
    EXPECT_EQ (modal.body.getBounds(), juce::Rectangle<int> (150, 150, 300, 100));
    EXPECT_FALSE (ok().isVisible());
    EXPECT_FALSE (cancel().isVisible());
}

// The panel's height is the measured text plus 20, plus 30 for a title, plus 25 for a button row.
// The row counts once even with both buttons: 20 + 30 + 25 = 75 in the last case.
TEST_F (ModalTest, TextGrowsThePanelButNeverPastTheOverlay)
{
    EXPECT_EQ (ktw::measureTextHeight ({}, 300), 0);
    juce::String lines;
    for (int i = 0; i < 8; ++i)
        lines << "A line of the about text that wraps in a narrow panel, number " << i << "\n";
    const auto measured = ktw::measureTextHeight (lines, 300);
    // These two bounds make the cases meaningful. The text must be taller than the default 100 px
    // panel for growth to show, and with the largest extra of 75 it must still fit in the 400 px
    // window, or the overlay's height would cap the result.
    ASSERT_GT (measured, 100);
    ASSERT_LT (measured + 75, 400);

    struct Case { int flags; int extra; };
    const Case cases[] = {
        { ktw::ModalFlags::showText, 20 },
        { ktw::ModalFlags::showText | ktw::ModalFlags::showTitle, 50 },
        { ktw::ModalFlags::showOk, 45 },  // the text counts even when not drawn
        { ktw::ModalFlags::showTitle | ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel, 75 },
    };
    for (auto& c : cases)
    {
        // A new overlay for each case, because a panel keeps its larger height. With a shared one,
        // the 45 px case would still have the 50 px of the case before it.
        ktw::Modal fresh;
        window.addChildComponent (fresh);
        fresh.setBounds (window.getLocalBounds());
        ktw::ModalOptions options;
        options.text = lines;
        options.flags = c.flags;
        fresh.show (options);
        EXPECT_EQ (fresh.body.getHeight(), measured + c.extra) << c.flags;
        EXPECT_EQ (fresh.body.getWidth(), 300);

        // A shorter text later keeps the larger panel.
        options.text = "Short";
        fresh.show (options);
        EXPECT_EQ (fresh.body.getHeight(), measured + c.extra) << c.flags;
        window.removeChildComponent (&fresh);
    }

    ktw::ModalOptions huge;
    huge.flags = ktw::ModalFlags::showText;
    // Three times the text no longer fits, so the panel is expected to take the full 400 px of the
    // overlay and start at y 0, with its width unchanged.
    huge.text = lines + lines + lines;
    modal.show (huge);
    EXPECT_EQ (modal.body.getBounds(), juce::Rectangle<int> (150, 0, 300, 400));

    // Only a smaller given height shrinks it.
    huge.text = {};
    // The panel is still 400 px high from the showing above, so 120 tests that an explicit height
    // overrides the rule of keeping the larger one.
    huge.height = 120;
    modal.show (huge);
    EXPECT_EQ (modal.body.getHeight(), 120);
}

TEST_F (ModalTest, AboutShowingHostsTheContentBesideTheSidePicture)
{
    modal.body.sideImage = juce::ImageFileFormat::loadFrom (BinaryData::modalSideImage, BinaryData::modalSideImageSize);
    // The widths and heights expected below are worked out from this artwork size, so other
    // artwork would need new numbers.
    ASSERT_EQ (modal.body.sideImage.getBounds(), juce::Rectangle<int> (100, 300));
    modal.body.hasSideImage = true;

    ktw::ModalOptions options;
    options.flags = ktw::ModalFlags::closeOnClickOutside | ktw::ModalFlags::noInsets;
    // Pins the numeric value of the two flags together, so renumbering them in the enum fails
    // here.
    EXPECT_EQ (options.flags, 0x44);
    options.width = 400;
    options.height = 250;
    options.content = &content;
    modal.show (options);

    EXPECT_EQ (modal.body.getBounds(), juce::Rectangle<int> (100, 75, 400, 250));
    // The picture is fitted to the panel's height: 100 * 250 / 300 = 83.3, cut to 83. Its drawn
    // height then follows from the 1:3 shape, 83 * 3 = 249, one pixel short of the panel.
    EXPECT_EQ (modal.body.sideImageWidth, 83);
    EXPECT_EQ (content.getParentComponent(), &modal.body);
    EXPECT_TRUE (content.isVisible());
    // The content starts after the side column and a 20 px gap, 83 + 20 = 103, and takes the
    // remaining 400 - 103 = 297 px. With noInsets there are no margins, so it has the full height.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (103, 0, 297, 250));
    EXPECT_FALSE (ok().isVisible());
    EXPECT_FALSE (cancel().isVisible());

    auto rec = RecordingGraphics::paintInto (modal.body, false);
    const auto images = rec.images();
    ASSERT_EQ (images.size(), 1u);
    EXPECT_EQ (images[0].bounds, juce::Rectangle<float> (0, 0, 83, 249));
    EXPECT_EQ (images[0].image.getBounds(), juce::Rectangle<int> (83, 249)) << "drawn from the copy made for its size";
    EXPECT_TRUE (rec.callsOf (DrawCall::Kind::glyph).empty()) << "no title or text";

    // Hiding the side picture frees its column.
    options.flags |= ktw::ModalFlags::hideSideImage;
    modal.show (options);
    EXPECT_EQ (modal.body.sideImageWidth, 0);
    // The 20 px gap goes away together with the column, so the content starts at 0.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 400, 250));
    EXPECT_TRUE (RecordingGraphics::paintInto (modal.body, false).images().empty());
}

// getContentArea trims the rectangle it is given in place. It takes 15 px from each side, then 30
// px from the top for a title and 20 px from the bottom for buttons. With both rows, 100 - 30 - 30
// - 20 leaves a height of 20 from y 45.
TEST_F (ModalTest, ContentAreaLeavesMarginsAndRows)
{
    struct Case { int flags; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { 0, { 15, 15, 270, 70 } },
        { ktw::ModalFlags::showTitle, { 15, 45, 270, 40 } },
        { ktw::ModalFlags::showCancel, { 15, 15, 270, 50 } },
        { ktw::ModalFlags::showTitle | ktw::ModalFlags::showOk, { 15, 45, 270, 20 } },
    };
    for (auto& c : cases)
    {
        // The flags are set on the panel directly, without show(), so the result depends on the
        // flags and the rectangle passed in and not on a laid-out panel.
        modal.body.flags = c.flags;
        juce::Rectangle<int> area (300, 100);
        modal.body.getContentArea (area);
        EXPECT_EQ (area, c.expected) << c.flags;
    }
    // Removals stop at nothing left.
    modal.body.flags = ktw::ModalFlags::showTitle | ktw::ModalFlags::showOk;
    // The two side margins alone need 30 px, more than the width of 20, and the margins use up the
    // height of 30 before either row is taken. Both sizes must end at 0 rather than below it.
    juce::Rectangle<int> tiny (20, 30);
    modal.body.getContentArea (tiny);
    EXPECT_EQ (tiny.getHeight(), 0);
    EXPECT_EQ (tiny.getWidth(), 0);
}

TEST_F (ModalTest, FadeBlursAtTheNineRadiiThenFadesThenStops)
{
    // The picture deliberately differs in size from the window, so its half, 230 x 155, can be
    // told from the shadow and has to be stretched to cover 600 x 400.
    const auto picture = noise (460, 310);
    const auto half = halfOf (picture);
    ktw::ModalOptions options;
    options.snapshot = &picture;
    modal.show (options);
    EXPECT_TRUE (modal.isTimerRunning());
    EXPECT_EQ (modal.getTimerInterval(), 40);

    // Before the first tick: opacity 0 and no picture yet.
    EXPECT_TRUE (RecordingGraphics::paintInto (modal, false).images().size() == 1u) << "only the shadow";

    // One radius for each of the first nine ticks; the tenth tick raises the opacity and leaves
    // the blur alone.
    const int radii[] = { 1, 2, 4, 7, 11, 19, 25, 32, 40 };
    float opacity = 0.0f;
    juce::Image lastBlur;
    for (int tick = 1; tick <= 10; ++tick)
    {
        // Ticks are called by hand instead of waited for, so the test knows exactly how many have
        // happened.
        modal.timerCallback();
        // Added up in single precision just as the expected fade is, one step per tick, because
        // 0.1f * tick can round differently.
        opacity += 0.1f;
        auto rec = RecordingGraphics::paintInto (modal, false);
        const auto drawn = onlyImage (rec, { 230, 155 });
        EXPECT_EQ (drawn.bounds, juce::Rectangle<float> (0, 0, 600, 400)) << "stretched over the window";
        EXPECT_FLOAT_EQ (drawn.opacity, opacity < 1.0f ? opacity : 1.0f) << tick;

        if (tick <= 9)
        {
            // Each tick's blur starts from a fresh copy of the unblurred half picture. Blurring
            // the previous tick's result again would give a stronger blur than the listed radius.
            auto expected = half.createCopy();
            ktw::UIKit::stackBlur (expected, radii[tick - 1]);
            EXPECT_TRUE (samePixels (drawn.image, expected)) << "tick " << tick << " radius " << radii[tick - 1];
            lastBlur = drawn.image;
        }
        else
        {
            EXPECT_TRUE (samePixels (drawn.image, lastBlur)) << "no tenth blur";
        }
        EXPECT_TRUE (modal.isTimerRunning()) << tick;
    }
    // Ten additions of 0.1f end slightly above 1, which is why the drawn opacity is compared with
    // a value capped at 1. The timer is still running at that point and it takes an eleventh tick
    // to stop it.
    EXPECT_EQ (opacity, 1.0000001f);
    modal.timerCallback();
    EXPECT_FALSE (modal.isTimerRunning());
}

// With no snapshot given, the first tick is spent on taking the picture, so blur and opacity start
// on the second. The last fade step falls on tick 11 and the timer stops on tick 12, against 10
// and 11 when a picture is supplied.
TEST_F (ModalTest, ShowingWithoutAPictureTakesTheWindowsOnTheFirstTick)
{
    struct Red : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    } red;
    // Index 0 puts the red half at the back, behind the overlay, so the picture taken of the
    // window has both in their usual order.
    window.addAndMakeVisible (red, 0);
    red.setBounds (0, 0, 300, 400);

    modal.show ({});
    modal.timerCallback();
    EXPECT_TRUE (RecordingGraphics::paintInto (modal, false).images().size() == 1u) << "tick 1 only takes the picture";

    // The picture taken includes the overlay as it is drawn until the next tick.
    auto expected = halfOf (window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f));
    ktw::UIKit::stackBlur (expected, 1);
    modal.timerCallback();
    const auto drawn = onlyImage (RecordingGraphics::paintInto (modal, false), { 300, 200 });
    EXPECT_FLOAT_EQ (drawn.opacity, 0.1f);
    EXPECT_TRUE (samePixels (drawn.image, expected));
    // Shows that the window's own content was captured. In the half-size picture x 10 is window x
    // 20, on the red component, while x 290 is window x 580, beyond its right edge at 300. Both
    // points lie clear of the panel and its shadow.
    EXPECT_TRUE (drawn.image.getPixelAt (10, 100).getRed() > drawn.image.getPixelAt (290, 100).getRed());

    for (int tick = 3; tick <= 11; ++tick)
        modal.timerCallback();
    EXPECT_TRUE (modal.isTimerRunning());
    modal.timerCallback();
    EXPECT_FALSE (modal.isTimerRunning()) << "everything one tick later";
}

TEST_F (ModalTest, VeilAndShadowDrawnOverThePicture)
{
    ktw::ModalOptions options;
    options.width = 400;
    options.height = 250;
    options.noFade = true;
    modal.show (options);
    EXPECT_FALSE (modal.isTimerRunning());

    auto rec = RecordingGraphics::paintInto (modal, false);
    // Asserted rather than expected because the two calls are indexed below.
    ASSERT_EQ (rec.calls.size(), 2u) << "no picture before the first fade";
    EXPECT_EQ (rec.calls[0].kind, DrawCall::Kind::fillRect);
    EXPECT_EQ (rec.calls[0].bounds, juce::Rectangle<float> (0, 0, 600, 400));
    EXPECT_EQ (rec.calls[0].colour(), juce::Colour (0x4c000000));
    const auto& shadow = rec.calls[1];
    ASSERT_EQ (shadow.kind, DrawCall::Kind::image);
    // The shadow reaches 30 px past the 400 x 250 panel at (100, 75) on each side, giving 460 x
    // 310. Centred it would start at (70, 45), and the 5 px drop makes that (70, 50).
    EXPECT_EQ (shadow.bounds, juce::Rectangle<float> (70, 50, 460, 310)) << "centred, 5 px lower";
    EXPECT_FLOAT_EQ (shadow.opacity, 0.6f);
    EXPECT_EQ (shadow.image.getPixelAt (230, 155).getAlpha(), 255);
    EXPECT_EQ (shadow.image.getPixelAt (0, 0).getAlpha(), 0);
    // The panel's left edge is at x 30 in the shadow image. A hard-edged shadow would have alpha 0
    // at x 28 and 255 at x 32, so these two checks together prove the blur spreads both ways.
    EXPECT_GT (shadow.image.getPixelAt (28, 155).getAlpha(), 0) << "soft edge outside the panel";
    EXPECT_LT (shadow.image.getPixelAt (32, 155).getAlpha(), 255) << "soft edge inside the panel";
}

// A second show() reports superseded to the listener before swapping the content, so the owner of
// the old content can still find it in the panel. The callback survives this, whereas close()
// clears it.
TEST_F (ModalTest, ShowWhileShownSupersedesBeforeTheContentChanges)
{
    ktw::ModalOptions first;
    first.content = &content;
    modal.show (first);
    listen();

    juce::Component other;
    ktw::ModalOptions second;
    second.content = &other;
    modal.show (second);
    ASSERT_EQ (outcome.heard, std::vector<results> { results::superseded });
    EXPECT_TRUE (outcome.hostedThen[0]) << "told while the old content was still hosted";
    EXPECT_EQ (content.getParentComponent(), nullptr);
    EXPECT_EQ (other.getParentComponent(), &modal.body);
    EXPECT_TRUE (static_cast<bool> (modal.onResult)) << "the callback stays set";
    EXPECT_TRUE (modal.isVisible());

    modal.close();
    EXPECT_EQ (other.getParentComponent(), nullptr);
    EXPECT_FALSE (static_cast<bool> (modal.onResult));
    EXPECT_FALSE (modal.isVisible());
}

// Showing again must not restart the fade. Three ticks before and one after add up to the fourth
// step, with radius 7 from the sequence 1, 2, 4, 7.
TEST_F (ModalTest, ShowWhileShownKeepsTheFadeGoing)
{
    const auto picture = noise (60, 40);
    ktw::ModalOptions options;
    options.snapshot = &picture;
    modal.show (options);
    for (int i = 0; i < 3; ++i)
        modal.timerCallback();
    modal.show (options);
    modal.timerCallback();
    const auto drawn = onlyImage (RecordingGraphics::paintInto (modal, false), { 30, 20 });
    // Written as a sum so that it rounds the same way as an opacity raised step by step.
    EXPECT_FLOAT_EQ (drawn.opacity, 0.1f + 0.1f + 0.1f + 0.1f);
    auto expected = halfOf (picture);
    ktw::UIKit::stackBlur (expected, 7);
    EXPECT_TRUE (samePixels (drawn.image, expected)) << "the fourth radius, not the first again";
}

TEST_F (ModalTest, OnlyALeftReleaseOnTheVeilClosesWithClickedOutside)
{
    ktw::ModalOptions options;
    options.flags = ktw::ModalFlags::closeOnClickOutside;
    options.content = &content;
    modal.show (options);
    listen();

    // The panel covers (150, 150) to (450, 250). The point (155, 155) is inside its 15 px margin
    // and so misses the content, (300, 200) hits the content, and (10, 10) is bare veil.
    EXPECT_EQ (modal.getComponentAt (155, 155), &modal.body) << "presses on the panel go to the panel";
    EXPECT_EQ (modal.getComponentAt (300, 200), &content);
    EXPECT_EQ (modal.getComponentAt (10, 10), &modal);

    modal.mouseUp (eventFor (modal, right, { 10, 10 }));
    modal.mouseUp (eventFor (modal, juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier), { 10, 10 }));
    EXPECT_TRUE (outcome.heard.empty());
    EXPECT_TRUE (modal.isVisible());

    modal.mouseUp (eventFor (modal, left, { 10, 10 }));
    ASSERT_EQ (outcome.heard, std::vector<results> { results::clickedOutside });
    EXPECT_TRUE (outcome.visibleThen[0]);
    EXPECT_TRUE (outcome.hostedThen[0]);
    EXPECT_FALSE (modal.isVisible());
    EXPECT_EQ (content.getParentComponent(), nullptr);

    // Without the flag a release does nothing.
    modal.show ({});
    // The close above cleared the callback, so it is set again. The outcome is not reset, which is
    // why one entry is still expected after this release.
    listen();
    modal.mouseUp (eventFor (modal, left, { 10, 10 }));
    EXPECT_EQ (outcome.heard.size(), 1u);
    EXPECT_TRUE (modal.isVisible());
}

TEST_F (ModalTest, OkAndCancelReportThenClose)
{
    for (auto which : { results::ok, results::cancel })
    {
        // Reset for each button, so index 0 is this round's call. Showing the same content again
        // also checks that the previous close really let go of it.
        outcome = {};
        ktw::ModalOptions options;
        options.flags = ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel;
        options.content = &content;
        modal.show (options);
        listen();

        // The casts give both branches one type, as the two button classes are unrelated to the
        // conditional operator.
        juce::Component& button = which == results::ok ? (juce::Component&) ok() : (juce::Component&) cancel();
        click (button, right);
        EXPECT_TRUE (outcome.heard.empty()) << "right button";
        click (button);
        ASSERT_EQ (outcome.heard, std::vector<results> { which });
        EXPECT_TRUE (outcome.visibleThen[0]);
        EXPECT_TRUE (outcome.hostedThen[0]);
        EXPECT_FALSE (modal.isVisible());
        EXPECT_EQ (content.getParentComponent(), nullptr);
        EXPECT_FALSE (static_cast<bool> (modal.onResult));
    }
}

// The disabled look is made in two ways: the icon keeps its full colour and is drawn at opacity
// 0.3, while the label's colour itself carries the alpha, 0.3 * 255 = 76.5, cut to 76 or 0x4c.
TEST_F (ModalTest, DisabledOkIsFadedAndIgnoresClicks)
{
    ktw::ModalOptions options;
    options.flags = ktw::ModalFlags::showOk | ktw::ModalFlags::okDisabled;
    modal.show (options);
    listen();

    EXPECT_FALSE (ok().isEnabled());
    EXPECT_EQ (ok().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    click (ok());
    EXPECT_TRUE (outcome.heard.empty());
    EXPECT_TRUE (modal.isVisible());

    auto rec = RecordingGraphics::paintInto (ok());
    const auto paths = rec.callsOf (DrawCall::Kind::fillPath);
    ASSERT_EQ (paths.size(), 1u);
    EXPECT_FLOAT_EQ (paths[0].opacity, 0.3f);
    EXPECT_EQ (paths[0].colour(), juce::Colour (0xff0cca23));
    const auto glyphs = rec.callsOf (DrawCall::Kind::glyph);
    ASSERT_EQ (glyphs.size(), 2u);
    EXPECT_EQ (glyphs[0].colour(), juce::Colour (0xff0cca23).withAlpha ((juce::uint8) 0x4c));
    EXPECT_EQ (rec.glyphText(), "OK");

    // Enabling works on the overlay already shown. Cursor, drawing and clicks change without
    // another show(), and the callback set earlier still hears the result.
    modal.setOkEnabled (true);
    EXPECT_EQ (ok().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    auto enabled = RecordingGraphics::paintInto (ok());
    EXPECT_FLOAT_EQ (enabled.callsOf (DrawCall::Kind::fillPath)[0].opacity, 1.0f);
    EXPECT_EQ (enabled.callsOf (DrawCall::Kind::glyph)[0].colour(), juce::Colour (0xff0cca23));
    click (ok());
    EXPECT_EQ (outcome.heard, std::vector<results> { results::ok });
}

TEST_F (ModalTest, ButtonsSitAtThePanelsLowerRightCorner)
{
    struct Case { int flags; bool okShown, cancelShown; };
    const Case cases[] = {
        { ktw::ModalFlags::showCancel, false, true },
        { ktw::ModalFlags::showOk, true, false },
        { ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel, true, true },
    };
    for (auto& c : cases)
    {
        ktw::ModalOptions options;
        options.flags = c.flags;
        modal.show (options);
        const auto panel = modal.body.getBounds();
        // The buttons are children of the overlay, like the panel, so their positions compare
        // directly with the panel's bounds. For a 300 x 100 panel, which ends at y 250, the top is
        // 250 - 10 - 14 = 226.
        const int top = panel.getBottom() - 10 - 14;
        EXPECT_EQ (ok().isVisible(), c.okShown);
        EXPECT_EQ (cancel().isVisible(), c.cancelShown);
        if (c.okShown)
        {
            EXPECT_EQ (ok().getRight(), panel.getRight() - 10);
            EXPECT_EQ (ok().getY(), top);
        }
        if (c.cancelShown)
        {
            // OK keeps the corner when both are shown and Cancel moves to its left with a 10 px
            // gap. Alone, Cancel takes the corner itself.
            EXPECT_EQ (cancel().getRight(), c.okShown ? ok().getX() - 10 : panel.getRight() - 10) << c.flags;
            EXPECT_EQ (cancel().getY(), top);
        }
    }
}

TEST (ModalButtons, IconLabelColoursAndSize)
{
    struct Case { ktw::ButtonWithLabel* button; const char* label; juce::uint32 colour, hover; };
    ktw::OKButton ok;
    ktw::CancelButton cancel;
    const Case cases[] = {
        { &ok, "OK", 0xff0cca23, 0xff4bd75c },
        { &cancel, "Cancel", 0xffde1919, 0xffe44747 },
    };
    for (auto& c : cases)
    {
        auto& b = *c.button;
        EXPECT_EQ (b.label, c.label);
        EXPECT_EQ (b.colour, juce::Colour (c.colour));
        EXPECT_EQ (b.hoverColour, juce::Colour (c.hover));
        // The caption lives in the label field and juce's own button text stays empty, so code
        // looking for the caption has to read label.
        EXPECT_EQ (b.getButtonText(), juce::String());
        EXPECT_EQ (b.getHeight(), 14);
        EXPECT_EQ (b.getWidth(), (int) std::ceil (ktw::boldFont().getStringWidthFloat (c.label)) + 17);
        EXPECT_EQ (b.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

        // The white icon takes the two colours; the label is in the bold face.
        for (auto [icon, colour] : { std::pair { b.normalIcon.get(), c.colour }, std::pair { b.hoverIcon.get(), c.hover } })
        {
            ASSERT_NE (icon, nullptr);
            // replaceColour returns whether it found the colour, so replacing a colour with itself
            // changes nothing and serves as a query.
            EXPECT_FALSE (icon->replaceColour (juce::Colours::white, juce::Colours::white)) << "no white left";
            EXPECT_TRUE (icon->replaceColour (juce::Colour (colour), juce::Colour (colour)));
        }
        auto rec = RecordingGraphics::paintInto (b);
        const auto glyphs = rec.callsOf (DrawCall::Kind::glyph);
        ASSERT_FALSE (glyphs.empty());
        EXPECT_EQ (glyphs[0].font.getTypefacePtr(), ktw::boldFont().getTypefacePtr());
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 14.0f);
        EXPECT_EQ (rec.glyphText(), c.label);
        const auto icon = rec.callsOf (DrawCall::Kind::fillPath);
        ASSERT_EQ (icon.size(), 1u);
        // The small margin allows for rounding when the icon's path is scaled into its 14 x 14
        // square.
        EXPECT_TRUE (juce::Rectangle<float> (14, 14).expanded (0.01f).contains (icon[0].bounds)) << icon[0].bounds.toString();
    }
}

TEST_F (ModalTest, PanelDrawsTitleAndTextBesideTheSideColumn)
{
    modal.body.sideImage = juce::Image (juce::Image::ARGB, 100, 300, true);
    modal.body.hasSideImage = true;
    ktw::ModalOptions options;
    options.flags = ktw::ModalFlags::showTitle | ktw::ModalFlags::showText | ktw::ModalFlags::showOk;
    options.title = "Title";
    options.text = "Body";
    options.width = 400;
    options.height = 300;
    modal.show (options);
    // At a panel height of 300 the 100 x 300 picture needs no scaling, so the column is exactly
    // 100 px and the positions below have no rounding in them.
    ASSERT_EQ (modal.body.sideImageWidth, 100);

    auto rec = RecordingGraphics::paintInto (modal.body, false);
    ASSERT_FALSE (rec.calls.empty());
    EXPECT_EQ (rec.calls[0].colour(), juce::Colour (0xff222222));
    EXPECT_EQ (rec.calls[0].bounds, juce::Rectangle<float> (0, 0, 400, 300));

    std::vector<DrawCall> title, text;
    // A glyph call does not say which string it came from, so the typeface separates them:
    // semi-bold is the title, the rest is text. The OK label is not among them, as that button is
    // a child of the overlay and not of the panel.
    for (auto& g : rec.callsOf (DrawCall::Kind::glyph))
        (g.font.getTypefacePtr() == ktw::semiBoldFont().getTypefacePtr() ? title : text).push_back (g);
    ASSERT_EQ (title.size(), 5u);
    ASSERT_EQ (text.size(), 4u);
    EXPECT_FLOAT_EQ (title[0].font.getHeight(), 15.0f);
    EXPECT_NEAR (title[0].origin().x, 110.0f, 1.5f) << "10 px right of the side column";
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), 10.0f);
    EXPECT_EQ (text[0].font.getTypefacePtr(), ktw::regularFont().getTypefacePtr());
    // Text area: margins, title row and button row, then the side column and its 20 px gap.
    EXPECT_EQ (text[0].clip, juce::Rectangle<float> (135, 45, 250, 220));
    EXPECT_NEAR (text[0].origin().x, 135.0f, 1.5f);
    EXPECT_EQ (title[0].colour(), juce::Colours::white);
}

TEST (ModalOwner, ACallbackMayCloseTheWindowThatOwnsTheOverlay)
{
    // A host closing the plug-in window from inside the callback deletes the overlay with it;
    // nothing of the overlay may be touched after that (the sanitizer build sees it).
    for (auto which : { results::ok, results::cancel, results::clickedOutside })
    {
        SCOPED_TRACE ((int) which);
        auto window = std::make_unique<juce::Component>();
        auto modal = std::make_unique<ktw::Modal>();
        window->setBounds (0, 0, 600, 400);
        window->addChildComponent (*modal);
        modal->setBounds (window->getLocalBounds());

        ktw::ModalOptions options;
        options.flags = ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel | ktw::ModalFlags::closeOnClickOutside;
        modal->show (options);

        std::vector<results> heard;
        // The lambda still needs its captures after deleting the overlay, in order to reset
        // window. Whatever runs it must therefore not be the function object stored in the
        // overlay, which is destroyed along with it.
        modal->onResult = [&] (results r, ktw::Modal*)
        {
            heard.push_back (r);
            modal = nullptr;
            window = nullptr;
        };

        // target is the overlay or one of its children, so it must not be used once the release
        // has been sent. The checks at the end read only the test's own variables.
        auto* target = which == results::ok       ? modal->getChildComponent (1)
                       : which == results::cancel ? modal->getChildComponent (2)
                                                  : static_cast<juce::Component*> (modal.get());
        if (which == results::clickedOutside)
        {
            target->mouseUp (eventFor (*target, left, { 10, 10 }));
        }
        else
        {
            target->mouseDown (eventFor (*target, left));
            target->mouseUp (eventFor (*target, left));
        }

        EXPECT_EQ (heard, std::vector<results> { which });
        EXPECT_EQ (modal, nullptr);
    }
}
