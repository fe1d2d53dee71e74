// The options box and its preset flows, on a stand-in window that records what the box asks
// of it. The box in the real plug-in window: EditorOptionsMenuTests.cpp.
#include "EditorTestSupport.h"
#include "MessagePump.h"
#include "OptionsMenu.h"
#include "PresetTestSupport.h"
#include "RecordingGraphics.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace presettest;
namespace ids = ktw::Legacy::OptionsMenuItemId;

namespace
{
// What the box needs of a plug-in window, with the factory tables of the real one.
class StandInEditor : public juce::Component
{
public:
    // The size only has to give the box a parent with some room. Nothing here lays the box out, so
    // tests that need bounds set them themselves.
    explicit StandInEditor (QuoravelGateAudioProcessor& p) : processor (p) { setSize (612, 328); }

    float getScale() const { return scale; }
    // Passes the scale on to the processor's uiScale as well, so a test can read a chosen size in
    // three places: this window, the processor and the call record. Assigning the scale field
    // directly, as some tests do, skips the other two.
    void setScale (float s)
    {
        scale = s;
        processor.uiScale = s;
        calls.add ("setScale " + juce::String (s));
    }
    void saveDefaultScale() { calls.add ("saveDefaultScale"); }
    void showAbout() { calls.add ("showAbout"); }
    void showMessage (const juce::String& title, const juce::String& text) { calls.add ("showMessage " + title + ": " + text); }
    // The callback is dropped, so a question asked here stays unanswered and whatever waits for
    // the answer never runs. Only the asking is recorded.
    void askOkCancel (const juce::String& title, const juce::String& text, std::function<void (bool)>)
    {
        calls.add ("askOkCancel " + title + ": " + text);
    }

    juce::StringArray getPresetCategories() const { return toArray (categories); }
    // The category indexes the vector unchecked, so it must lie below the number of categories;
    // getPresetXml needs the same of both its indices.
    juce::StringArray getPresetNames (int c) const { return toArray (names[(size_t) c]); }
    juce::String getPresetXml (int c, int i) const { return documents[(size_t) c][(size_t) i]; }

    // Starts at the Medium size, which is why sizeMenu below expects the tick there.
    float scale = 0.666f;
    // What was asked of the window, one text per call, oldest first. Tests join it or check that
    // it is empty, so an unexpected extra call shows up too.
    juce::StringArray calls;

private:
    static juce::StringArray toArray (const std::vector<juce::String>& v) { return { v.data(), (int) v.size() }; }

