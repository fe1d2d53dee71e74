#include "TestEnvironment.h"

#include <cstdlib>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>

 #include <iostream>
#endif

namespace qgtest
{
#if JUCE_WINDOWS
namespace
{
// The plug-in asks the shell for the roaming application-data folder, which no
// environment variable redirects, so the tests work in the real one. They take the vendor
// folder only when it did not exist before them (a marker beside it records that, even
// across a crash) or when QG_DISPOSABLE_APPDATA=1 says the whole profile is a throwaway one
// (a fresh Wine prefix), empty it before each test and remove it when the program ends.
juce::File shellAppDataFolder()
{
    WCHAR buffer[MAX_PATH + 256] = {};
    if (! SHGetSpecialFolderPathW (nullptr, buffer, CSIDL_APPDATA, FALSE))
        return {};
    return juce::File (juce::String (buffer));
}

juce::File vendorFolder()  { return shellAppDataFolder().getChildFile ("korvelton"); }
juce::File ownerMarker()   { return shellAppDataFolder().getChildFile ("korvelton.owned-by-quoravelGate-tests"); }

void removeVendorFolder()
{
    const auto vendor = vendorFolder();
    if (vendor.isDirectory())
        vendor.deleteRecursively();
    else
        vendor.deleteFile();
}

void releaseVendorFolder()
{
    removeVendorFolder();
    ownerMarker().deleteFile();
}

void claimVendorFolder()
{
    static bool claimed = false;
    if (claimed)
        return;

    const auto disposable = juce::SystemStats::getEnvironmentVariable ("QG_DISPOSABLE_APPDATA", {}) == "1";

    if (shellAppDataFolder() == juce::File()
        || (vendorFolder().exists() && ! ownerMarker().existsAsFile() && ! disposable))
    {
        std::cerr << "The tests need " << vendorFolder().getFullPathName()
                  << " for themselves, but it holds a user's files (or there is no application-data "
                     "folder). Run them in a fresh Wine prefix or as a user without quoravelGate data.\n";
        std::exit (2);
    }

    shellAppDataFolder().createDirectory();
    ownerMarker().create();
    claimed = true;
    std::atexit (releaseVendorFolder);
}
} // namespace
#endif

juce::File useFreshHome()
{
    // Unique per process: test programs run side by side and a free name is not yet taken.
    static const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("qg-test-home-" + juce::Uuid().toDashedString());
    static int counter = 0;

    // The homes go when the program ends.
    static const bool cleanupRegistered = [] { return std::atexit ([] { root.deleteRecursively(); }) == 0; }();
    juce::ignoreUnused (cleanupRegistered);

    const auto home = root.getChildFile (juce::String (++counter));
    home.createDirectory();

   #if JUCE_WINDOWS
    claimVendorFolder();
    removeVendorFolder();
   #else
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
   #endif
    return home;
}

juce::File productFolder()
{
   #if JUCE_WINDOWS
    return juce::File (juce::SystemStats::getEnvironmentVariable ("APPDATA", {})).getChildFile ("korvelton").getChildFile ("quoravelGate");
   #else
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).getChildFile (".config/korvelton/quoravelGate");
   #endif
}
} // namespace qgtest
