/*
 * Makes permission failures reproducible in tests, even for root. On Linux, ScopedPermissionBits
 * clears two capabilities from the calling thread's effective set and raises them again on
 * destruction. ScopedUnreadableFile hides its platform work in Pimpl, and its holds() tells a test
 * whether the block is really in force.
 */
#include "FileAccess.h"

#if JUCE_WINDOWS
 #include <windows.h>
#elif JUCE_LINUX
 #include <linux/capability.h>
 #include <sys/stat.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

namespace qgtest
{
#if JUCE_LINUX
namespace
{
// The capabilities with which root reads and writes files whatever their permission bits.
constexpr juce::uint32 permissionOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Capabilities
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 }; // 0: the calling thread
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};

    bool read() { return syscall (SYS_capget, &header, data) == 0; }
    bool write() { return syscall (SYS_capset, &header, data) == 0; }
};

bool setPermissionOverrides (bool on)
{
    Capabilities caps;

    if (! caps.read())
        return false;

    // Both capability numbers are below 32, so their bits lie in data[0]. Dropping leaves the
    // permitted set alone, which is what lets the later call raise them again; a capability that
    // is not permitted stays off.
    if (on)
        caps.data[0].effective |= (caps.data[0].permitted & permissionOverrides);
    else
        caps.data[0].effective &= ~permissionOverrides;

    return caps.write();
}
} // namespace

ScopedPermissionBits::ScopedPermissionBits()
{
    // Other users keep the defaults: held is true because the bits bind them already, and dropped
    // is false, so the destructor changes nothing.
    if (geteuid() != 0)
        return;

    dropped = setPermissionOverrides (false);
    held = dropped;
}

ScopedPermissionBits::~ScopedPermissionBits()
{
    if (dropped)
        setPermissionOverrides (true);
}
#else
ScopedPermissionBits::ScopedPermissionBits() = default;
ScopedPermissionBits::~ScopedPermissionBits() = default;
#endif

#if JUCE_WINDOWS
struct ScopedUnreadableFile::Pimpl
{
    explicit Pimpl (const juce::File& f)
        : handle (CreateFileW (f.getFullPathName().toWideCharPointer(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }

    ~Pimpl()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
    }

    bool holds() const { return handle != INVALID_HANDLE_VALUE; }

    HANDLE handle;
};
#else
struct ScopedUnreadableFile::Pimpl
{
    explicit Pimpl (const juce::File& f) : file (f)
    {
        struct stat info {};
        changed = stat (file.getFullPathName().toRawUTF8(), &info) == 0
                  && chmod (file.getFullPathName().toRawUTF8(), 0) == 0;
        // 07777 keeps the set-id and sticky bits along with the read, write and execute bits, so
        // the destructor restores them too.
        mode = info.st_mode & 07777;
    }

    ~Pimpl()
    {
        if (changed)
            chmod (file.getFullPathName().toRawUTF8(), mode);
    }

    bool holds() const { return changed && permissionBits.holds(); }

    juce::File file;
    mode_t mode = 0;
    bool changed = false;
    // Being a member, this is built before the constructor body runs and destroyed after the
    // destructor body, so both chmod calls happen with the overrides dropped. The file's owner
    // needs no override for chmod.
    ScopedPermissionBits permissionBits;
};
#endif

ScopedUnreadableFile::ScopedUnreadableFile (const juce::File& file) : pimpl (std::make_unique<Pimpl> (file)) {}
ScopedUnreadableFile::~ScopedUnreadableFile() = default;

bool ScopedUnreadableFile::holds() const
{
    return pimpl->holds();
}
} // namespace qgtest