    QuoravelGateAudioProcessor& processor;
    const std::vector<juce::String> categories = FactoryPresets::getCategoryNames();
    const std::vector<std::vector<juce::String>> names = FactoryPresets::getPresetNames();
    // Indexed as [category][preset], in step with names: the same pair must lead to a title and to
    // the document behind it.
    const std::vector<std::vector<juce::String>> documents = FactoryPresets::getPresetDocuments();
};

// The deletion check closes the menu when the box goes away while it is open. The parent component
// makes the menu a child of the editor instead of a desktop window, which the tests on open menus
// observe by counting children.
juce::PopupMenu::Options makeMenuOptions (juce::Component& box, juce::Component& editor)
{
    return juce::PopupMenu::Options().withMousePosition().withDeletionCheck (box).withParentComponent (&editor);
}

using Box = ktw::Legacy::OptionsMenu<QuoravelGateAudioProcessor, StandInEditor>;

// The menu as indented lines: "id text [x]" for items, "name >" for sub-menus, "---".
juce::String outline (const juce::PopupMenu& menu, int depth = 0)
{
    juce::String text;
    // Visits this level only. Sub-menus are walked by the recursive call further down, which is
    // how each line gets the indentation of its own depth.
    juce::PopupMenu::MenuItemIterator it (menu);

    while (it.next())
    {
        const auto& item = it.getItem();
        text << juce::String::repeatedString ("  ", depth);

        // Separators are tested first, as they have neither an id nor a text worth printing. A
        // sub-menu is printed without its id, so only entries that can be chosen show a number.
        if (item.isSeparator)
            text << "---";
        else if (item.subMenu != nullptr)
            text << item.text << " >";
        else
            text << item.itemID << " " << item.text << (item.isTicked ? " [x]" : "");

        // Goes on every kind of line, so a disabled separator or sub-menu would break the
        // comparison just as a disabled item would.
        text << (item.isEnabled ? "" : " (disabled)") << "\n";

        if (item.subMenu != nullptr)
            text << outline (*item.subMenu, depth + 1);
    }
    return text;
}

const char* const sizeMenu = "UI Size >\n"
                             "  1 Small\n"
                             "  2 Medium [x]\n"
                             "  3 Large\n"
                             "  ---\n"
                             "  4 Save current size as default\n";

// A factory id is 1000 * (category + 1) + index: "Pad Interest 2" is index 3 of category 1, hence
// 2003. The text stops where the "User presets" sub-menu goes once there are files, and
// presetsMenuEnd carries on from there.
const char* const presetsMenu = "Presets >\n"
                                "  9 Default\n"
                                "  Quoravel >\n"
                                "    1000 Interesting Pattern\n"
                                "    1001 Dugga-duh\n"
                                "  Brennaway >\n"
                                "    2000 End Ripple\n"
                                "    2001 End Ripple 2\n"
                                "    2002 Pad Interest\n"
                                "    2003 Pad Interest 2\n";

const char* const presetsMenuEnd = "  ---\n"
                                   "  6 Load preset...\n"
                                   "  7 Save preset...\n";

// The fresh home comes before the processor, whose preset list is read at construction.
struct FreshHome
{
    FreshHome() { qgtest::useFreshHome(); }
};

// FreshHome is a base and not a member because bases are constructed before any member. As a
// member declared after the processor it would come too late, and the processor would list presets
// from an earlier home.
class OptionsMenu : public ::testing::Test, private FreshHome
{
protected:

    // Writes a user preset file holding the processor's state with these steps, and lists it.
    void addUserPreset (const juce::String& name, int stepValue)
    {
        // A processor of its own writes the file, so the parameters of the one under test keep
        // their values.
        QuoravelGateAudioProcessor source;
        for (auto* step : source.patternStepParams)
            *step = stepValue;
        // A failed ASSERT leaves only this helper, not the calling test: the list is then not
        // refreshed and the test goes on without the preset.
        ASSERT_TRUE (source.writePresetFile (folder().getChildFile (name + ".xml")));
        processor.refreshUserPresetList();
    }

    static juce::File folder() { return ktw::Legacy::getUserPresetFolder(); }

    // Ids follow the position in the current list, so they hold only until the next refresh. With
    // "Full", "Gone" and "Ratchets" listed, "Ratchets" is at position 2 and gets 1000002. A name
    // that is not listed gives -1, which is no menu id.
    int userPresetId (const juce::String& name) const
    {
        const auto& names = processor.userPresetNames;
        const auto at = std::find (names.begin(), names.end(), name);
        return at == names.end() ? -1 : ids::userPresetBase + (int) (at - names.begin());
    }

    // The order of these three matters: the editor keeps a reference to the processor, and the box
    // is built on both. Destruction runs the other way, so the box goes first.
    QuoravelGateAudioProcessor processor;
    StandInEditor editor { processor };
    Box box { processor, editor };
};
} // namespace

TEST_F (OptionsMenu, MenuWithoutUserPresets)
{
    // Compares the whole text, so the order of the parts, the ids, the tick and the enabled state
    // are all fixed at once. The home is fresh, hence no "User presets" between the two preset
    // pieces.
    EXPECT_EQ (outline (box.buildMenu()), juce::String (sizeMenu) + presetsMenu + presetsMenuEnd + "5 About...\n");
    EXPECT_EQ (box.getMouseCursor(), juce::MouseCursor::PointingHandCursor);
}

