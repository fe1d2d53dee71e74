// Saving a user preset over a file that Windows will not let go of: the save fails, the old
// file stays whole and no temporary file is left beside it.
#include "QuoravelGateAudioProcessor.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
const char* const oldText = "<quoravelGate><PARAM id=\"mode\" value=\"2.0\"/></quoravelGate>";

bool runningUnderWine()
{
    auto* ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
}

// Wine's ReplaceFileW leaves its own backup file "rf*.tmp" behind when it fails; Windows
// does not, and neither file is the plug-in's.
bool isWineReplaceLeftover (const juce::File& f)
{
    return runningUnderWine() && f.getFileName().matchesWildcard ("rf*.tmp", true);
}

class PresetWriteOnWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = qgtest::useFreshHome().getChildFile ("presets");
        ASSERT_TRUE (folder.createDirectory());
        file = folder.getChildFile ("kept.xml");
        ASSERT_TRUE (file.replaceWithText (oldText));
    }

    void expectOldFileWhole()
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_EQ (bytes.toString(), oldText);
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            if (! isWineReplaceLeftover (f))
                names.add (f.getFileName());
        EXPECT_EQ (names.joinIntoString (", "), "kept.xml") << "temporary file left behind";
    }

    juce::File folder, file;
};
} // namespace

TEST_F (PresetWriteOnWindows, TargetHeldOpenByAnotherProgram)
{
    // Opened the way an editor keeps a document: others may read it, not delete or replace it.
    auto* handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE (handle, INVALID_HANDLE_VALUE);

    QuoravelGateAudioProcessor processor;
    const auto written = processor.writePresetFile (file);
    CloseHandle (handle);

    EXPECT_FALSE (written);
    expectOldFileWhole();
}

TEST_F (PresetWriteOnWindows, ReadOnlyTarget)
{
    ASSERT_TRUE (file.setReadOnly (true));

    QuoravelGateAudioProcessor processor;
    const auto written = processor.writePresetFile (file);
    file.setReadOnly (false);

    EXPECT_FALSE (written);
    expectOldFileWhole();
}
