#pragma once

// Things that sit in a folder like files but are none: a named pipe, which blocks whoever
// opens it for reading until a writer comes, and links to devices that never end (/dev/zero)
// or are always empty (/dev/null). POSIX only.

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace qgtest
{
enum class SpecialFile
{
    pipe,
    linkToZero,
    linkToNull,
};

inline const char* describe (SpecialFile kind)
{
    switch (kind)
    {
        case SpecialFile::pipe:       return "a named pipe";
        case SpecialFile::linkToZero: return "a link to /dev/zero";
        case SpecialFile::linkToNull: return "a link to /dev/null";
    }
    return "?";
}

constexpr SpecialFile allSpecialFiles[] = { SpecialFile::pipe, SpecialFile::linkToZero, SpecialFile::linkToNull };

// Makes one at the path, in place of whatever file was there. False where it cannot.
inline bool makeSpecialFile (const juce::File& at, SpecialFile kind)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (at, kind);
    return false;
   #else
    at.deleteFile();
    const auto* path = at.getFullPathName().toRawUTF8();

    switch (kind)
    {
        case SpecialFile::pipe:       return ::mkfifo (path, 0644) == 0;
        case SpecialFile::linkToZero: return ::symlink ("/dev/zero", path) == 0;
        case SpecialFile::linkToNull: return ::symlink ("/dev/null", path) == 0;
    }
    return false;
   #endif
}
} // namespace qgtest