TEST_F (OptionsMenu, SizeTicksByApproximateEquality)
{
    struct Case { float scale; const char* ticked; };
    // The last two rows bound the tolerance: 0.6666 is only 0.0006 away from Medium and must still
    // tick nothing. The parsed row goes through a double and back to float, which must not lose
    // the tick.
    const Case cases[] = {
        { 0.5f, "Small" },
        { 0.666f, "Medium" },
        { static_cast<float> (juce::String ("0.666").getDoubleValue()), "Medium" }, // as read from ".uidefault"
        { 1.0f, "Large" },
        { 0.8f, "" },
        { 0.6666f, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        editor.scale = c.scale;
        const auto menu = box.buildMenu();
        juce::StringArray ticked;
        // The second argument makes the iterator enter sub-menus; without it the size items, which
        // sit one level down, would not be seen.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().isTicked)
                ticked.add (it.getItem().text);

        // Joining the names catches double ticks as well: two of them would read "Small,Medium".
        // An empty text means that no size is ticked.
        EXPECT_EQ (ticked.joinIntoString (","), c.ticked);
    }
}

TEST_F (OptionsMenu, UserPresetsSubMenuOnlyWithFiles)
{
    // Written in an order other than the expected one. The list must come out as "a b", "A", "b",
    // which is not plain character order either, as that puts the capital "A" first. The ids count
    // up in list order.
    addUserPreset ("b", 0);
    addUserPreset ("A", 0);
    addUserPreset ("a b", 0);
    // A file with another extension in the same folder must not get an entry. It is written behind
    // the processor's back, so the list needs a refresh of its own before the menu is built.
    ASSERT_TRUE (folder().getChildFile ("c.txt").replaceWithText ("not a preset"));
    processor.refreshUserPresetList();

    // The presets menu is built by itself here, so its entries start without the indentation they
    // have inside the full menu.
    const auto text = outline (box.buildPresetsMenu());
    EXPECT_TRUE (text.contains ("Brennaway >\n"
                                "  2000 End Ripple\n"
                                "  2001 End Ripple 2\n"
                                "  2002 Pad Interest\n"
                                "  2003 Pad Interest 2\n"
                                "User presets >\n"
                                "  1000000 a b\n"
                                "  1000001 A\n"
                                "  1000002 b\n"
                                "---\n"
                                "6 Load preset...\n"
                                "7 Save preset...\n")) << text;
}

TEST_F (OptionsMenu, HooksAndFlagsShapeTheMenu)
{
    // The hook's item is expected above "UI Size", so the hook has to run before the box adds
    // anything of its own.
    box.addExtraMenuItems = [] (juce::PopupMenu& menu) { menu.addItem (77, "Extra"); };
    box.showDefaultItem = false;
    EXPECT_TRUE (outline (box.buildMenu()).startsWith ("77 Extra\nUI Size >\n"));
    EXPECT_TRUE (outline (box.buildPresetsMenu()).startsWith ("Quoravel >\n"));

    // Drops the whole sub-menu, whereas showDefaultItem above removes only its first entry.
    box.showPresetsMenu = false;
    EXPECT_FALSE (outline (box.buildMenu()).contains ("Presets"));
}

TEST_F (OptionsMenu, ResultsReachTheWindow)
{
    struct Case { int result; const char* call; };
    const Case cases[] = {
        { ids::smallSize, "setScale 0.5" },
        { ids::mediumSize, "setScale 0.666" },
        { ids::largeSize, "setScale 1" },
        { ids::saveSizeAsDefault, "saveDefaultScale" },
        { ids::about, "showAbout" },
    };

    for (const auto& c : cases)
    {
        editor.calls.clear();
        box.handleMenuResult (c.result);
        EXPECT_EQ (editor.calls.joinIntoString ("|"), c.call) << c.result;
    }
    // Cases run in table order, and neither saving the default nor "About" touches the scale, so
    // Large is still in force at the end.
    EXPECT_EQ (processor.uiScale.load(), 1.0f) << "the last size chosen was Large";
}

TEST_F (OptionsMenu, ResultsNamingNothingDoNothing)
{
    addUserPreset ("only", 0);
    setNonDefaults (processor);
    box.loadPresetFile (folder().getChildFile ("only.xml")); // proposes "only"
    // Loading the file replaced the parameter values, so they are moved off the defaults again.
    // Otherwise a stray load of "only" would leave the values as they are and go unnoticed.
    setNonDefaults (processor);
    const auto before = valuesOf (processor);
    int chosen = 0;
    box.onPresetChosen = [&chosen] (int, int) { ++chosen; };

    // Each number sits beside a valid range or in a gap: 8 lies between "Save preset..." (7) and
    // "Default" (9), 1002 is one past the two Quoravel presets, 2004 one past the four of
    // Brennaway, 3000 would be a third category, and 1000001 is one past the single user preset. 0
    // is what a dismissed menu returns.
    for (int result : { 0, -1, 8, 10, 999, 1002, 2004, 3000, 999999, 1000001, 2000000 })
    {
        SCOPED_TRACE (result);
        box.handleMenuResult (result);
        EXPECT_EQ (valuesOf (processor), before);
        EXPECT_TRUE (editor.calls.isEmpty());
        EXPECT_EQ (box.getPresetName(), "only");
        // No case may reach setScale, so the processor still holds the value it started with.
        EXPECT_EQ (processor.uiScale.load(), 0.666f);
        EXPECT_EQ (chosen, 0);
    }
}

TEST_F (OptionsMenu, FactoryPresetsAndDefault)
{
    std::vector<std::pair<int, int>> chosen;
    box.onPresetChosen = [&chosen] (int c, int i) { chosen.emplace_back (c, i); };
    box.loadPresetFile (folder().getChildFile ("Groove A.xml")); // a missing file still proposes its name

    // Category 0 and index 0 make id 1000. The pattern is 13 steps long, so the step at index 12
    // is the last one inside it and the three after it are 0.
    box.handleMenuResult (ids::factoryPreset (0, 0)); // "Interesting Pattern"
    const auto interesting = patternOf (processor);
    EXPECT_EQ (interesting.length, 13);
    EXPECT_EQ (std::vector<int> (interesting.steps.begin() + 12, interesting.steps.end()), (std::vector<int> { 3, 0, 0, 0 }));
    EXPECT_EQ (box.getPresetName(), "Groove A") << "factory presets leave the proposed name";

    // Given as a plain number to pin down the decoding: 2003 splits into category 1 and index 3,
    // the pair expected in the chosen list below.
    box.handleMenuResult (2003); // "Pad Interest 2"
    EXPECT_EQ (patternOf (processor).steps[14], 2);

    // Unlike the factory presets, "Default" also clears the proposed name, and it reports itself
    // as the pair -1, -1.
    box.handleMenuResult (ids::defaultPreset);
    Pattern allHalf;
    allHalf.steps.fill (1);
    allHalf.length = 16;
    EXPECT_EQ (patternOf (processor), allHalf);
    EXPECT_EQ (box.getPresetName(), "");

    EXPECT_EQ (chosen, (std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 3 }, { -1, -1 } }));
    EXPECT_TRUE (editor.calls.isEmpty()) << "no preset changes the size";
}

