// Preset files in the real plug-in window: what a save writes and proposes, that every
// listed preset loads its own file, what the window says when a save fails, and files that
// are no regular files.
#include "EditorTestSupport.h"
#include "FileAccess.h"
#include "MessagePump.h"
#include "PresetTestSupport.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "SpecialFiles.h"
#include "TestEnvironment.h"
#include "UserFolders.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace presettest;
namespace ids = ktw::Legacy::OptionsMenuItemId;

namespace
{
class PresetFiles : public ::testing::Test
{
protected:
    PresetFiles() { qgtest::useFreshHome(); }

    void SetUp() override
    {
        processor = std::make_unique<QuoravelGateAudioProcessor>();
        editor = std::make_unique<QuoravelGateAudioProcessorEditor> (*processor, processor->apvts);
        folder = ktw::Legacy::getUserPresetFolder();
    }

    void TearDown() override
    {
        editor.reset(); // always before its processor
        processor.reset();
    }

    // What a file dialog hands back for a name typed in the preset folder.
    juce::File typedInFolder (const juce::String& name) const { return juce::File (folder.getFullPathName() + "/" + name); }

    void setPattern (int seed)
    {
        for (size_t step = 0; step < processor->patternStepParams.size(); ++step)
            *processor->patternStepParams[step] = (seed + (int) step) % 4;
        *processor->patternLengthParam = 3 + seed % 14;
    }

    // Loads the listed user preset of this name through the menu; false when none is listed.
    bool loadListed (const juce::String& name)
    {
        const auto& names = processor->userPresetNames;
        const auto at = std::find (names.begin(), names.end(), name);
        if (at == names.end())
            return false;
        editor->optionsMenu.handleMenuResult (ids::userPresetBase + (int) (at - names.begin()));
        return true;
    }

    // Clicks the overlay's OK (child 1) or Cancel (child 2).
    void click (int child)
    {
        auto* button = dynamic_cast<juce::Button*> (editor->modal.getChildComponent (child));
        ASSERT_NE (button, nullptr);
        button->triggerClick();
        ASSERT_TRUE (qgtest::deliverPostedMessages()); // the click
        ASSERT_TRUE (qgtest::deliverPostedMessages()); // and the answer it posted
    }

    static constexpr int okButton = 1, cancelButton = 2;

    std::unique_ptr<QuoravelGateAudioProcessor> processor;
    std::unique_ptr<QuoravelGateAudioProcessorEditor> editor;
    juce::File folder;
};
} // namespace

// On Linux neither dialog adds the extension, and the lists show only ".xml" files. Names
// that the framework's path rules would read as the home or a parent folder stay file names.
TEST_F (PresetFiles, EveryNameIsSavedListedAndLoadedAsItsOwnFile)
{
    struct Case { const char* typed; const char* fileName; const char* listed; };
    const Case cases[] = {
        { "Amused Pianos", "Amused Pianos.xml", "Amused Pianos" },
        { "~Lead.xml", "~Lead.xml", "~Lead" },
        { "~x", "~x.xml", "~x" },
        { "..xml", "..xml", "." },
        { "...xml", "...xml", ".." },
        { "Foo.XML", "Foo.XML", "Foo" },
        { "My.Preset", "My.Preset.xml", "My.Preset" },
        { "notes.txt", "notes.txt.xml", "notes.txt" },
        { ".xml", ".xml", ".xml" },
        { "Gr\xc3\xbc\xc3\x9f" "e \xcf\x88", "Gr\xc3\xbc\xc3\x9f" "e \xcf\x88.xml", "Gr\xc3\xbc\xc3\x9f" "e \xcf\x88" },
       #if ! JUCE_WINDOWS // characters Windows keeps out of file names
        { "say \"hi\" 'now'", "say \"hi\" 'now'.xml", "say \"hi\" 'now'" },
        { "two\nlines", "two\nlines.xml", "two\nlines" },
       #endif
    };

    std::vector<Pattern> saved;
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.typed);
        setPattern ((int) i);
        saved.push_back (patternOf (*processor));
        editor->optionsMenu.savePresetFile (typedInFolder (juce::String::fromUTF8 (c.typed)));

        EXPECT_FALSE (editor->modal.isVisible()) << "nothing to ask or report";
        const auto written = typedInFolder (juce::String::fromUTF8 (c.fileName));
        EXPECT_TRUE (written.existsAsFile()) << written.getFullPathName();
        EXPECT_EQ (written.getParentDirectory().getFullPathName(), folder.getFullPathName());
    }

    EXPECT_EQ (processor->userPresetNames.size(), std::size (cases)) << "one entry per file, nothing else";
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), (int) std::size (cases))
        << "no other file was written";

    editor->optionsMenu.handleMenuResult (ids::defaultPreset);
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.typed);
        ASSERT_TRUE (loadListed (juce::String::fromUTF8 (c.listed))) << "not listed";
        EXPECT_EQ (patternOf (*processor), saved[i]);
    }
}

