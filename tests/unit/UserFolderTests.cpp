/*
 * Checks where the plug-in looks for its folders, which UI scale it starts with and which user
 * presets it lists. The tests start from a fresh home folder, put files in place and then
 * construct a processor, because the constructor is what creates the folders, reads .uidefault and
 * fills userPresetNames. Files written before construction therefore count, while later ones show
 * only in a new processor or, for presets, after refreshUserPresetList. A scale that cannot be
 * taken leaves the default of 0.666, so the tests write other numbers to tell a refused file from
 * one that was read.
 */
#include "FileAccess.h"
#include "QuoravelGateAudioProcessor.h"
#include "SpecialFiles.h"
#include "TestEnvironment.h"
#include "UserFolders.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
class UserFolders : public testing::Test
{
protected:
    void SetUp() override { home = qgtest::useFreshHome(); }

    // Kept for tests that need paths outside the product folder, such as a link's target.
    juce::File home;
};

// Creates the parent folder first, since no processor has run yet to do it. The function has to
// return void for ASSERT_TRUE, and a failure leaves only this helper, not the calling test.
void writeUiDefault (const juce::String& text)
{
    auto file = ktw::Legacy::getUiDefaultFile();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text));
}
} // namespace

TEST_F (UserFolders, PathsBelowTheApplicationDataFolder)
{
    const auto product = qgtest::productFolder();
    EXPECT_EQ (ktw::Legacy::getAppDataFolder(), product);
    EXPECT_EQ (ktw::Legacy::getUiDefaultFile(), product.getChildFile (".uidefault"));
    // Comes before getUserPresetFolder is called, so it covers only the two lookups above.
    EXPECT_FALSE (product.exists()) << "finding the folders creates nothing";
    EXPECT_EQ (ktw::Legacy::getUserPresetFolder(), product.getChildFile ("User presets"));
}

TEST_F (UserFolders, XdgConfigHomeIsTheBaseWhenSet)
{
   #if JUCE_LINUX
    const auto config = home.getChildFile ("elsewhere");
    setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (ktw::Legacy::getAppDataFolder(), config.getChildFile ("korvelton/quoravelGate"));
    setenv ("XDG_CONFIG_HOME", "relative/path", 1);
    // A relative value is ignored as if the variable were not set, which leads back to .config in
    // the home folder.
    EXPECT_EQ (ktw::Legacy::getAppDataFolder(), home.getChildFile (".config/korvelton/quoravelGate"));
    // The environment belongs to the whole process and would outlast this test.
    unsetenv ("XDG_CONFIG_HOME");
   #else
    GTEST_SKIP() << "Linux only";
   #endif
}

TEST_F (UserFolders, FirstRunCreatesTheFoldersAndKeepsTheDefaultScale)
{
    QuoravelGateAudioProcessor processor;
    const auto product = qgtest::productFolder();
    EXPECT_TRUE (product.getParentDirectory().isDirectory());
    EXPECT_TRUE (product.isDirectory());
    EXPECT_TRUE (product.getChildFile ("User presets").isDirectory());
    // Construction makes the folders but writes no scale file.
    EXPECT_FALSE (product.getChildFile (".uidefault").exists());
    EXPECT_TRUE (processor.userPresetNames.empty());
    EXPECT_FLOAT_EQ (processor.uiScale.load(), 0.666f);
}

struct UiDefaultCase
{
    const char* text;
    float expected;
};

// A fixture of its own because TEST_P needs TestWithParam. The tests reach the file through
// writeUiDefault, so the home folder is not stored.
class UiDefault : public testing::TestWithParam<UiDefaultCase>
{
protected:
    void SetUp() override { qgtest::useFreshHome(); }
};

TEST_P (UiDefault, ConstructorReadsTheLeadingNumber)
{
    writeUiDefault (GetParam().text);
    QuoravelGateAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.uiScale.load(), GetParam().expected);
}

// The finite check has to hold for the float: -1e300 is a finite double but beyond a float's range
// of about 3.4e38, so the default stays. A tiny number such as 1e-99999999999 goes to 0 instead,
// which is finite and is taken.
INSTANTIATE_TEST_SUITE_P (Texts, UiDefault,
                          testing::Values (UiDefaultCase { "1", 1.0f },
                                           UiDefaultCase { " 0.5", 0.5f },
                                           UiDefaultCase { "0.666", 0.666f },
                                           UiDefaultCase { "0.5\r\n", 0.5f },
                                           UiDefaultCase { "2.5", 2.5f },    // stored without a range check
                                           UiDefaultCase { "-1", -1.0f },
                                           UiDefaultCase { "big", 0.0f },    // no number reads as 0
                                           UiDefaultCase { "", 0.0f },
                                           UiDefaultCase { "0", 0.0f },     // 0 is kept, not replaced
                                           UiDefaultCase { "1e-99999999999", 0.0f },
                                           // NaN and infinite scales are not taken: the default stays.
                                           UiDefaultCase { "nan", 0.666f },
                                           UiDefaultCase { "inf", 0.666f },
                                           UiDefaultCase { "-inf", 0.666f },
                                           UiDefaultCase { "1e99999999999", 0.666f },
                                           UiDefaultCase { "-1e300", 0.666f })); // infinite as a float

