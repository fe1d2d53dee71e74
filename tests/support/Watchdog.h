#pragma once

// Guards a call that could hang or read without end: when the call has not returned in time,
// or the process has grown by more memory than allowed meanwhile, the watchdog says what
// it was watching and ends the process with a failure. The run fails instead of stalling,
// and a runaway read cannot take the machine's memory. Plain C++, for the hosts that link
// no framework code too.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#if defined(__linux__)
 #include <unistd.h>
#endif

namespace qgtest
{
class Watchdog
{
public:
    explicit Watchdog (std::string what, std::chrono::milliseconds limit = std::chrono::seconds (20),
                       long long maxGrowthBytes = 512ll << 20)
        : watched (std::move (what)), startResident (residentBytes())
    {
        thread = std::thread ([this, limit, maxGrowthBytes]
        {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            std::unique_lock<std::mutex> lock (mutex);

            while (! done)
            {
                if (std::chrono::steady_clock::now() >= deadline)
                    fail ("did not return within " + std::to_string (limit.count()) + " ms");

                if (startResident >= 0 && residentBytes() - startResident > maxGrowthBytes)
                    fail ("took more than " + std::to_string (maxGrowthBytes >> 20) + " MiB of memory");

                woken.wait_for (lock, std::chrono::milliseconds (5));
            }
        });
    }

    // The watched call has returned.
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        woken.notify_all();
        thread.join();
    }

private:
    [[noreturn]] void fail (const std::string& why) const
    {
        std::fprintf (stderr, "\nWATCHDOG: %s %s; the test fails\n", watched.c_str(), why.c_str());
        std::fflush (stderr);
        std::_Exit (EXIT_FAILURE);
    }

    // The process's resident memory, or -1 where the system does not tell.
    static long long residentBytes()
    {
       #if defined(__linux__)
        std::ifstream statm ("/proc/self/statm");
        long long pages = 0, resident = 0;
        if (statm >> pages >> resident)
            return resident * (long long) sysconf (_SC_PAGESIZE);
       #endif
        return -1;
    }

    const std::string watched;
    const long long startResident;
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    std::thread thread;
};
} // namespace qgtest