TEST_F (OptionsMenu, SavedFormBPresetKeepsItsScaleAttributeButLoadsNoSize)
{
    // A size other than the one in the preset's document, so that loading a size by mistake would
    // show.
    editor.setScale (0.5f);
    box.handleMenuResult (ids::factoryPreset (1, 0)); // "End Ripple", form B
    const auto endRipple = patternOf (processor);

    box.savePresetFile (folder().getChildFile ("Saved B.xml"));
    const auto text = folder().getChildFile ("Saved B.xml").loadFileAsString();
    // The value is 0.666f widened to a double, although the window stands at 0.5: the attribute
    // comes from the loaded preset and not from the current size.
    EXPECT_TRUE (text.contains ("\r\n<quoravelGate gui_size=\"0.6660000085830688\">\r\n")) << text;
    ASSERT_EQ (processor.userPresetNames, (std::vector<juce::String> { "Saved B" })) << "the list is refreshed";

    // Moves the pattern away from "End Ripple", so the comparison below proves that the saved file
    // was loaded. The chosen hook is set only afterwards, which keeps this step out of its list.
    box.handleMenuResult (ids::defaultPreset);
    std::vector<std::pair<int, int>> chosen;
    box.onPresetChosen = [&chosen] (int c, int i) { chosen.emplace_back (c, i); };
    box.handleMenuResult (userPresetId ("Saved B"));

    EXPECT_EQ (patternOf (processor), endRipple);
    EXPECT_EQ (processor.uiScale.load(), 0.5f);
    EXPECT_EQ (editor.scale, 0.5f);
    // User presets report category -1 with their position in the list, which tells them apart from
    // "Default" with its -1, -1.
    EXPECT_EQ (chosen, (std::vector<std::pair<int, int>> { { -1, 0 } }));
}

