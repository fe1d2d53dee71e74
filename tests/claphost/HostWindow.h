#pragma once

// A plain top-level window of the platform standing in for a host's plug-in frame: what the
// CLAP window tests embed the plug-in's window in, and what the screenshots are taken of.

#include "ClapAbi.h"

#include <cstdint>
#include <vector>

namespace claptest
{
class HostWindow
{
public:
    // Top-left corner on the screen; the window is left undecorated and unmanaged.
    explicit HostWindow (int x = 0, int y = 0);
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    bool ok() const { return window != 0; }
    // The window as gui.set_parent takes it.
    clap_window_t parent() const;

#ifndef _WIN32
    // Its child windows (the plug-in's, once embedded), once the server has every request.
    std::vector<std::uintptr_t> children() const;
    bool isMapped (std::uintptr_t child) const;
#endif

    // The platform's handles (an X11 Display* and Window; no display and an HWND), kept
    // opaque here so that the platform's headers stay out of the tests.
    void* display = nullptr;
    std::uintptr_t window = 0;
};
} // namespace claptest
