// The deliverables as the Windows loader sees them: 64-bit DLLs exporting exactly the
// plug-in formats' entry points and needing no DLL that does not come with Windows.
#include "DeliverableFiles.h"
#include "PortableExecutable.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
// file is a function, not a stored path, so the path is worked out whenever a test asks for it. It
// may return the empty File, which stands for a deliverable this build does not have.
struct DeliverableCase
{
    const char* name;
    juce::File (*file)();
    std::vector<const char*> exports;
};

class Deliverable : public testing::TestWithParam<DeliverableCase>
{
protected:
    // Two situations are kept apart: an empty path skips the test, while a path that is set but
    // has no file behind it fails. Either way googletest does not run the test body after SetUp,
    // so the bodies can open the file without checking again.
    void SetUp() override
    {
        if (GetParam().file() == juce::File())
            GTEST_SKIP() << "not built";
        ASSERT_TRUE (GetParam().file().existsAsFile()) << GetParam().file().getFullPathName();
    }
};

std::string caseName (const testing::TestParamInfo<DeliverableCase>& info) { return info.param.name; }

// googletest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo (const DeliverableCase& c, std::ostream* os) { *os << c.name; }
} // namespace

TEST_P (Deliverable, IsA64BitDll)
{
    const qgtest::PortableExecutable pe (GetParam().file());
    ASSERT_TRUE (pe.isValid());
    EXPECT_EQ (pe.machine(), IMAGE_FILE_MACHINE_AMD64);
    EXPECT_TRUE (pe.isDll());
}

TEST_P (Deliverable, ExportsExactlyItsEntryPoints)
{
    const qgtest::PortableExecutable pe (GetParam().file());
    ASSERT_TRUE (pe.isValid());
    juce::StringArray expected;
    for (auto* name : GetParam().exports)
        expected.add (name);
    // Both lists are sorted by the same case-sensitive rule, so the order of the export table does
    // not matter. For "vst3" both sides should read "ExitDll GetPluginFactory InitDll"; an extra
    // export fails just as a missing one does, and the joined text shows the difference at once.
    auto actual = pe.exportedNames();
    actual.sort (false);
    expected.sort (false);
    EXPECT_EQ (actual.joinIntoString (" "), expected.joinIntoString (" "));
}

TEST_P (Deliverable, NeedsNoCompilerRuntimeDll)
{
    const qgtest::PortableExecutable pe (GetParam().file());
    ASSERT_TRUE (pe.isValid());
    // With an empty import list the loop below would check nothing and pass, so the list must
    // first be shown to hold something.
    EXPECT_FALSE (pe.importedModules().isEmpty());
    for (const auto& module : pe.importedModules())
    {
        SCOPED_TRACE (module);
        EXPECT_FALSE (module.startsWithIgnoreCase ("libstdc++"));
        EXPECT_FALSE (module.startsWithIgnoreCase ("libgcc"));
        EXPECT_FALSE (module.startsWithIgnoreCase ("libwinpthread"));
        EXPECT_FALSE (module.startsWithIgnoreCase ("zlib") || module.startsWithIgnoreCase ("libz"));
        EXPECT_FALSE (module.startsWithIgnoreCase ("libpng") || module.startsWithIgnoreCase ("libjpeg"));
    }
}

INSTANTIATE_TEST_SUITE_P (Files, Deliverable,
                          testing::Values (DeliverableCase { "vst3", qgtest::vst3Dll, { "GetPluginFactory", "InitDll", "ExitDll" } },
                                           DeliverableCase { "clap", qgtest::clapDll, { "clap_entry" } }),
                          caseName);

TEST (Vst3Module, InitDllAndExitDllReturnTrue)
{
    auto* module = LoadLibraryW (qgtest::vst3Dll().getFullPathName().toWideCharPointer());
    ASSERT_NE (module, nullptr) << GetLastError();

    // Through the generic function pointer type, which any function pointer converts to.
    using ModuleFunction = bool (*)();
    const auto find = [module] (const char* name)
    { return reinterpret_cast<ModuleFunction> (reinterpret_cast<void (*)()> (GetProcAddress (module, name))); };
    auto init = find ("InitDll");
    auto exit = find ("ExitDll");
    // GetProcAddress gives null for a name that is not exported, so both pointers are checked
    // before either is called.
    ASSERT_NE (init, nullptr);
    ASSERT_NE (exit, nullptr);
    // InitDll has to run before ExitDll, the order in which a VST3 host calls them.
    EXPECT_TRUE (init());
    EXPECT_TRUE (exit());
    // Left loaded: the framework's GUI support may still be winding down on this thread.
}
