/*
 * Checks the menu button ktw::Options against a listener that supplies menu items and counts
 * requests for "About". Some tests take the menu from createMenu and run its action by hand,
 * without showing anything. Others send a left release to a button inside a plain window, where
 * the menu opens as another child. Closing such a menu finishes only in the message loop, so these
 * tests run the loop before they let go of the window. Drawing is checked through the path fills
 * recorded while the button paints.
 */
#include "MessagePump.h"
#include "Options.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct RecordingListener : ktw::Options::Listener
{
    void showAbout() override { ++abouts; }
    // The items get empty actions, as only their texts and places are looked at. The list is read
    // whenever a menu is built, so a test can change it between two menus.
    void addItemsToMenu (juce::PopupMenu& menu) override
    {
        for (auto& item : items)
            menu.addItem (item, [] {});
    }

    juce::StringArray items;
    int abouts = 0;
};

// A single click at one spot inside the button, with press and current position equal and no drag,
// so only the button named in mods varies.
juce::MouseEvent mouse (juce::Component& c, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, { 5.0f, 5.0f }, now, 1, false };
}

// Top level only. A separator would show up as an empty text, so the expected lists also say that
// there is none.
juce::StringArray itemTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    return texts;
}

// Path bounds carry float rounding from the rounded corners.
testing::AssertionResult near (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    // The tolerance is absolute and in pixels, far below the half pixel that occurs in the
    // expected bounds.
    const auto close = [] (float x, float y) { return std::abs (x - y) < 1.0e-4f; };
    if (close (a.getX(), b.getX()) && close (a.getY(), b.getY()) && close (a.getWidth(), b.getWidth()) && close (a.getHeight(), b.getHeight()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a.toString() << " is not " << b.toString();
}

// Paints the button anew on each call, so the result reflects its state at that moment. Other
// kinds of drawing are left out.
std::vector<qgtest::DrawCall> fills (juce::Component& c)
{
    return qgtest::RecordingGraphics::paintInto (c).callsOf (qgtest::DrawCall::Kind::fillPath);
}
} // namespace

TEST (Options, MenuHoldsTheListenersItemsThenAbout)
{
    RecordingListener listener;
    ktw::Options button (listener);

    // Kept in a variable because the iterator further down refers to it and does not keep the menu
    // alive itself.
    auto menu = button.createMenu();
    ASSERT_EQ (itemTexts (menu), juce::StringArray ("About..."));

    // The About item's action reaches the listener.
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    ASSERT_TRUE (it.getItem().action != nullptr);
    it.getItem().action();
    EXPECT_EQ (listener.abouts, 1);

    listener.items = { "Size", "Presets" };
    EXPECT_EQ (itemTexts (button.createMenu()), juce::StringArray ({ "Size", "Presets", "About..." }));
}

TEST (Options, AboutChosenAfterTheButtonWentAwayReachesNoOne)
{
    // The menu runs an item's action after it has closed; by then the window may be gone.
    RecordingListener listener;
    auto button = std::make_unique<ktw::Options> (listener);
    auto menu = button->createMenu();
    // The menu outlives the button here, and the listener outlives both, so its counter can still
    // be read after the action has run.
    button = nullptr;

    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    ASSERT_TRUE (it.getItem().action != nullptr);
    it.getItem().action();
    EXPECT_EQ (listener.abouts, 0);
}

TEST (Options, LeftReleaseOpensTheMenuUntilItIsDismissed)
{
    RecordingListener listener;
    juce::Component window;
    window.setBounds (0, 0, 400, 300);
    ktw::Options button (listener);
    window.addAndMakeVisible (button);
    button.setBounds (300, 10, 30, 30);

    button.mouseUp (mouse (button, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (button.isMenuShowing());

    button.mouseUp (mouse (button, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (button.isMenuShowing());
    // The menu opens inside the button's top-level component.
    EXPECT_GT (window.getNumChildComponents(), 1);

    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // The button learns of the closing through the message loop. Waiting for it also keeps the
    // menu from outliving the window, which is destroyed at the end of the test.
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return ! button.isMenuShowing(); }));
}

TEST (Options, DeletingTheButtonWithItsMenuOpenIsSafe)
{
    RecordingListener listener;
    juce::Component window;
    window.setBounds (0, 0, 400, 300);
    auto button = std::make_unique<ktw::Options> (listener);
    window.addAndMakeVisible (*button);
    button->setBounds (300, 10, 30, 30);

    // Menus of other tests in this process may still be closing; only this one counts.
    auto& modal = *juce::ModalComponentManager::getInstance();
    const auto modalBefore = modal.getNumModalComponents();

    button->mouseUp (mouse (*button, juce::ModifierKeys::leftButtonModifier));
    ASSERT_EQ (window.getNumChildComponents(), 2);
    // The button was added first, so the menu is child 1. The safe pointer turns null when the
    // menu window is deleted, which is what the wait below looks for.
    juce::Component::SafePointer<juce::Component> menu (window.getChildComponent (1));
    // Passing false accepts a menu that is modal without being the frontmost modal component, as
    // one from another test may be in front.
    ASSERT_TRUE (menu->isCurrentlyModal (false));
    button.reset();

    // Closing the menu afterwards (Escape) runs its callback, which finds no button to
    // update; the menu window goes once the callback has run.
    EXPECT_TRUE (menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return menu == nullptr; }));
    EXPECT_EQ (modal.getNumModalComponents(), modalBefore);
    EXPECT_EQ (listener.abouts, 0);
}

TEST (Options, DrawsThreeBarsAndTheOpenTile)
{
    RecordingListener listener;
    const juce::Colour normal (0xff102030), hover (0xff405060), active (0xff708090);
    juce::Component window;
    window.setBounds (0, 0, 400, 300);
    ktw::Options button (listener, normal, hover, active);
    window.addAndMakeVisible (button);
    button.setBounds (0, 0, 40, 50);

    // Inset 15 %: (6, 7.5, 28, 35), five slices of 7 px, bars in the odd ones.
    const juce::Rectangle<float> bars[] = { { 6, 7.5f, 28, 7 }, { 6, 21.5f, 28, 7 }, { 6, 35.5f, 28, 7 } };

    // Exactly three fills: while the menu is closed, no tile is drawn behind the bars.
    auto closed = fills (button);
    ASSERT_EQ (closed.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (near (closed[i].bounds, bars[i])) << i;
        EXPECT_EQ (closed[i].colour(), normal) << i;
    }

    button.mouseUp (mouse (button, juce::ModifierKeys::leftButtonModifier));
    auto open = fills (button);
    ASSERT_EQ (open.size(), 4u);
    // The tile must come first, or it would cover the bars. It fills the whole 40 by 50 button
    // without the inset, while the bars keep their places and change from the normal to the active
    // colour.
    EXPECT_TRUE (near (open[0].bounds, { 0, 0, 40, 50 }));
    EXPECT_EQ (open[0].colour(), hover);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (near (open[i + 1].bounds, bars[i])) << i;
        EXPECT_EQ (open[i + 1].colour(), active) << i;
    }

    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return ! button.isMenuShowing(); }));
}

TEST (Options, MenuOptionsAimAtTheTargetInsideTheTopLevel)
{
    juce::Component top, button;
    const juce::Rectangle<int> target (10, 20, 30, 40);

    // Nothing is shown here: the options are only built and read back, so neither component needs
    // bounds or a window.
    auto options = ktw::makeOptionsMenuOptions (button, &top, target);
    EXPECT_EQ (options.getTargetScreenArea(), target);
    EXPECT_EQ (options.getParentComponent(), &top);
}