TEST_F (OptionsMenu, UserPresetsLoadFromTheFolder)
{
    addUserPreset ("Full", 2);
    addUserPreset ("Ratchets", 3);
    addUserPreset ("Gone", 0);
    // The list is sorted by name, not by the time of writing, so "Gone" takes position 1 and
    // "Ratchets" position 2.
    ASSERT_EQ (processor.userPresetNames, (std::vector<juce::String> { "Full", "Gone", "Ratchets" }));
    box.loadPresetFile (folder().getChildFile ("Full.xml"));

    box.handleMenuResult (userPresetId ("Ratchets"));
    EXPECT_EQ (patternOf (processor).steps[0], 3);
    EXPECT_EQ (box.getPresetName(), "Full") << "user presets leave the proposed name";

    // Removed outside the plug-in after the list was made: nothing loads.
    ASSERT_TRUE (folder().getChildFile ("Gone.xml").deleteFile());
    // The list is deliberately not refreshed, so "Gone" still has its id and the choice gets as
    // far as looking for the file.
    const auto before = valuesOf (processor);
    box.handleMenuResult (userPresetId ("Gone"));
    EXPECT_EQ (valuesOf (processor), before);
}

TEST_F (OptionsMenu, LoadedFileProposesItsName)
{
    addUserPreset ("Groove A", 2);
    juce::StringArray loaded;
    // Records every name handed to the hook, to be compared at the end: both files must be
    // reported, the unusable one included, and the cancelled dialog must add nothing.
    box.onPresetFileLoaded = [&loaded] (const juce::String& name) { loaded.add (name); };

    box.loadPresetFile (folder().getChildFile ("Groove A.xml"));
    EXPECT_EQ (patternOf (processor).steps[5], 2);
    EXPECT_EQ (box.getPresetName(), "Groove A");
    EXPECT_EQ (box.getProposedPresetFile(), folder().getChildFile ("Groove A.xml"));

    // A file without a usable document changes nothing but still proposes its name.
    const auto junk = folder().getChildFile ("My.Junk.xml");
    // Well-formed XML with a foreign root element. The name has a dot inside to show that only the
    // last extension is cut off: "My.Junk.xml" proposes "My.Junk".
    ASSERT_TRUE (junk.replaceWithText ("<other/>"));
    const auto before = valuesOf (processor);
    box.loadPresetFile (junk);
    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (box.getPresetName(), "My.Junk");

    // A cancelled dialog hands over no file.
    box.loadPresetFile (juce::File());
    EXPECT_EQ (box.getPresetName(), "My.Junk");
    EXPECT_EQ (loaded, (juce::StringArray { "Groove A", "My.Junk" }));
}

TEST_F (OptionsMenu, SaveWritesAUserPresetFileAndRefreshesTheList)
{
    // Values off the defaults make the round trip meaningful: a fresh processor starts on the
    // defaults, so any value lost in the file would differ below.
    setNonDefaults (processor);
    const auto file = folder().getChildFile ("Mine.xml");
    box.savePresetFile (file);

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<!--")) << text;
    // No preset with a scale attribute was loaded before this save, so none is written; the form B
    // test above shows the other case.
    EXPECT_FALSE (text.contains ("gui_size"));
    EXPECT_EQ (processor.userPresetNames, (std::vector<juce::String> { "Mine" }));
    EXPECT_EQ (box.getPresetName(), "") << "saving proposes no name";

    QuoravelGateAudioProcessor other;
    other.loadPresetXml (text);
    EXPECT_EQ (valuesOf (other), valuesOf (processor));

    // A cancelled save still lists the folder afresh.
    ASSERT_TRUE (folder().getChildFile ("Outside.xml").replaceWithText ("<quoravelGate/>"));
    box.savePresetFile (juce::File());
    EXPECT_EQ (processor.userPresetNames, (std::vector<juce::String> { "Mine", "Outside" }));
}

