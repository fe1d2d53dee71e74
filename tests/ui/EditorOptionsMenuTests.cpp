// The options box in the real plug-in window.
#include "EditorTestSupport.h"
#include "FactoryPresets.h"
#include "MessagePump.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "TestEnvironment.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

using namespace qgtest;
namespace ids = ktw::Legacy::OptionsMenuItemId;

namespace
{
// Every test starts with useFreshHome() and then builds its own processor and window through
// open(), so no window is carried from one test to the next.
class EditorOptionsMenu : public ::testing::Test
{
protected:
    void SetUp() override { useFreshHome(); }

    // May be called several times in one test, as the About case does once per scale; each call
    // replaces both objects. The scale goes into the processor before the window is constructed,
    // so the window comes up at that size without a menu choice: 0.666 gives a width of 612.
    void open (float scale)
    {
        editor.reset(); // always before its processor
        processor = std::make_unique<QuoravelGateAudioProcessor>();
        processor->uiScale = scale;
        editor = std::make_unique<QuoravelGateAudioProcessorEditor> (*processor, processor->apvts);
    }

    // The state block is read as 8 bytes of header, the XML text and one closing byte, the layout
    // JUCE's copyXmlToBinary writes. Hence the start at 8 and a text length of size - 9, which is
    // 8 + 1.
    juce::String hostStateText()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }

    // Builds the menu afresh on each call, so the ticks show the window's present state. The
    // iterator also enters submenus and nothing is filtered by id, so comparing the result with a
    // one-entry list proves that no other item in the whole menu is ticked.
    juce::StringArray tickedSizes()
    {
        juce::StringArray ticked;
        // The iterator walks this object's items, so the menu needs a name that outlives the loop.
        const auto menu = editor->optionsMenu.buildMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().isTicked)
                ticked.add (it.getItem().text);
        return ticked;
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the editor
    // goes first and never outlives the processor it was given.
    std::unique_ptr<QuoravelGateAudioProcessor> processor;
    std::unique_ptr<QuoravelGateAudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorOptionsMenu, SizesResizeTheWindowAndReachTheHostState)
{
    struct Case { int result; int width, height; const char* guiSize; const char* ticked; };
    // Sizes are the full 919 x 493 times the scale with the fraction dropped: 919 * 0.5 = 459.5
    // gives 459, 493 * 0.666 = 328.3 gives 328. The order matters too: the window opens at medium
    // and every row differs from the size before it, so no row can pass without a real resize.
    const Case cases[] = {
        { ids::largeSize, 919, 493, "gui_size=\"1.0\"", "Large" },
        { ids::smallSize, 459, 246, "gui_size=\"0.5\"", "Small" },
        { ids::mediumSize, 612, 328, "gui_size=\"0.6660000085830688\"", "Medium" },
    };

    open (0.666f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ticked);
        editor->optionsMenu.handleMenuResult (c.result);
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
        EXPECT_TRUE (hostStateText().contains (c.guiSize)) << hostStateText();
        EXPECT_EQ (tickedSizes(), juce::StringArray { c.ticked });
    }
}

TEST_F (EditorOptionsMenu, SaveCurrentSizeAsDefault)
{
    open (0.5f);
    editor->optionsMenu.handleMenuResult (ids::saveSizeAsDefault);
    EXPECT_EQ (ktw::Legacy::getUiDefaultFile().loadFileAsString(), "0.5");
    EXPECT_EQ (editor->getWidth(), 459) << "the size stays";

    // Constructed after the file was written, and the test never sets its scale, so 0.5 can have
    // come only from the saved default.
    QuoravelGateAudioProcessor later;
    EXPECT_EQ (later.uiScale.load(), 0.5f);
}

TEST_F (EditorOptionsMenu, DismissalAndUnknownIdsChangeNothing)
{
    open (0.666f);
    // The baseline is the whole state text, so a stray change to any saved value shows up, not
    // just a change of size.
    const auto state = hostStateText();
    // 0 is what JUCE reports when a menu is closed without a choice.
    for (int result : { 0, 8, 999, 5000, 1000000 })
    {
        editor->optionsMenu.handleMenuResult (result);
        EXPECT_EQ (editor->getWidth(), 612);
        EXPECT_EQ (hostStateText(), state) << result;
    }
}

