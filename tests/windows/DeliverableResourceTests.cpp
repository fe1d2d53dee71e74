// The version resource and the application manifest read back from the built DLLs
// through the system's own calls.
#include "DeliverableFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
// Holds a copy of the VST3 DLL's version resource for one test. The pointers that query returns
// lead into block, so they stay usable while the fixture lives and block is not resized.
class VersionResource : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto path = qgtest::vst3Dll().getFullPathName();
        DWORD handle = 0;
        // A size of 0 means that no version information could be found, and the assertion then
        // stops the test before an empty block is read. Windows does not use the handle for
        // anything, but the call takes it.
        const auto size = GetFileVersionInfoSizeW (path.toWideCharPointer(), &handle);
        ASSERT_GT (size, 0u) << "no version resource in " << path;
        block.setSize (size, true);
        ASSERT_TRUE (GetFileVersionInfoW (path.toWideCharPointer(), 0, size, block.getData()));
    }

    // Returns null when the block has no such entry, so a test can check for absence as well as
    // presence. For the string entries length counts characters; for the fixed part and the
    // translation table it counts bytes.
    const void* query (const wchar_t* subBlock, UINT& length)
    {
        void* value = nullptr;
        length = 0;
        return VerQueryValueW (block.getData(), subBlock, &value, &length) ? value : nullptr;
    }

    juce::MemoryBlock block;
};

// Returns the text of the manifest with resource ID 2, the ID Windows uses for a DLL's manifest,
// and counts the manifests under whatever ID. If the file cannot be opened the text is empty and
// the count 0; if just ID 2 is missing, the text is empty but the count still tells what was
// found.
juce::String manifestOf (const juce::File& dll, int& manifestCount)
{
    manifestCount = 0;
    const auto* manifestType = MAKEINTRESOURCEW (24);
    // As a data file the DLL is mapped for its resources alone: its entry point does not run and
    // its imports are not resolved.
    auto* module = LoadLibraryExW (dll.getFullPathName().toWideCharPointer(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr)
        return {};

    // The callback has no captures, since it must convert to a plain function pointer, so the
    // counter's address travels through the LONG_PTR argument. Returning TRUE keeps the
    // enumeration going; FALSE would end it after the first manifest.
    EnumResourceNamesW (module, manifestType,
                        [] (HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) -> BOOL { ++*reinterpret_cast<int*> (count); return TRUE; },
                        reinterpret_cast<LONG_PTR> (&manifestCount));

    juce::String text;
    if (auto* info = FindResourceW (module, MAKEINTRESOURCEW (2), manifestType))
        if (auto* loaded = LoadResource (module, info))
            text = juce::String::fromUTF8 (static_cast<const char*> (LockResource (loaded)), (int) SizeofResource (module, info));

    FreeLibrary (module);
    return text;
}

// The element reached by following the first child of each name, or null.
const juce::XmlElement* descend (const juce::XmlElement* element, std::initializer_list<const char*> names)
{
    // Once a name is not found, element stays null through the remaining names, so a gap at
    // whatever depth ends as one null result for the caller to check.
    for (auto* name : names)
        element = element != nullptr ? element->getChildByName (name) : nullptr;
    return element;
}
} // namespace

