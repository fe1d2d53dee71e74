// User preset files and the preset loader.
#include "FileAccess.h"
#include "StateTestSupport.h"

#include <csignal>
#if ! JUCE_WINDOWS
 #include <sys/resource.h>
#endif

using namespace statetest;

namespace
{
// Gives each test a fresh home directory with an empty presets folder in it, and deletes the whole
// home afterwards, so files from one test can't affect the next.
class Presets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = qgtest::useFreshHome();
        folder = home.getChildFile ("presets");
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { home.deleteRecursively(); }

    juce::File home, folder;
};

const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Returns the file's bytes as text without touching line ends, so that CRLF can be checked. A file
// that can't be read gives an empty string.
juce::String fileText (const juce::File& f)
{
    juce::MemoryBlock bytes;
    f.loadFileAsData (bytes);
    return bytes.toString();
}
} // namespace

TEST_F (Presets, FileLayout)
{
    QuoravelGateAudioProcessor p;
    const auto file = folder.getChildFile ("My Preset.xml");
    ASSERT_TRUE (p.writePresetFile (file));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 3u);
    EXPECT_NE (static_cast<const std::uint8_t*> (bytes.getData())[0], 0xef); // no byte-order mark

    const auto text = bytes.toString();
    // Once each CRLF pair is removed, a remaining CR or LF must have stood alone.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line ends in CRLF";
    EXPECT_TRUE (text.endsWith ("</quoravelGate>\r\n"));

    juce::StringArray lines;
    // The final CRLF is trimmed first, or splitting at LF would add an empty last line. The loop
    // then takes off the CR that each line still carries.
    lines.addTokens (text.trimCharactersAtEnd ("\r\n"), "\n", {});
    for (auto& line : lines)
        line = line.trimCharactersAtEnd ("\r");

    // Four lines come before the parameters (declaration, blank line, comment, root tag), then 22
    // parameters and the closing tag: 27 lines, with the parameters at indices 4 to 25.
    ASSERT_EQ (lines.size(), 4 + 22 + 1);
    EXPECT_EQ (lines[0], declaration);
    EXPECT_EQ (lines[1], "");
    EXPECT_TRUE (lines[2].startsWith ("<!-- ") && lines[2].endsWith (" -->")) << lines[2];
    EXPECT_TRUE (lines[2].containsIgnoreCase ("crash"));
    EXPECT_EQ (lines[3], "<quoravelGate>"); // no gui_size in a preset of a fresh tree
    // The file doesn't follow the processor's parameter order, in which attack has index 19. With
    // attack first and reset last, the two checked lines fit an order by id.
    EXPECT_EQ (lines[4], "  <PARAM id=\"attack\" value=\"1.0\"/>");
    EXPECT_EQ (lines[25], "  <PARAM id=\"reset\" value=\"0.0\"/>");
    EXPECT_EQ (lines[26], "</quoravelGate>");
}

TEST_F (Presets, SavedFileLoadsBackAndHoldsPendingChanges)
{
    QuoravelGateAudioProcessor a, b;
    setNonDefaults (a);
    // The parameter tree takes over changed values with a delay, normally from a timer on the
    // message loop. Writing the file has to bring the tree up to date itself, or decay would be
    // saved with its earlier value.
    a.decayParam->setValueNotifyingHost (a.decayParam->convertTo0to1 (150.0f)); // no message loop in between
    a.uiScale = 1.0f;

    const auto file = folder.getChildFile ("round.xml");
    ASSERT_TRUE (a.writePresetFile (file));
    b.loadPresetXml (file.loadFileAsString());

    EXPECT_EQ (valuesOf (b), valuesOf (a));
    EXPECT_NEAR (b.decayParam->get(), 150.0f, 1.0e-4f);
    // The scale of 1.0 set on the first processor doesn't travel with the preset; the second keeps
    // its starting value.
    EXPECT_EQ (b.uiScale.load(), 0.666f);
}

