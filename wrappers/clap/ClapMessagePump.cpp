/*
 * Lets the host's main loop drive the framework's message loop on Linux and BSD, where a plug-in
 * has no loop of its own. While attached, it mirrors the framework's file descriptors into the
 * host and runs a timer when one is needed; the host answers through onFd and onTimer, which
 * dispatch the waiting messages. Both registrations are recomputed from the current state after
 * each change, so the same two functions set up and tear down. On other platforms the methods do
 * nothing and an editor can always be driven.
 */
#include "ClapMessagePump.h"

#include <algorithm>

#if JUCE_LINUX || JUCE_BSD

namespace juce
{
// The framework's Linux message loop step (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// In milliseconds, so about 60 ticks a second.
constexpr uint32_t editorTimerPeriodMs = 16;
// Bounds one timer tick, so a busy message queue cannot hold the host's main thread.
constexpr int maxMessagesPerTick = 256;
} // namespace

ClapMessagePump::~ClapMessagePump()
{
    detach();
}

void ClapMessagePump::attach (const clap_host_t* newHost)
{
    if (attached || newHost == nullptr || newHost->get_extension == nullptr)
        return;

    host = newHost;
    fdSupport = static_cast<const clap_host_posix_fd_support_t*> (host->get_extension (host, CLAP_EXT_POSIX_FD_SUPPORT));
    timerSupport = static_cast<const clap_host_timer_support_t*> (host->get_extension (host, CLAP_EXT_TIMER_SUPPORT));

    // An incomplete extension counts as absent, so the code below only has to test the pointer.
    if (fdSupport != nullptr && (fdSupport->register_fd == nullptr || fdSupport->unregister_fd == nullptr))
        fdSupport = nullptr;

    if (timerSupport != nullptr && (timerSupport->register_timer == nullptr || timerSupport->unregister_timer == nullptr))
        timerSupport = nullptr;

    // Set before the two updates, since both treat a detached pump as wanting nothing.
    attached = true;
    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    syncDescriptors();
    updateTimer();
}

void ClapMessagePump::detach()
{
    if (! attached)
        return;

    // The order matters: listening ends first, then the cleared flags make the two updates
    // unregister everything. The host pointers go last because those calls still use them.
    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
    editorOpen = false;
    attached = false;
    syncDescriptors();
    updateTimer();
    host = nullptr;
    fdSupport = nullptr;
    timerSupport = nullptr;
}

bool ClapMessagePump::canDriveEditor() const noexcept
{
    return attached && (fdSupport != nullptr || timerSupport != nullptr);
}

void ClapMessagePump::startEditorTimer()
{
    editorOpen = true;
    updateTimer();
}

void ClapMessagePump::stopEditorTimer()
{
    editorOpen = false;
    updateTimer();
}

void ClapMessagePump::onFd (int fd)
{
    // A late call for a descriptor already given up is ignored.
    if (std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void ClapMessagePump::onTimer (clap_id id)
{
    if (id != timerId || timerId == CLAP_INVALID_ID)
        return;

    // Stops as soon as the queue is empty; anything beyond the bound waits for the next tick.
    for (int i = 0; i < maxMessagesPerTick; ++i)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            break;
}

void ClapMessagePump::syncOnMainThread()
{
    // The flag is cleared before the sync, so a change arriving during it sets the flag again and
    // is not lost.
    if (syncPending.exchange (false))
        syncDescriptors();
}

void ClapMessagePump::fdCallbacksChanged()
{
    // The host's fd calls belong to its main thread, which runs the framework's messages.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        syncDescriptors();
        return;
    }

    // Set before the callback is requested, so syncOnMainThread finds it even if the host responds
    // at once.
    syncPending = true;

    if (host != nullptr && host->request_callback != nullptr)
        host->request_callback (host);
}

void ClapMessagePump::syncDescriptors()
{
    std::vector<int> wanted;

    if (attached && fdSupport != nullptr)
        wanted = juce::LinuxEventLoopInternal::getRegisteredFds();

    // With 5 and 7 registered and 7 and 9 wanted, 5 is removed here, 7 is kept and 9 is added
    // below.
    for (auto fd : registeredFds)
        if (std::find (wanted.begin(), wanted.end(), fd) == wanted.end() && fdSupport != nullptr)
            fdSupport->unregister_fd (host, fd);

    std::vector<int> nowRegistered;

    for (auto fd : wanted)
    {
        const bool already = std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end();

        // A descriptor the host refuses is not recorded, so the next sync tries it again. The
        // support pointer is valid here, as the wanted list is empty without it.
        if (already || fdSupport->register_fd (host, fd, CLAP_POSIX_FD_READ | CLAP_POSIX_FD_ERROR))
            nowRegistered.push_back (fd);
    }

    registeredFds = std::move (nowRegistered);
}

void ClapMessagePump::updateTimer()
{
    // Without descriptor support the timer is the only way messages get delivered.
    const bool wanted = attached && timerSupport != nullptr && (editorOpen || fdSupport == nullptr);

    // Acts only on a difference, so repeated calls are harmless. If registration fails the id
    // stays invalid and a later call tries again.
    if (wanted && timerId == CLAP_INVALID_ID)
    {
        clap_id newId = CLAP_INVALID_ID;

        if (timerSupport->register_timer (host, editorTimerPeriodMs, &newId))
            timerId = newId;
    }
    else if (! wanted && timerId != CLAP_INVALID_ID)
    {
        if (timerSupport != nullptr)
            timerSupport->unregister_timer (host, timerId);

        timerId = CLAP_INVALID_ID;
    }
}

#else

ClapMessagePump::~ClapMessagePump() = default;
void ClapMessagePump::attach (const clap_host_t*) {}
void ClapMessagePump::detach() {}
// The native message loop of the host's thread also delivers the framework's messages here, so no
// host extension is needed.
bool ClapMessagePump::canDriveEditor() const noexcept { return true; }
void ClapMessagePump::startEditorTimer() {}
void ClapMessagePump::stopEditorTimer() {}
void ClapMessagePump::onFd (int) {}
void ClapMessagePump::onTimer (clap_id) {}
void ClapMessagePump::syncOnMainThread() {}

#endif
