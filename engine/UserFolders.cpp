#include "UserFolders.h"
#include "NumberText.h"
#include "PluginStateDocument.h"

#include <cerrno>
#include <cmath>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
#else
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace ktw::Legacy
{
namespace
{
// ".uidefault" holds one number of a dozen characters at most; this leaves room for blanks
// and a line end added by hand.
constexpr size_t maxUiDefaultBytes = 64;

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

bool isRegularFile (const juce::File& path)
{
   #if JUCE_WINDOWS
    return isExistingFile (path) && (getAttributes (path) & FILE_ATTRIBUTE_DEVICE) == 0;
   #else
    struct stat info {};
    return path.getFullPathName().isNotEmpty() && ::stat (path.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
   #endif
}

namespace
{
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& path, size_t maxBytes)
{
    if (! isRegularFile (path))
        return {};

   #if JUCE_WINDOWS
    juce::FileInputStream in (path);

    if (! in.openedOk() || in.getTotalLength() > static_cast<juce::int64> (maxBytes))
        return {};

    // What the file held when it was measured; a file that grows meanwhile is read no further.
    juce::MemoryBlock block;
    in.readIntoMemoryBlock (block, static_cast<ssize_t> (in.getTotalLength()));
    return block;
   #else
    // The path may have been swapped for a pipe since the check: opening without waiting
    // and asking the open file again leaves no gap.
    const auto fd = ::open (path.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
        return {};

    std::optional<juce::MemoryBlock> result;
    struct stat info {};

    if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && static_cast<juce::uint64> (info.st_size) <= maxBytes)
    {
        // What the file held when it was measured; a file that grows meanwhile is read no
        // further.
        juce::MemoryBlock block (static_cast<size_t> (info.st_size));
        size_t size = 0;
        bool failed = false;

        while (size < block.getSize())
        {
            const auto got = ::read (fd, static_cast<char*> (block.getData()) + size, block.getSize() - size);

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
            {
                failed = got < 0;
                break;
            }

            size += static_cast<size_t> (got);
        }

        if (! failed)
        {
            block.setSize (size);
            result = std::move (block);
        }
    }

    ::close (fd);
    return result;
   #endif
}
} // namespace

std::optional<juce::String> readRegularFileText (const juce::File& path, size_t maxBytes)
{
    const auto bytes = readRegularFile (path, maxBytes);

    if (! bytes)
        return {};

    // Decoded as the framework's file reading does it (byte-order marks understood).
    return juce::String::createStringFromData (bytes->getData(), static_cast<int> (bytes->getSize()));
}

juce::String readPresetFile (const juce::File& file)
{
    return readRegularFileText (file, PluginStateDocument::maxDocumentBytes).value_or (juce::String());
}

juce::File childNamed (const juce::File& folder, const juce::String& name)
{
    return juce::File::createFileWithoutCheckingPath (folder.getFullPathName() + juce::File::getSeparatorString() + name);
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
    // A file that cannot be read, or is no regular file of the size the number needs, is
    // treated like a missing one, not like an empty one.
    const auto text = readRegularFileText (getUiDefaultFile(), maxUiDefaultBytes);

    if (! text)
        return {};

    const auto scale = NumberText::narrowToFloat (NumberText::read (*text));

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