TEST_F (Presets, TreeFromHostStateWritesItsGuiSize)
{
    QuoravelGateAudioProcessor a, b;
    a.uiScale = 0.5f;
    // Restoring host state leaves gui_size on the root of the tree, and a preset written later
    // carries it along.
    restore (b, saveState (a));

    const auto file = folder.getChildFile ("withSize.xml");
    ASSERT_TRUE (b.writePresetFile (file));
    EXPECT_TRUE (fileText (file).contains ("\r\n<quoravelGate gui_size=\"0.5\">\r\n"));
}

TEST_F (Presets, LongRootAttributesWrapAt60)
{
    QuoravelGateAudioProcessor p;
    // Attributes the plugin doesn't know stay on the root and are written out again. The first one
    // alone passes 60 characters, so the second moves to a new line, indented by 14 to stand under
    // the first.
    p.loadPresetXml ("<quoravelGate first=\"" + juce::String::repeatedString ("x", 70) + "\" second=\"y\"/>");

    const auto file = folder.getChildFile ("wrapped.xml");
    ASSERT_TRUE (p.writePresetFile (file));
    EXPECT_TRUE (fileText (file).contains ("\"\r\n              second=\"y\">\r\n")) << fileText (file);
}

TEST_F (Presets, LoadingChangesOnlyWhatADocumentNames)
{
    // Each case lists only the parameters its text should change; an empty list means that the
    // text must leave everything as it was.
    struct Case
    {
        const char* name;
        juce::String text;
        std::vector<std::pair<int, float>> changes; // parameter index, value in its units
    };

    // Texts that are cut off or broken must change nothing, even when a complete PARAM comes
    // before the break. In the zero byte case the length 58 is passed explicitly to cover the
    // whole literal: 42 bytes before the zero, the zero itself and 15 after it.
    const Case cases[] = {
        { "empty text", {}, {} },
        { "plain text", "just some words", {} },
        { "unfinished XML", "<quoravelGate><PARAM id=\"mode\" value=\"2\"/>", {} },
        { "another root tag", "<otherPlugin><PARAM id=\"mode\" value=\"2\"/></otherPlugin>", {} },
        { "upper-case root tag", "<QUORAVELGATE><PARAM id=\"mode\" value=\"2\"/></QUORAVELGATE>", { { 17, 2.0f } } },
        { "declaration and comments first",
          juce::String (declaration) + "\r\n\r\n<!-- note -->\r\n<quoravelGate>\r\n  <PARAM id=\"mode\" value=\"0.0\"/>\r\n</quoravelGate>\r\n",
          { { 17, 0.0f } } },
        { "some parameters", "<quoravelGate><PARAM id=\"pattern15\" value=\"0\"/><PARAM id=\"mix_amount\" value=\"5\"/></quoravelGate>",
          { { 15, 0.0f }, { 21, 5.0f } } },
        { "gui_size ignored", "<quoravelGate gui_size=\"1.0\"><PARAM id=\"attack\" value=\"2\"/></quoravelGate>", { { 19, 2.0f } } },
        { "NaN value ignored", "<quoravelGate><PARAM id=\"attack\" value=\"nan\"/><PARAM id=\"decay\" value=\"3\"/></quoravelGate>",
          { { 20, 3.0f } } },
        { "text ends inside a character reference", "<quoravelGate><PARAM id=\"mode\" value=\"2\"/>&#x", {} },
        { "text cut by a zero byte", juce::String::fromUTF8 ("<quoravelGate><PARAM id=\"mode\" value=\"2\"/>\0</quoravelGate>", 58), {} },
        { "too deeply nested", "<quoravelGate>" + juce::String::repeatedString ("<a>", 100000) + "</quoravelGate>", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QuoravelGateAudioProcessor p;
        // Starting away from the defaults makes a loader that resets unnamed parameters show up as
        // a difference.
        setNonDefaults (p);
        p.uiScale = 0.5f;
        auto expected = valuesOf (p);
        for (const auto& [index, value] : c.changes)
            expected[(size_t) index] = value;

        p.loadPresetXml (c.text);

        const auto values = valuesOf (p);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (values[i], expected[i], 1.0e-4f) << "parameter " << i;
        EXPECT_EQ (p.uiScale.load(), 0.5f);
    }
}

TEST_F (Presets, WriteReplacesAnExistingFile)
{
    QuoravelGateAudioProcessor p;
    const auto file = folder.getChildFile ("replace.xml");
    // The old text is 9000 bytes long, so the size check below fails if the new text is only
    // written over its beginning.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old text ", 1000)));

    ASSERT_TRUE (p.writePresetFile (file));
    EXPECT_TRUE (fileText (file).startsWith (declaration));
    EXPECT_LT (file.getSize(), 2000);
    // Exactly one entry means that no temporary file stays beside the preset.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
}

#if ! JUCE_WINDOWS
namespace
{
// Lowers this process's file size limit for one scope. Unlike permission bits it holds for
// root too: a write past the limit is cut short.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the limit drops, because by default it ends the process; with it
    // ignored, the write fails with an error instead. Only the soft limit is lowered, so the
    // destructor can raise it again without special rights.
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &saved);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limited = saved;
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FileSizeLimit()
    {
        // Undone in reverse, so the signal stays ignored until the old limit is back.
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit saved {};
    void (*previousHandler) (int) = nullptr;
};
} // namespace