TEST_F (UserFolders, UnreadableUiDefaultIsLikeAMissingOne)
{
    writeUiDefault ("1");
    const qgtest::ScopedUnreadableFile unreadable (ktw::Legacy::getUiDefaultFile());
    // Without this the test could mislead: a file that can still be read would give 1, not the
    // default.
    ASSERT_TRUE (unreadable.holds());

    QuoravelGateAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.uiScale.load(), 0.666f);
}

TEST_F (UserFolders, UiDefaultThatIsAFolderIsIgnored)
{
    // Creates the missing parent folders as well, so only the kind of entry is unusual here.
    ASSERT_TRUE (ktw::Legacy::getUiDefaultFile().createDirectory());
    QuoravelGateAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.uiScale.load(), 0.666f);
}

// A pipe would block the constructor until a writer came, /dev/zero would be read until
// memory ran out: only a regular file, or a link to one, of the size a number needs is read.
TEST_F (UserFolders, UiDefaultThatIsNoRegularFileOfItsSizeIsNotRead)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "no pipes or device links in a Windows folder";
   #else
    const auto file = ktw::Legacy::getUiDefaultFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    for (auto kind : qgtest::allSpecialFiles)
    {
        SCOPED_TRACE (qgtest::describe (kind));
        // Each round uses the same path, so makeSpecialFile has to cope with what the round before
        // left there.
        ASSERT_TRUE (qgtest::makeSpecialFile (file, kind));

        // Declared outside the inner block so that the watchdog covers construction alone and the
        // processor is still there for the check.
        std::unique_ptr<QuoravelGateAudioProcessor> processor;
        {
            const qgtest::Watchdog watchdog (std::string ("constructing the processor with .uidefault ") + qgtest::describe (kind));
            processor = std::make_unique<QuoravelGateAudioProcessor>();
        }
        EXPECT_FLOAT_EQ (processor->uiScale.load(), 0.666f);
    }

    // Far more than a scale needs: not a file the plug-in wrote.
    file.deleteFile();
    // These 101 bytes begin with a valid 1, so the default below shows that the size was the
    // reason for refusing them.
    writeUiDefault ("1" + juce::String::repeatedString (" ", 100));
    EXPECT_FLOAT_EQ (QuoravelGateAudioProcessor().uiScale.load(), 0.666f);

    // A link to a regular file is read like the file.
    const auto target = home.getChildFile ("scale.txt");
    ASSERT_TRUE (target.replaceWithText ("0.5"));
    file.deleteFile();
    // Called on the target, with the link's place as argument. The false forbids overwriting,
    // hence the deletion just before.
    ASSERT_TRUE (target.createSymbolicLink (file, false));
    EXPECT_FLOAT_EQ (QuoravelGateAudioProcessor().uiScale.load(), 0.5f);
   #endif
}

TEST_F (UserFolders, UiDefaultIsReadOncePerConstruction)
{
    writeUiDefault ("1");
    QuoravelGateAudioProcessor first;
    writeUiDefault ("0.5");
    EXPECT_FLOAT_EQ (first.uiScale.load(), 1.0f);
    QuoravelGateAudioProcessor second;
    EXPECT_FLOAT_EQ (second.uiScale.load(), 0.5f);
}

TEST_F (UserFolders, PresetListFilterAndOrder)
{
    // The files below are written with no createDirectory, so the test relies on the folder being
    // there after this call.
    const auto folder = ktw::Legacy::getUserPresetFolder();
    for (auto name : { "b.xml", "A.XML", "a b.xml", "c.txt", "My.Preset.xml", ".xml", "_x.xml", "9.xml", ".hidden.xml" })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<quoravelGate/>"));
    ASSERT_TRUE (folder.getChildFile ("d.xml").createDirectory());
    // create() also makes the folder sub. The listing does not go into subfolders, so deep is not
    // expected.
    ASSERT_TRUE (folder.getChildFile ("sub").getChildFile ("deep.xml").create());

    QuoravelGateAudioProcessor processor;
    // The order is that of whole file names in upper case. "A B.XML" precedes "A.XML" because a
    // blank sorts before a point, though the bare name A would come first. The underscore (0x5f)
    // follows the capitals; against small letters it would lead.
    const std::vector<juce::String> expected { ".hidden", ".xml", "9", "a b", "A", "b", "My.Preset", "_x" };
    EXPECT_EQ (processor.userPresetNames, expected);
}