TEST_F (PresetFiles, TheSaveProposesAnXmlFileInThePresetFolder)
{
    // The name of the last loaded file, whatever it is; its file need not exist.
    struct Case { const char* loaded; const char* proposed; };
    const Case cases[] = {
        { "Groove A.xml", "Groove A.xml" },
        { "~Lead.xml", "~Lead.xml" },
        { "..xml", "..xml" },
        { "...xml", "...xml" },
        { "Foo.XML", "Foo.xml" },
        { ".xml", ".xml.xml" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.loaded);
        editor->optionsMenu.loadPresetFile (typedInFolder (c.loaded));
        const auto proposed = editor->optionsMenu.getProposedPresetFile();
        EXPECT_EQ (proposed.getFileName(), juce::String (c.proposed));
        EXPECT_EQ (proposed.getParentDirectory().getFullPathName(), folder.getFullPathName());
    }

    // Accepting the proposal lists the preset.
    editor->optionsMenu.handleMenuResult (ids::defaultPreset); // no name: a made-up one
    const auto madeUp = editor->optionsMenu.getProposedPresetFile();
    EXPECT_EQ (madeUp.getParentDirectory().getFullPathName(), folder.getFullPathName());
    EXPECT_TRUE (madeUp.getFileName().endsWith (".xml")) << madeUp.getFileName();
    editor->optionsMenu.savePresetFile (madeUp);
    EXPECT_EQ (processor->userPresetNames, std::vector<juce::String> { madeUp.getFileNameWithoutExtension() });
}

// The dialog asks before it returns a file that exists; the one with ".xml" added is asked
// about in the window.
TEST_F (PresetFiles, AddingTheExtensionAsksBeforeReplacingAFile)
{
    const auto kept = folder.getChildFile ("Kept.xml");
    ASSERT_TRUE (kept.replaceWithText ("<quoravelGate/>"));
    setPattern (5);
    const auto wanted = valuesOf (*processor);

    editor->optionsMenu.savePresetFile (typedInFolder ("Kept"));
    ASSERT_TRUE (editor->modal.isVisible()) << "no question";
    EXPECT_EQ (editor->modal.body.title, "Replace preset?");
    EXPECT_EQ (editor->modal.body.text, "\"Kept.xml\" already exists. Replace it?");
    EXPECT_EQ (editor->modal.body.flags & (ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel),
               ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel);
    EXPECT_EQ (kept.loadFileAsString(), "<quoravelGate/>") << "written before the answer";

    click (cancelButton);
    EXPECT_FALSE (editor->modal.isVisible());
    EXPECT_EQ (kept.loadFileAsString(), "<quoravelGate/>");
    EXPECT_FALSE (typedInFolder ("Kept").exists()) << "nor written without the extension";

    editor->optionsMenu.savePresetFile (typedInFolder ("Kept"));
    ASSERT_TRUE (editor->modal.isVisible());
    click (okButton);
    EXPECT_FALSE (editor->modal.isVisible());
    QuoravelGateAudioProcessor reloaded;
    reloaded.loadPresetXml (kept.loadFileAsString());
    EXPECT_EQ (valuesOf (reloaded), wanted) << "replaced after OK";
    EXPECT_EQ (processor->userPresetNames, std::vector<juce::String> { "Kept" });

    // The dialog's own name, already asked about there: no second question.
    setPattern (9);
    editor->optionsMenu.savePresetFile (kept);
    EXPECT_FALSE (editor->modal.isVisible());
    reloaded.loadPresetXml (kept.loadFileAsString());
    EXPECT_EQ (valuesOf (reloaded), valuesOf (*processor));
}

// The question closes before the answer is acted on, so a failure is still said.
TEST_F (PresetFiles, AReplaceThatFailsIsSaidAfterTheQuestion)
{
    const auto inTheWay = folder.getChildFile ("Taken.xml");
    ASSERT_TRUE (inTheWay.createDirectory());

    editor->optionsMenu.savePresetFile (typedInFolder ("Taken"));
    ASSERT_TRUE (editor->modal.isVisible());
    EXPECT_EQ (editor->modal.body.title, "Replace preset?");

    click (okButton);
    EXPECT_TRUE (editor->modal.isVisible()) << "the failure is not said";
    EXPECT_EQ (editor->modal.body.title, "Preset not saved");
    EXPECT_TRUE (inTheWay.isDirectory());
}