TEST_F (VersionResource, FixedPart)
{
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*> (query (L"\\", length));
    ASSERT_NE (fixed, nullptr);
    // The length is checked before a field is read, as a shorter entry would not hold the whole
    // structure.
    ASSERT_GE (length, sizeof (VS_FIXEDFILEINFO));
    EXPECT_EQ (fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ (fixed->dwFileVersionMS, 0x00010002u);   // 1.2
    EXPECT_EQ (fixed->dwFileVersionLS, 0x00010000u);   // .1.0
    // The numeric product version is expected to be zero, although the ProductVersion string in
    // the same resource says 1.2.1. The flags, system and type fields are pinned to zero in the
    // same way.
    EXPECT_EQ (fixed->dwProductVersionMS, 0u);
    EXPECT_EQ (fixed->dwProductVersionLS, 0u);
    EXPECT_EQ (fixed->dwFileFlags, 0u);
    EXPECT_EQ (fixed->dwFileOS, 0u);
    EXPECT_EQ (fixed->dwFileType, 0u);
    EXPECT_EQ (fixed->dwFileSubtype, 0u);
}

TEST_F (VersionResource, OneTranslationUsEnglishWindows1252)
{
    UINT length = 0;
    const auto* translation = static_cast<const WORD*> (query (L"\\VarFileInfo\\Translation", length));
    ASSERT_NE (translation, nullptr);
    // One translation is a pair of 16-bit words, language then code page, so 4 bytes mean exactly
    // one; two translations would give 8. The code page 0x04E4 is 1252 in decimal.
    ASSERT_EQ (length, 4u);
    EXPECT_EQ (translation[0], 0x0409);
    EXPECT_EQ (translation[1], 0x04E4);
}

TEST_F (VersionResource, Strings)
{
    const std::pair<const wchar_t*, const char*> expected[] = {
        { L"CompanyName", "Korvel Tonworks" },
        { L"FileDescription", "quoravelGate" },
        { L"FileVersion", "1.2.1" },
        { L"ProductName", "quoravelGate" },
        { L"ProductVersion", "1.2.1" },
    };

    for (const auto& [name, value] : expected)
    {
        SCOPED_TRACE (juce::String (name));
        UINT length = 0;
        // The middle part of the key is the translation pair written as hexadecimal, 0409 followed
        // by 04E4. If the language or code page changes, this key has to change with it, or the
        // lookups find nothing.
        const auto key = juce::String ("\\StringFileInfo\\040904E4\\") + juce::String (name);
        const auto* text = static_cast<const wchar_t*> (query (key.toWideCharPointer(), length));
        ASSERT_NE (text, nullptr);
        EXPECT_EQ (juce::String (text), value);
    }

    UINT length = 0;
    EXPECT_EQ (query (L"\\StringFileInfo\\040904E4\\OriginalFilename", length), nullptr);
}

TEST (VersionResourceOfClap, IsAbsent)
{
    if (qgtest::clapDll() == juce::File())
        GTEST_SKIP() << "not built";
    DWORD handle = 0;
    EXPECT_EQ (GetFileVersionInfoSizeW (qgtest::clapDll().getFullPathName().toWideCharPointer(), &handle), 0u);
}

class Manifest : public testing::TestWithParam<const char*>
{
protected:
    // Names other than "vst3" lead to the CLAP DLL, so a third deliverable needs a branch here as
    // well as a value in the instantiation below.
    juce::File file() const { return juce::String (GetParam()) == "vst3" ? qgtest::vst3Dll() : qgtest::clapDll(); }
};

TEST_P (Manifest, AsInvokerWithCommonControls6)
{
    if (file() == juce::File())
        GTEST_SKIP() << "not built";

    int count = 0;
    const auto text = manifestOf (file(), count);
    // The count covers all IDs while the text comes from ID 2 alone. Together the checks require a
    // single manifest that sits under that ID; under another ID the count would still be 1, but
    // the text would be empty and fail to parse.
    EXPECT_EQ (count, 1);
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr) << text;
    EXPECT_TRUE (xml->hasTagName ("assembly"));
    EXPECT_EQ (xml->getStringAttribute ("manifestVersion"), "1.0");

    const auto* level = descend (xml.get(), { "trustInfo", "security", "requestedPrivileges", "requestedExecutionLevel" });
    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->getStringAttribute ("level"), "asInvoker");
    EXPECT_EQ (level->getStringAttribute ("uiAccess"), "false");

    // The path goes through dependency because an assembly may also carry an assemblyIdentity of
    // its own directly below the root. Just the first dependency is looked at, so the common
    // controls entry has to come first.
    const auto* identity = descend (xml.get(), { "dependency", "dependentAssembly", "assemblyIdentity" });
    ASSERT_NE (identity, nullptr);
    EXPECT_EQ (identity->getStringAttribute ("type"), "win32");
    EXPECT_EQ (identity->getStringAttribute ("name"), "Microsoft.Windows.Common-Controls");
    EXPECT_EQ (identity->getStringAttribute ("version"), "6.0.0.0");
    EXPECT_EQ (identity->getStringAttribute ("publicKeyToken"), "6595b64144ccf1df");
}

INSTANTIATE_TEST_SUITE_P (Files, Manifest, testing::Values ("vst3", "clap"),
                          [] (const testing::TestParamInfo<const char*>& row) { return std::string (row.param); });