TEST_F (OptionsMenu, WithoutALoadedFileTheSaveProposesAMadeUpName)
{
    const auto proposed = box.getProposedPresetFile();
    EXPECT_EQ (proposed.getParentDirectory(), folder());
    EXPECT_TRUE (proposed.getFileName().endsWith (".xml")) << "listed once saved";

    // The name must be exactly two words separated by one space, each starting with a capital
    // letter. The words themselves are left open.
    const auto words = juce::StringArray::fromTokens (proposed.getFileNameWithoutExtension(), " ", {});
    ASSERT_EQ (words.size(), 2) << proposed.getFileName();
    for (const auto& w : words)
        EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (w[0])) << w;
}

namespace
{
// Searches depth first and tests the component itself before its children. Returns null when there
// is no browser anywhere below it.
juce::FileBrowserComponent* findBrowserIn (juce::Component& c)
{
    if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&c))
        return browser;
    for (auto* child : c.getChildren())
        if (auto* browser = findBrowserIn (*child))
            return browser;
    return nullptr;
}

// The framework's own file dialog, which it opens where no desktop dialog program exists.
juce::FileBrowserComponent* openFileBrowser()
{
    // The dialog is a desktop window of its own and not a child of the editor, so it is looked for
    // among the desktop's components. Null doubles as the sign that the dialog has closed, which
    // the waits below rely on.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            return findBrowserIn (*dialog);
    return nullptr;
}

// Accepts null, so the result of openFileBrowser can be passed straight in. The dialog is needed
// because the modal state belongs to it and not to the browser inside.
juce::FileChooserDialogBox* dialogOf (juce::Component* browser)
{
    return browser == nullptr ? nullptr : browser->findParentComponentOfClass<juce::FileChooserDialogBox>();
}

// Why the framework's own file dialog will not open here; empty when it will.
juce::String whyNoFrameworkDialog()
{
   #if JUCE_LINUX
    // Either program is enough to replace the framework's dialog. "which" exits with 0 when it
    // finds its argument; if it cannot be started or does not finish within five seconds, the
    // program counts as absent.
    for (const auto* program : { "zenity", "kdialog" })
    {
        juce::ChildProcess which;
        if (which.start (juce::StringArray { "which", program }) && which.waitForProcessToFinish (5000)
            && which.getExitCode() == 0)
            return "a desktop dialog program opens instead, which a test cannot drive";
    }
    return {};
   #else
    return "the system's own file dialog opens here, which a test cannot drive";
   #endif
}
} // namespace

TEST_F (OptionsMenu, ChoosersOpenOnTheUserPresetFolder)
{
    if (const auto reason = whyNoFrameworkDialog(); reason.isNotEmpty())
        GTEST_SKIP() << reason;

    // "Save preset..." on the last loaded file's name; the dialog's file is written.
    box.loadPresetFile (folder().getChildFile ("Groove A.xml"));
    // The dialog is up when this returns, so it can be looked for at once, without running the
    // message loop.
    box.handleMenuResult (ids::savePreset);
    auto* browser = openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isSaveMode());
    EXPECT_EQ (browser->getSelectedFile (0), folder().getChildFile ("Groove A.xml"));

    browser->setFileName ("From Dialog.xml");
    // Ends the dialog as its OK button would, with 1 for accepted and 0 for cancelled. The result
    // is delivered through the message loop, so the file can be expected only after the wait that
    // follows; the browser pointer must not be used after that.
    dialogOf (browser)->exitModalState (1);
    ASSERT_TRUE (qgtest::runMessageLoopUntil ([] { return openFileBrowser() == nullptr; }));
    EXPECT_TRUE (folder().getChildFile ("From Dialog.xml").existsAsFile());
    EXPECT_EQ (processor.userPresetNames, (std::vector<juce::String> { "From Dialog" }));

    // "Load preset..." in the folder; cancelling it loads nothing.
    box.handleMenuResult (ids::loadPreset);
    browser = openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->isSaveMode());
    EXPECT_EQ (browser->getRoot(), folder());
    dialogOf (browser)->exitModalState (0);
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([] { return openFileBrowser() == nullptr; }));
    // The cancelled load must leave the name that was proposed before the dialog opened.
    EXPECT_EQ (box.getPresetName(), "Groove A");
    EXPECT_EQ (openFileBrowser(), nullptr);
}

