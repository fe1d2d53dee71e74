// Counts heap use by replacing the global allocation functions, and lock and system-call
// use by interposing the C library's entry points that JUCE and the standard library call.
#include "AudioThreadProbe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <new>

namespace
{
// Set per thread, so a probe on the audio thread leaves the heap and lock use of other threads
// out. The constant initialiser means the hooks below can read it even before main runs.
thread_local bool counting = false;
// Keeps its values after a probe closes; the next probe opened on the same thread zeroes them.
thread_local qgtest::AudioThreadUse counts;

// Finds the next definition of the name in library search order, so a wrapper reaches the C
// library's function and not itself. The result stays in the caller's static slot, and later calls
// skip the lookup.
template <typename Function>
Function real (Function& slot, const char* name)
{
    if (slot == nullptr)
        slot = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
    return slot;
}

// Counts before calling malloc, so a failed attempt counts too. A size of 0 becomes 1, because
// malloc (0) may return null and that would be taken here for lack of memory.
void* allocate (std::size_t size)
{
    if (counting)
        ++counts.allocations;
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::size_t alignment)
{
    if (counting)
        ++counts.allocations;
    void* p = nullptr;
    // posix_memalign wants a multiple of the pointer size, so with 8-byte pointers an alignment of
    // 4 is raised to 8. Its memory may be given to free, which is why release serves aligned and
    // plain blocks alike.
    if (posix_memalign (&p, alignment < sizeof (void*) ? sizeof (void*) : alignment, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return p;
}

// Deleting a null pointer frees nothing and is not counted.
void release (void* p) noexcept
{
    if (p != nullptr && counting)
        ++counts.deallocations;
    std::free (p);
}

// Called before the real function, so it counts attempts: a trylock that fails still adds one.
void countLock() noexcept
{
    if (counting)
        ++counts.locks;
}

void countSystemCall() noexcept
{
    if (counting)
        ++counts.systemCalls;
}
} // namespace

namespace qgtest
{
// Probes must not be nested on a thread: an inner one zeroes the counts they share, and its
// destructor stops counting for the outer one as well.
AudioThreadProbe::AudioThreadProbe()
{
    counts = {};
    counting = true;
}

AudioThreadProbe::~AudioThreadProbe() { counting = false; }

// Returns a copy and leaves counting on, so take it before doing anything else that allocates or
// locks.
AudioThreadUse AudioThreadProbe::use() const { return counts; }
} // namespace qgtest

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // The function is noexcept, so a bad_alloc that got out would end the program; callers of this
    // form expect null instead.
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, (std::size_t) alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, (std::size_t) alignment); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

extern "C"
{
// Locks.
int pthread_mutex_lock (pthread_mutex_t* m)
{
    static int (*next) (pthread_mutex_t*) = nullptr;
    countLock();
    return real (next, "pthread_mutex_lock") (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    static int (*next) (pthread_mutex_t*) = nullptr;
    countLock();
    return real (next, "pthread_mutex_trylock") (m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l)
{
    static int (*next) (pthread_rwlock_t*) = nullptr;
    countLock();
    return real (next, "pthread_rwlock_rdlock") (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l)
{
    static int (*next) (pthread_rwlock_t*) = nullptr;
    countLock();
    return real (next, "pthread_rwlock_wrlock") (l);
}

int sem_wait (sem_t* s)
{
    static int (*next) (sem_t*) = nullptr;
    countLock();
    return real (next, "sem_wait") (s);
}

// Blocking and I/O system calls.
ssize_t write (int fd, const void* data, size_t size)
{
    static ssize_t (*next) (int, const void*, size_t) = nullptr;
    countSystemCall();
    return real (next, "write") (fd, data, size);
}

ssize_t read (int fd, void* data, size_t size)
{
    static ssize_t (*next) (int, void*, size_t) = nullptr;
    countSystemCall();
    return real (next, "read") (fd, data, size);
}

int open (const char* path, int flags, ...)
{
    static int (*next) (const char*, int, ...) = nullptr;
    countSystemCall();
    // The mode is a variadic argument that callers may leave out. Without O_CREAT it is not read,
    // since va_arg on an argument that was never passed is undefined, and 0 is handed on.
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0)
    {
        va_list args;
        va_start (args, flags);
        mode = (mode_t) va_arg (args, int);
        va_end (args);
    }
    return real (next, "open") (path, flags, mode);
}

int close (int fd)
{
    static int (*next) (int) = nullptr;
    countSystemCall();
    return real (next, "close") (fd);
}

int nanosleep (const struct timespec* duration, struct timespec* remaining)
{
    static int (*next) (const struct timespec*, struct timespec*) = nullptr;
    countSystemCall();
    return real (next, "nanosleep") (duration, remaining);
}

int usleep (useconds_t microseconds)
{
    static int (*next) (useconds_t) = nullptr;
    countSystemCall();
    return real (next, "usleep") (microseconds);
}

int sched_yield()
{
    static int (*next)() = nullptr;
    countSystemCall();
    return real (next, "sched_yield")();
}
}
