// Reads the factory of the built bundle directly, as a host does before it creates anything.
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>
#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
using GetFactoryFunction = Steinberg::IPluginFactory* (*)();

// The binary inside the bundle, which the system loader needs; the bundle itself is a folder.
juce::File moduleFile()
{
   #if JUCE_WINDOWS
    return qgtest::vst3Bundle().getChildFile ("Contents/x86_64-win/quoravelGate.vst3");
   #else
    return qgtest::vst3Bundle().getChildFile ("Contents/x86_64-linux/quoravelGate.so");
   #endif
}

// Why the last module load failed, as far as the system says.
juce::String loadError()
{
   #if JUCE_WINDOWS
    return "LoadLibrary error " + juce::String ((int) GetLastError());
   #else
    // dlerror clears the error it returns, so it is called once and its result kept; null means no
    // error is pending.
    const auto* text = dlerror();
    return text != nullptr ? juce::String (text) : juce::String();
   #endif
}

// Loads the module, runs its entry function and fetches the factory, in that order. A module that
// fails to load or has no GetPluginFactory leaves factory null, so each test asserts it before any
// use.
struct LoadedFactory
{
    LoadedFactory()
    {
       #if JUCE_WINDOWS
        auto* module = LoadLibraryW (moduleFile().getFullPathName().toWideCharPointer());
        handle = module;
        if (module == nullptr)
            return;

        using InitDllFunction = bool (*)();
        // The init export is optional, but where it exists it has to run before the factory is
        // requested.
        if (auto init = reinterpret_cast<InitDllFunction> (GetProcAddress (module, "InitDll")))
            init();

        if (auto get = reinterpret_cast<GetFactoryFunction> (GetProcAddress (module, "GetPluginFactory")))
            factory = get();
       #else
        // RTLD_NOW resolves the symbols at load, so an unresolved function fails here, where
        // dlerror can name it, and not in the middle of a test. RTLD_LOCAL keeps the module's
        // symbols from serving later loads.
        handle = dlopen (moduleFile().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;

        using ModuleEntryFunction = bool (*) (void*);
        // The VST3 entry function on Linux takes the handle from dlopen as its argument, so it can
        // only run after the load.
        if (auto entry = reinterpret_cast<ModuleEntryFunction> (dlsym (handle, "ModuleEntry")))
            entry (handle);

        if (auto get = reinterpret_cast<GetFactoryFunction> (dlsym (handle, "GetPluginFactory")))
            factory = get();
       #endif
    }

    ~LoadedFactory()
    {
        // GetPluginFactory hands over a reference that the caller owns; it is given back once
        // here.
        if (factory != nullptr)
            factory->release();
        // The module stays loaded: the framework keeps it resident anyway.
    }

    void* handle = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
};

// The 16 bytes of a class id as the factory stores them on this platform. The word 0xABCDEF01
// becomes AB CD EF 01, but 01 EF CD AB on Windows, where a second word of 0x9182FAEB becomes 82 91
// EB FA.
std::array<std::uint8_t, 16> uidBytes (std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // The SDK's inline-UID byte order: the words big-endian, except on Windows, where
    // the identifiers are COM GUIDs (first word and the halves of the second little-endian).
    const Steinberg::TUID tuid = INLINE_UID (a, b, c, d);
    std::array<std::uint8_t, 16> bytes {};
    std::memcpy (bytes.data(), tuid, bytes.size());
    return bytes;
}

bool sameUid (const Steinberg::TUID cid, const std::array<std::uint8_t, 16>& expected)
{
    // The length is written out because an array parameter is a pointer here, and sizeof (cid)
    // would give the pointer's size.
    return std::memcmp (cid, expected.data(), 16) == 0;
}
} // namespace

TEST (Vst3Factory, FactoryInfo)
{
    LoadedFactory loaded;
    // Fatal, since the factory is dereferenced below; the system's load error goes into the
    // message.
    ASSERT_NE (loaded.factory, nullptr) << loadError();

    Steinberg::PFactoryInfo info {};
    ASSERT_EQ (loaded.factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Korvel Tonworks");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, 16);
}

TEST (Vst3Factory, ClassesIdentifiersAndCategories)
{
    LoadedFactory loaded;
    ASSERT_NE (loaded.factory, nullptr);
    // Fatal as well: the loop below reads classes 0 and 1 by index.
    ASSERT_EQ (loaded.factory->countClasses(), 2);

    struct Expected
    {
        const char* category;
        std::array<std::uint8_t, 16> cid;
    };
    // Row i is compared with class i, so the order in which the factory lists its classes is
    // tested too. The two ids differ only in their second word.
    const Expected expected[] = {
        { "Audio Module Class", uidBytes (0xABCDEF01, 0x9182FAEB, 0x4B545750, 0x45616D6A) },
        { "Component Controller Class", uidBytes (0xABCDEF01, 0x1234ABCD, 0x4B545750, 0x45616D6A) },
    };

    // Each successful queryInterface adds a reference, which is released at the end of the test,
    // apart from the one LoadedFactory holds.
    Steinberg::IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (loaded.factory->queryInterface (Steinberg::IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)),
               Steinberg::kResultOk);
    Steinberg::IPluginFactory3* factory3 = nullptr;
    ASSERT_EQ (loaded.factory->queryInterface (Steinberg::IPluginFactory3::iid, reinterpret_cast<void**> (&factory3)),
               Steinberg::kResultOk);

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        // The same class is read through three generations of the interface, and its id has to
        // agree in each.
        Steinberg::PClassInfo info {};
        ASSERT_EQ (loaded.factory->getClassInfo (i, &info), Steinberg::kResultOk);
        EXPECT_STREQ (info.name, "quoravelGate");
        EXPECT_STREQ (info.category, expected[i].category);
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
        EXPECT_TRUE (sameUid (info.cid, expected[i].cid));

        Steinberg::PClassInfo2 info2 {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &info2), Steinberg::kResultOk);
        EXPECT_TRUE (sameUid (info2.cid, expected[i].cid));
        EXPECT_STREQ (info2.name, "quoravelGate");
        EXPECT_STREQ (info2.category, expected[i].category);
        EXPECT_STREQ (info2.subCategories, "Fx|Fx Tools");
        EXPECT_STREQ (info2.vendor, "Korvel Tonworks");
        EXPECT_STREQ (info2.version, "1.2.1");
        EXPECT_STREQ (info2.sdkVersion, "VST 3.7.12");
        EXPECT_EQ (info2.classFlags, 0u);

        Steinberg::PClassInfoW infoW {};
        ASSERT_EQ (factory3->getClassInfoUnicode (i, &infoW), Steinberg::kResultOk);
        EXPECT_TRUE (sameUid (infoW.cid, expected[i].cid));
        // The name is UTF-16 in this structure, so it is converted to a juce::String for
        // comparison. The subcategories stay 8-bit text even here, which is why they are compared
        // as a C string.
        EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (infoW.name))),
                   "quoravelGate");
        EXPECT_STREQ (infoW.subCategories, "Fx|Fx Tools");
        EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (infoW.sdkVersion))),
                   "VST 3.7.12");
    }

    factory2->release();
    factory3->release();
}