TEST_F (UserFolders, PresetOrderIsTheSameInEveryLocale)
{
    const auto folder = ktw::Legacy::getUserPresetFolder();
    // Upper-cased, é and É are both É, which comes after E; ψ becomes Ψ, which comes before Ω.
    for (auto name : { "\xc3\x89" "b.xml", "\xc3\xa9" "a.xml", "ea.xml", "\xce\xa9.xml", "\xcf\x88.xml" })
        ASSERT_TRUE (folder.getChildFile (juce::String::fromUTF8 (name)).replaceWithText ("<quoravelGate/>"));

    // Plain code points would give another order: É (U+00C9) before é (U+00E9), and Ω (U+03A9)
    // before ψ (U+03C8). The C library's upper-casing may leave such letters alone in the C
    // locale, so a sort built on it could change between the rounds.
    std::vector<juce::String> expected;
    for (auto name : { "ea", "\xc3\xa9" "a", "\xc3\x89" "b", "\xcf\x88", "\xce\xa9" })
        expected.push_back (juce::String::fromUTF8 (name));

    // A null locale only asks for the current one. The answer is copied because later setlocale
    // calls may overwrite it.
    const std::string previous = std::setlocale (LC_ALL, nullptr);

    for (auto locale : { "C", "C.UTF-8" })
    {
        // A failed call leaves the locale as it was, so the round is skipped rather than run under
        // the wrong name.
        if (std::setlocale (LC_ALL, locale) == nullptr)
        {
            std::cout << "locale " << locale << " not available here\n";
            continue;
        }

        SCOPED_TRACE (locale);
        // Constructed inside the loop so that the list is sorted under this round's locale.
        QuoravelGateAudioProcessor processor;
        EXPECT_EQ (processor.userPresetNames, expected);
    }

    // The locale is process-wide. Only EXPECT checks stand between the change and this line, so a
    // failed one cannot skip the restore.
    std::setlocale (LC_ALL, previous.c_str());
}

TEST_F (UserFolders, LinkToNothingIsNotAPreset)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "symbolic links need privileges on Windows";
   #else
    const auto folder = ktw::Legacy::getUserPresetFolder();
    // A real preset beside the link shows that the folder was listed at all.
    ASSERT_TRUE (folder.getChildFile ("kept.xml").replaceWithText ("<quoravelGate/>"));
    ASSERT_TRUE (folder.getChildFile ("missing-target").createSymbolicLink (folder.getChildFile ("x.xml"), false));

    QuoravelGateAudioProcessor processor;
    EXPECT_EQ (processor.userPresetNames, std::vector<juce::String> { "kept" });
   #endif
}

// Choosing one of those would block or never finish: only regular files and links to them
// are listed.
TEST_F (UserFolders, PipesAndDeviceLinksAreNotPresets)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "no pipes or device links in a Windows folder";
   #else
    const auto folder = ktw::Legacy::getUserPresetFolder();
    ASSERT_TRUE (folder.getChildFile ("kept.xml").replaceWithText ("<quoravelGate/>"));
    ASSERT_TRUE (folder.getChildFile ("kept.xml").createSymbolicLink (folder.getChildFile ("linked.xml"), false));
    // The names are the enum's numbers with the right ending, so only the kind of file can keep
    // them out.
    for (auto kind : qgtest::allSpecialFiles)
        ASSERT_TRUE (qgtest::makeSpecialFile (folder.getChildFile (juce::String ((int) kind) + ".xml"), kind));

    std::unique_ptr<QuoravelGateAudioProcessor> processor;
    {
        const qgtest::Watchdog watchdog ("listing user presets beside pipes and device links");
        processor = std::make_unique<QuoravelGateAudioProcessor>();
    }
    // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ (processor->userPresetNames, (std::vector<juce::String> { "kept", "linked" }));
   #endif
}

TEST_F (UserFolders, RefreshSeesFilesAddedSinceConstruction)
{
    QuoravelGateAudioProcessor processor;
    EXPECT_TRUE (processor.userPresetNames.empty());
    // The content is not XML: listing goes by name and kind of file, not by what is inside.
    ASSERT_TRUE (ktw::Legacy::getUserPresetFolder().getChildFile ("Later.xml").replaceWithText ("x"));
    // The list is a snapshot, so the new file stays unseen until the refresh.
    EXPECT_TRUE (processor.userPresetNames.empty());
    processor.refreshUserPresetList();
    EXPECT_EQ (processor.userPresetNames, std::vector<juce::String> { "Later" });
}

TEST_F (UserFolders, AFileNamedUserPresetsIsLeftAlone)
{
    const auto product = qgtest::productFolder();
    ASSERT_TRUE (product.createDirectory());
    // The file takes the exact name the constructor wants for its preset folder. It must neither
    // be replaced nor stop the construction.
    const auto blocker = product.getChildFile ("User presets");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));

    QuoravelGateAudioProcessor processor;
    EXPECT_TRUE (blocker.existsAsFile());
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
    EXPECT_TRUE (processor.userPresetNames.empty());
}

TEST_F (UserFolders, UncreatableFolderGivesAnEmptyList)
{
    // A file where the vendor folder should be: nothing below it can be created.
    const auto vendor = qgtest::productFolder().getParentDirectory();
    ASSERT_TRUE (vendor.getParentDirectory().createDirectory());
    ASSERT_TRUE (vendor.replaceWithText ("in the way"));

    QuoravelGateAudioProcessor processor;
    EXPECT_TRUE (processor.userPresetNames.empty());
    EXPECT_FLOAT_EQ (processor.uiScale.load(), 0.666f);
    // The constructor has not cleared the file away to make room for its folder.
    EXPECT_TRUE (vendor.existsAsFile());
}
