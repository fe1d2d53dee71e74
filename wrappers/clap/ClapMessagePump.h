#pragma once

#include "ClapAbi.h"

#include <juce_events/juce_events.h>

#include <vector>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

// Runs the framework's message loop from the host's main thread on Linux: every file
// descriptor the framework watches is handed to the host's posix-fd-support, and while
// the editor is open a host timer dispatches whatever is pending. Elsewhere the host's
// own window message loop does this, and the pump does nothing.
class ClapMessagePump
#if JUCE_LINUX || JUCE_BSD
    : private juce::LinuxEventLoopInternal::Listener
#endif
{
public:
    ClapMessagePump() = default;
   #if JUCE_LINUX || JUCE_BSD
    ~ClapMessagePump() override;
   #else
    ~ClapMessagePump();
   #endif

    // Takes the host's extensions (either may be missing) and hands over the descriptors.
    void attach (const clap_host_t* host);

    // Stops all pumping; called before the plug-in is destroyed.
    void detach();

    // Whether an editor can be kept alive: the host gives us some way to run the loop.
    bool canDriveEditor() const noexcept;

    // The editor's timer: started with the editor, stopped with it.
    void startEditorTimer();
    void stopEditorTimer();

    void onFd (int fd);
    void onTimer (clap_id timerId);

    // Re-syncs the descriptors after a change reported off the main thread.
    void syncOnMainThread();

private:
#if JUCE_LINUX || JUCE_BSD
    void fdCallbacksChanged() override;
    void syncDescriptors();
    void updateTimer();

    const clap_host_t* host = nullptr;
    const clap_host_posix_fd_support_t* fdSupport = nullptr;
    const clap_host_timer_support_t* timerSupport = nullptr;
    std::vector<int> registeredFds;
    clap_id timerId = CLAP_INVALID_ID;
    bool editorOpen = false;
    bool attached = false;
    std::atomic<bool> syncPending { false };
#endif

    JUCE_DECLARE_NON_COPYABLE (ClapMessagePump)
};
