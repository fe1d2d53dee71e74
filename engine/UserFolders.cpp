#include "UserFolders.h"
#include "NumberText.h"

#include <cmath>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
#endif

namespace ktw::Legacy
{
namespace
{
// The user's roaming application-data folder, or the empty path when the system has none.
juce::File getApplicationDataBase()
{
   #if JUCE_WINDOWS
    WCHAR buffer[MAX_PATH + 256] = {};

    if (SHGetSpecialFolderPathW (nullptr, buffer, CSIDL_APPDATA, FALSE))
        return juce::File (juce::String (buffer));

    return {};
   #else
    // $XDG_CONFIG_HOME when it names an absolute path, else ~/.config
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
   #endif
}

#if JUCE_WINDOWS
DWORD getAttributes (const juce::File& path)
{
    return GetFileAttributesW (path.getFullPathName().toWideCharPointer());
}
#endif
} // namespace

bool pathExists (const juce::File& path)
{
   #if JUCE_WINDOWS
    return path.getFullPathName().isNotEmpty() && getAttributes (path) != INVALID_FILE_ATTRIBUTES;
   #else
    return path.exists();
   #endif
}

bool isExistingFile (const juce::File& path)
{
   #if JUCE_WINDOWS
    const auto attributes = getAttributes (path);
    return path.getFullPathName().isNotEmpty() && attributes != INVALID_FILE_ATTRIBUTES
           && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
   #else
    return path.existsAsFile();
   #endif
}

juce::File getAppDataFolder()
{
    // An empty base still gets the children appended (the framework's child rule).
    return getApplicationDataBase().getChildFile ("korvelton").getChildFile ("quoravelGate");
}

juce::File getUiDefaultFile()
{
    return getAppDataFolder().getChildFile (".uidefault");
}

std::optional<float> readUiDefault()
{
    const auto file = getUiDefaultFile();

    if (! isExistingFile (file))
        return {};

    // A file that cannot be opened is treated like a missing one, not like an empty one.
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    const auto scale = NumberText::narrowToFloat (NumberText::read (in.readEntireStreamAsString()));

    if (! std::isfinite (scale))
        return {};

    return scale;
}

juce::File getUserPresetFolder()
{
    const auto folder = getAppDataFolder().getChildFile ("User presets");

    if (! pathExists (folder))
        (void) folder.createDirectory();

    return folder;
}
} // namespace ktw::Legacy
