#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qgtest
{
// While it lives, the calling thread obeys file permission bits as a user without
// privileges does, also when the tests run as root (as in CI): root's capabilities to
// override them leave the thread's effective set and come back afterwards. Elsewhere it
// does nothing.
class ScopedPermissionBits
{
public:
    ScopedPermissionBits();
    ~ScopedPermissionBits();

    // False when running as root and the capabilities could not be dropped.
    bool holds() const { return held; }

private:
    bool held = true, dropped = false;
    JUCE_DECLARE_NON_COPYABLE (ScopedPermissionBits)
};

// Makes a file impossible for this thread to open for reading while it lives: on Windows
// a handle that shares nothing is held open; elsewhere the file loses its permission bits,
// which ScopedPermissionBits makes hold for root too.
class ScopedUnreadableFile
{
public:
    explicit ScopedUnreadableFile (const juce::File& file);
    ~ScopedUnreadableFile();

    bool holds() const;

private:
    struct Pimpl;
    std::unique_ptr<Pimpl> pimpl;
    JUCE_DECLARE_NON_COPYABLE (ScopedUnreadableFile)
};
} // namespace qgtest