TEST_F (EditorOptionsMenu, AboutShowsThePanelInTheOverlay)
{
    struct Case { float scale; int width, height; };
    // The panel's height is the window's less 20, but at most 250: 246 - 20 = 226 is used as it
    // is, while 493 - 20 = 473 is cut to 250.
    const Case cases[] = {
        { 0.5f, 400, 226 }, // 459 x 246: the height keeps 20 px free
        { 1.0f, 400, 250 }, // 919 x 493: the largest panel
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        open (c.scale);
        auto& about = editor->about;
        // A component's height is never negative, so the final check cannot match this value by
        // accident; it passes only if the menu choice sets the scroll again.
        about.window.scrollPosition = -123.0f;

        editor->optionsMenu.handleMenuResult (ids::about);

        EXPECT_TRUE (editor->modal.isVisible());
        EXPECT_EQ (editor->modal.getBounds(), editor->getLocalBounds());
        EXPECT_EQ (editor->modal.body.getWidth(), c.width);
        EXPECT_EQ (editor->modal.body.getHeight(), c.height);
        EXPECT_EQ (editor->modal.body.flags, 0x44);
        EXPECT_EQ (about.getParentComponent(), &editor->modal.body) << "hosted in the panel, never a child of the window";
        EXPECT_TRUE (about.isVisible());
        EXPECT_EQ (about.window.scrollPosition, (float) about.window.getHeight()) << "the scroll starts at the bottom";
    }
}

TEST_F (EditorOptionsMenu, WindowHoldsTheFactoryTables)
{
    open (0.666f);
    const auto categories = FactoryPresets::getCategoryNames();
    const auto names = FactoryPresets::getPresetNames();
    const auto documents = FactoryPresets::getPresetDocuments();

    ASSERT_EQ (editor->getPresetCategories().size(), 2);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (editor->getPresetCategories()[c], categories[(size_t) c]);
        const auto shown = editor->getPresetNames (c);
        // Has to stop the test on a mismatch, because the loop below runs to shown.size() and uses
        // the same index in the factory vectors.
        ASSERT_EQ (shown.size(), (int) names[(size_t) c].size());
        for (int i = 0; i < shown.size(); ++i)
        {
            EXPECT_EQ (shown[i], names[(size_t) c][(size_t) i]);
            EXPECT_EQ (editor->getPresetXml (c, i), documents[(size_t) c][(size_t) i]);
        }
    }

    // "Interesting Pattern" through the window's menu.
    editor->optionsMenu.handleMenuResult (ids::factoryPreset (0, 0));
    // Thirteen steps, with choice 3 on the last of them (index 12), belong to this preset, so the
    // menu id was turned into the right category and index and reached the parameters.
    EXPECT_EQ (processor->patternLengthParam->get(), 13);
    EXPECT_EQ (processor->patternStepParams[12]->getIndex(), 3);
}

TEST_F (EditorOptionsMenu, LeftReleaseOnTheBoxOpensTheMenu)
{
    open (1.0f);
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto& box = editor->optionsMenu;
    ASSERT_EQ (box.getParentComponent(), editor.get());
    ASSERT_TRUE (box.isVisible());
    // The open menu counts as one extra child of the window, so this number is the baseline for
    // both opening and closing.
    const auto children = editor->getNumChildComponents();

    box.mouseUp (mouseEventAt (box, rightButton, 5.0f, 5.0f));
    EXPECT_EQ (editor->getNumChildComponents(), children);
    // dismissAllActiveMenus() returns whether a menu was open, so it serves as a query here and as
    // the closing step after the left release.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "a right release opens nothing";

    box.mouseUp (mouseEventAt (box, leftButton, 5.0f, 5.0f));
    EXPECT_EQ (editor->getNumChildComponents(), children + 1) << "the menu opens inside the window";
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Dismissal finishes asynchronously: the menu leaves the window only while messages are being
    // dispatched, so the count has to be waited for.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return editor->getNumChildComponents() == children; }));
    EXPECT_TRUE (deliverPostedMessages()); // and whatever the closing menu posted

    EXPECT_EQ (editor->getNumChildComponents(), children);
    EXPECT_EQ (editor->getWidth(), 919) << "the dismissed menu did nothing";
    editor->removeFromDesktop();
}