namespace
{
// Matches the exact button text, depth first, and returns null when no button carries it.
juce::TextButton* buttonNamed (juce::Component& c, const juce::String& text)
{
    if (auto* button = dynamic_cast<juce::TextButton*> (&c); button != nullptr && button->getButtonText() == text)
        return button;
    for (auto* child : c.getChildren())
        if (auto* button = buttonNamed (*child, text))
            return button;
    return nullptr;
}

juce::AlertWindow* openQuestion()
{
    // Modal components are listed from the topmost down, so a question lying over the file dialog
    // is met first. The cast passes over the dialog itself.
    auto& modals = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modals.getNumModalComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (modals.getModalComponent (i)))
            return alert;
    return nullptr;
}
} // namespace

TEST_F (OptionsMenu, BothChoosersOfferXmlFilesAndTheSaveAsksBeforeReplacingOne)
{
    if (const auto reason = whyNoFrameworkDialog(); reason.isNotEmpty())
        GTEST_SKIP() << reason;

    const auto xml = folder().getChildFile ("Kept.xml");
    ASSERT_TRUE (xml.replaceWithText ("<quoravelGate/>"));
    const auto other = folder().getChildFile ("Notes.txt");
    ASSERT_TRUE (other.replaceWithText ("not a preset"));

    box.handleMenuResult (ids::loadPreset);
    auto* browser = openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isFileSuitable (xml));
    EXPECT_FALSE (browser->isFileSuitable (other));
    dialogOf (browser)->exitModalState (0);
    ASSERT_TRUE (qgtest::runMessageLoopUntil ([] { return openFileBrowser() == nullptr; }));

    // Saving over an existing file: the question comes first, and "Cancel" keeps the file.
    setNonDefaults (processor);
    box.handleMenuResult (ids::savePreset);
    browser = openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isFileSuitable (xml));
    EXPECT_FALSE (browser->isFileSuitable (other));
    browser->setFileName ("Kept.xml");

    // Runs one round of save and answer: 0 cancels the question, 1 overwrites. The file is read
    // while the question is open, which proves that nothing is written ahead of the answer. A
    // failed ASSERT in here leaves only the lambda.
    const auto confirm = [&] (int answer) {
        auto* save = buttonNamed (*dialogOf (browser), "Save");
        ASSERT_NE (save, nullptr);
        // The click is posted, not carried out on the spot, so the question appears only once the
        // message loop runs.
        save->triggerClick();
        ASSERT_TRUE (qgtest::runMessageLoopUntil ([] { return openQuestion() != nullptr; }))
            << "no question before replacing the file";
        EXPECT_EQ (xml.loadFileAsString(), "<quoravelGate/>") << "written before the answer";
        openQuestion()->exitModalState (answer);
        EXPECT_TRUE (qgtest::deliverPostedMessages());
    };

    confirm (0);
    EXPECT_EQ (xml.loadFileAsString(), "<quoravelGate/>");
    ASSERT_EQ (openFileBrowser(), browser) << "the dialog stays open after \"Cancel\"";

    // The same dialog is used again, still with "Kept.xml" typed in, so this round differs from
    // the first only in its answer.
    confirm (1);
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([] { return openFileBrowser() == nullptr; }));
    // A fresh processor loads the file, so the comparison shows that the whole state was written
    // and not merely that the text changed.
    QuoravelGateAudioProcessor reloaded;
    reloaded.loadPresetXml (xml.loadFileAsString());
    EXPECT_EQ (valuesOf (reloaded), valuesOf (processor)) << "replaced after \"Overwrite\"";
}