TEST_F (Presets, FailedWriteLeavesTheOldFileWhole)
{
    const auto oldText = juce::String ("<quoravelGate><PARAM id=\"mode\" value=\"2.0\"/></quoravelGate>");

    // breakIt sets up the obstacle and returns a limit object only if the case needs one,
    // otherwise null. mendIt undoes changes to permissions, so that the folder can be deleted at
    // the end.
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<FileSizeLimit> (const juce::File& presetFolder, const juce::File& file)> breakIt;
        std::function<void (const juce::File& presetFolder, const juce::File& file)> mendIt;
    };

    // 200 bytes is far less than the 22 parameter lines need, so that write can't complete.
    const Case cases[] = {
        { "file size limit cuts the write short",
          [] (const juce::File&, const juce::File&) { return std::make_unique<FileSizeLimit> (200); },
          [] (const juce::File&, const juce::File&) {} },
        { "read-only folder",
          [] (const juce::File& f, const juce::File&) { f.setReadOnly (true); return std::unique_ptr<FileSizeLimit>(); },
          [] (const juce::File& f, const juce::File&) { f.setReadOnly (false); } },
        { "read-only file",
          [] (const juce::File&, const juce::File& file) { file.setReadOnly (true); return std::unique_ptr<FileSizeLimit>(); },
          [] (const juce::File&, const juce::File& file) { file.setReadOnly (false); } },
    };

    // Permission bits hold for root too (as in CI) while this lives.
    const qgtest::ScopedPermissionBits permissionBits;
    ASSERT_TRUE (permissionBits.holds());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // A folder for each case, named after it without spaces and hyphens, lets the count below
        // expect exactly one entry.
        const auto caseFolder = folder.getChildFile (juce::String (c.name).removeCharacters (" -"));
        ASSERT_TRUE (caseFolder.createDirectory());
        const auto file = caseFolder.getChildFile ("kept.xml");
        ASSERT_TRUE (file.replaceWithText (oldText));

        QuoravelGateAudioProcessor p;
        bool written = true;
        {
            // The limit applies to the whole process, so it lives only in this block and is gone
            // before the results are read or reported.
            const auto limit = c.breakIt (caseFolder, file);
            written = p.writePresetFile (file);
        }
        c.mendIt (caseFolder, file);

        EXPECT_FALSE (written);
        // The old text must survive whole: a preset that can't be written may not cost the user
        // the one already there.
        EXPECT_EQ (fileText (file), oldText);
        EXPECT_EQ (caseFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "temporary file left behind";
    }
}
#endif // Windows: tests/windows/PresetWriteOnWindowsTests.cpp

TEST_F (Presets, WriteIntoAMissingOrBlockedFolderFails)
{
    QuoravelGateAudioProcessor p;
    // The missing parent folder isn't created on the way; the write reports failure.
    EXPECT_FALSE (p.writePresetFile (folder.getChildFile ("missing").getChildFile ("a.xml")));

    // A file stands where the folder should be.
    const auto blocker = folder.getChildFile ("User presets");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    EXPECT_FALSE (p.writePresetFile (blocker.getChildFile ("a.xml")));
    // The file that stands in the way must keep its content.
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
}
