// The per-user folders on Windows: the shell's roaming application-data folder as the base,
// and Windows file attributes that the folder code must look through.
#include "QuoravelGateAudioProcessor.h"
#include "TestEnvironment.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

namespace
{
class UserFoldersOnWindows : public testing::Test
{
protected:
    // ExistenceTestsFollowTheFileAttributes depends on this: it expects that the product folder
    // does not exist yet when it starts.
    void SetUp() override { qgtest::useFreshHome(); }
};

// The roaming folder through the known-folder interface, independent of the call the plug-in makes.
juce::File roamingAppData()
{
    PWSTR path = nullptr;
    juce::File result;
    if (SUCCEEDED (SHGetKnownFolderPath (FOLDERID_RoamingAppData, 0, nullptr, &path)))
        result = juce::File (juce::String (path));
    // The shell's string has to be freed by the caller whether or not the call succeeded, and a
    // null pointer is accepted. By now the path has been copied into result, which stays the empty
    // File on failure.
    CoTaskMemFree (path);
    return result;
}

// Adds to the attributes the file already has instead of replacing them, then reads them back, so
// true means that they really took effect. A file that does not exist gives false.
bool addAttributes (const juce::File& file, DWORD attributes)
{
    const auto path = file.getFullPathName();
    const auto before = GetFileAttributesW (path.toWideCharPointer());
    return before != INVALID_FILE_ATTRIBUTES
           && SetFileAttributesW (path.toWideCharPointer(), before | attributes)
           && (GetFileAttributesW (path.toWideCharPointer()) & attributes) == attributes;
}
} // namespace

TEST_F (UserFoldersOnWindows, ProductFolderIsBelowTheRoamingApplicationData)
{
    const auto roaming = roamingAppData();
    ASSERT_NE (roaming, juce::File());
    EXPECT_EQ (ktw::Legacy::getAppDataFolder(), roaming.getChildFile ("korvelton").getChildFile ("quoravelGate"));
    // juce::File compares paths without regard to case on Windows, so the check above would accept
    // "Korvelton" too. Comparing the full path as text pins the exact spelling.
    EXPECT_EQ (ktw::Legacy::getAppDataFolder().getFullPathName(),
               roaming.getFullPathName() + "\\korvelton\\quoravelGate");
}

TEST_F (UserFoldersOnWindows, FirstConstructionCreatesTheFoldersThere)
{
    // The test creates no folder itself, so what it finds afterwards comes from constructing the
    // processor.
    QuoravelGateAudioProcessor processor;
    const auto product = roamingAppData().getChildFile ("korvelton\\quoravelGate");
    EXPECT_TRUE (product.getChildFile ("User presets").isDirectory());
    EXPECT_TRUE (ktw::Legacy::pathExists (product));
    EXPECT_FALSE (ktw::Legacy::isExistingFile (product));
}

TEST_F (UserFoldersOnWindows, HiddenAndReadOnlyFilesStillCount)
{
    const auto folder = ktw::Legacy::getUserPresetFolder();
    const auto hidden = folder.getChildFile ("Hidden.xml");
    ASSERT_TRUE (hidden.replaceWithText ("<quoravelGate/>"));
    ASSERT_TRUE (folder.getChildFile ("Plain.xml").replaceWithText ("<quoravelGate/>"));
    ASSERT_TRUE (addAttributes (hidden, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    const auto uiDefault = ktw::Legacy::getUiDefaultFile();
    ASSERT_TRUE (uiDefault.replaceWithText ("1"));
    // Read-only is added after the text has been written, since the file could not be written to
    // afterwards.
    ASSERT_TRUE (addAttributes (uiDefault, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE (ktw::Legacy::isExistingFile (uiDefault));

    // The files and their attributes must be in place before this line, because the results are
    // read straight after construction with no further call to load them.
    QuoravelGateAudioProcessor processor;
    EXPECT_EQ (processor.userPresetNames, (std::vector<juce::String> { "Hidden", "Plain" }));
    EXPECT_FLOAT_EQ (processor.uiScale.load(), 1.0f);

    // Windows refuses to delete or overwrite a read-only file, so the attribute is taken off again
    // to let later cleaning up succeed.
    SetFileAttributesW (uiDefault.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_NORMAL);
}

// Goes through the four cases: nothing there yet (both false), a folder (exists, but is not a
// file), a file (both true) and the empty path (does not exist).
TEST_F (UserFoldersOnWindows, ExistenceTestsFollowTheFileAttributes)
{
    const auto product = ktw::Legacy::getAppDataFolder();
    EXPECT_FALSE (ktw::Legacy::pathExists (product));
    EXPECT_FALSE (ktw::Legacy::isExistingFile (product));
    ASSERT_TRUE (product.createDirectory());
    EXPECT_TRUE (ktw::Legacy::pathExists (product));
    EXPECT_FALSE (ktw::Legacy::isExistingFile (product));
    const auto file = product.getChildFile ("x");
    ASSERT_TRUE (file.create());
    EXPECT_TRUE (ktw::Legacy::pathExists (file));
    EXPECT_TRUE (ktw::Legacy::isExistingFile (file));
    EXPECT_FALSE (ktw::Legacy::pathExists (juce::File()));
}