// A question that another showing takes over is answered no, once.
TEST_F (PresetFiles, AQuestionTakenOverIsAnsweredNoOnce)
{
    std::vector<bool> answers;
    editor->askOkCancel ("Question", "Yes or no?", [&answers] (bool ok) { answers.push_back (ok); });
    editor->showAbout();
    ASSERT_TRUE (qgtest::deliverPostedMessages());
    EXPECT_EQ (answers, std::vector<bool> { false });

    editor->modal.mouseUp (qgtest::mouseEventAt (editor->modal, qgtest::leftButton)); // closes the about panel
    EXPECT_FALSE (editor->modal.isVisible());
    ASSERT_TRUE (qgtest::deliverPostedMessages());
    EXPECT_EQ (answers, std::vector<bool> { false });
}

// Root writes through permission bits, which the test makes hold for it too; two of these
// places refuse everyone anyway.
TEST_F (PresetFiles, AFailedSaveIsSaidInTheWindow)
{
    struct Case { const char* what; std::function<juce::File()> prepare; };
    const Case cases[] = {
       #if ! JUCE_WINDOWS
        { "a read-only file", [this] {
              const auto file = folder.getChildFile ("Locked.xml");
              EXPECT_TRUE (file.replaceWithText ("<quoravelGate/>"));
              EXPECT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0444), 0);
              return file;
          } },
       #endif
       #if JUCE_LINUX
        { "a folder of the kernel's", [] { return juce::File ("/proc/self/Lost.xml"); } },
       #endif
        { "the name \"..\", which the dialog hands back as the parent folder", [this] { return typedInFolder (".."); } },
        { "the preset folder is a file", [this] {
              EXPECT_TRUE (folder.deleteRecursively());
              EXPECT_TRUE (folder.replaceWithText ("in the way"));
              return typedInFolder ("Lost.xml");
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto target = c.prepare();
        const auto before = target.loadFileAsString();
        {
            const qgtest::ScopedPermissionBits bits;
            ASSERT_TRUE (bits.holds());
            editor->optionsMenu.savePresetFile (target);
        }

        ASSERT_TRUE (editor->modal.isVisible()) << "the failure is not said";
        EXPECT_EQ (editor->modal.body.title, "Preset not saved");
        EXPECT_EQ (editor->modal.body.text, "Could not write " + target.getFullPathName());
        EXPECT_EQ (editor->modal.body.flags & (ktw::ModalFlags::showOk | ktw::ModalFlags::showCancel | ktw::ModalFlags::showText),
                   ktw::ModalFlags::showOk | ktw::ModalFlags::showText);
        EXPECT_EQ (target.loadFileAsString(), before);
        EXPECT_FALSE (juce::File (target.getFullPathName() + ".xml").exists()) << "written elsewhere";

        click (okButton);
        EXPECT_FALSE (editor->modal.isVisible());
    }
}

// Neither a picked file nor a listed one that became a pipe or a device link since may block
// the host's main thread or read without end; neither loads anything.
TEST_F (PresetFiles, FilesThatAreNoRegularFilesLoadNothing)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "no pipes or device links in a Windows folder";
   #else
    const auto listed = folder.getChildFile ("Listed.xml");
    setPattern (3);
    editor->optionsMenu.savePresetFile (listed);
    ASSERT_EQ (processor->userPresetNames, std::vector<juce::String> { "Listed" });
    editor->optionsMenu.handleMenuResult (ids::defaultPreset);
    const auto before = valuesOf (*processor);

    for (auto kind : qgtest::allSpecialFiles)
    {
        SCOPED_TRACE (qgtest::describe (kind));
        const auto picked = folder.getChildFile ("Picked.xml");
        ASSERT_TRUE (qgtest::makeSpecialFile (picked, kind));
        {
            const qgtest::Watchdog watchdog (std::string ("loading a picked preset that is ") + qgtest::describe (kind));
            editor->optionsMenu.loadPresetFile (picked);
        }
        EXPECT_EQ (valuesOf (*processor), before);
        EXPECT_EQ (editor->optionsMenu.getPresetName(), "Picked");

        ASSERT_TRUE (qgtest::makeSpecialFile (listed, kind));
        {
            const qgtest::Watchdog watchdog (std::string ("loading a listed preset that became ") + qgtest::describe (kind));
            ASSERT_TRUE (loadListed ("Listed"));
        }
        EXPECT_EQ (valuesOf (*processor), before);
    }
   #endif
}

// A file larger than any state the plug-in reads: a valid preset followed by a hole of zeros.
TEST_F (PresetFiles, APresetLargerThanAStateMayBeLoadsNothing)
{
    const auto big = folder.getChildFile ("Big.xml");
    setPattern (7);
    editor->optionsMenu.savePresetFile (big);
    editor->optionsMenu.handleMenuResult (ids::defaultPreset);
    const auto before = valuesOf (*processor);
    {
        juce::FileOutputStream out (big);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (out.setPosition ((juce::int64) (64u << 20)));
        ASSERT_TRUE (out.writeByte (0));
    }
    ASSERT_GT (big.getSize(), (juce::int64) (64u << 20));

    ASSERT_TRUE (loadListed ("Big"));
    EXPECT_EQ (valuesOf (*processor), before);
}