TEST_F (OptionsMenu, PaintsTheBoxAtTheWindowScale)
{
    struct Case { float scale; float fontHeight; };
    // The font height is 15 times the scale: 0.666 gives 9.99. It is not rounded, unlike the box
    // bounds below, where 66.6 by 16.65 becomes 66 by 16.
    for (const auto& c : { Case { 0.5f, 7.5f }, Case { 0.666f, 9.99f }, Case { 1.0f, 15.0f } })
    {
        SCOPED_TRACE (c.scale);
        editor.scale = c.scale;
        box.setBounds (0, 0, (int) (100 * c.scale), (int) (25 * c.scale));
        const auto g = qgtest::RecordingGraphics::paintInto (box);

        // Only the first two rectangles are fixed, the full background and then a black one on
        // top. More may follow, hence the lower bound on the count.
        const auto fills = g.callsOf (qgtest::DrawCall::Kind::fillRect);
        ASSERT_GE (fills.size(), 2u);
        EXPECT_EQ (fills[0].colour(), juce::Colour (0xff1c1c1c));
        EXPECT_EQ (fills[0].bounds, box.getLocalBounds().toFloat());
        EXPECT_EQ (fills[1].colour(), juce::Colours::black);

        EXPECT_EQ (g.glyphText(), "Options");
        const auto glyphs = g.callsOf (qgtest::DrawCall::Kind::glyph);
        ASSERT_FALSE (glyphs.empty());
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), c.fontHeight);
        EXPECT_EQ (glyphs[0].colour(), juce::Colours::white);
    }
}

TEST_F (OptionsMenu, LeftReleaseOpensTheMenuInsideTheWindow)
{
    editor.addAndMakeVisible (box);
    box.setBounds (10, 10, 66, 16);
    editor.addToDesktop (0);
    editor.setVisible (true);
    // Counted with the box already added, so any further child can only be the menu.
    const auto children = editor.getNumChildComponents();

    // Neither button may open anything. Dismissing returns false when no menu is active, which
    // also catches a menu opened outside the editor.
    for (auto mods : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::middleButtonModifier })
    {
        box.mouseUp (qgtest::mouseEventAt (box, mods, 5.0f, 5.0f));
        EXPECT_EQ (editor.getNumChildComponents(), children);
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    }

    box.mouseUp (qgtest::mouseEventAt (box, juce::ModifierKeys::leftButtonModifier, 5.0f, 5.0f));
    EXPECT_EQ (editor.getNumChildComponents(), children + 1) << "the menu is drawn inside the window";
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Dismissing only starts the closing; the menu component leaves the editor while the message
    // loop runs.
    EXPECT_TRUE (qgtest::runMessageLoopUntil ([&] { return editor.getNumChildComponents() == children; }));
    EXPECT_TRUE (qgtest::deliverPostedMessages()); // and whatever the closing menu posted

    EXPECT_EQ (editor.getNumChildComponents(), children);
    EXPECT_TRUE (editor.calls.isEmpty()) << "a dismissed menu does nothing";
    editor.removeFromDesktop();
}

TEST (OptionsMenuLifetime, BoxDeletedWhileItsMenuIsOpen)
{
    qgtest::useFreshHome();
    QuoravelGateAudioProcessor processor;
    StandInEditor editor { processor };
    // Held by pointer, and outside the fixture, so the box can be deleted in the middle of the
    // test while the editor and processor live on.
    auto box = std::make_unique<Box> (processor, editor);
    editor.addAndMakeVisible (*box);
    box->setBounds (10, 10, 66, 16);
    editor.addToDesktop (0);
    editor.setVisible (true);

    box->mouseUp (qgtest::mouseEventAt (*box, juce::ModifierKeys::leftButtonModifier, 5.0f, 5.0f));
    box.reset();

    // However the menu closes now, its answer finds no box and is dropped.
    juce::PopupMenu::dismissAllActiveMenus();
    // Gives a late answer time to arrive. Without running the loop the check below would pass even
    // if the menu still called into the window.
    qgtest::runMessageLoop (100);
    EXPECT_TRUE (editor.calls.isEmpty());
    editor.removeFromDesktop();
}
