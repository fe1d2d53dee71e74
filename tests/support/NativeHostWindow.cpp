/*
 * Makes a bare window, shows or hides it and gives out its native handle for embedding. With X11
 * it is a server window on JUCE's own display connection; otherwise it is a JUCE component on the
 * desktop. Both constructors leave it shown.
 */
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 // Has to precede the JUCE include, which exposes the X11 types only if this is already set.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "NativeHostWindow.h"

namespace qgtest
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
::Display* display() { return juce::XWindowSystem::getInstance()->getDisplay(); }
} // namespace

NativeHostWindow::NativeHostWindow (int width, int height)
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    window = x->xCreateWindow (display(), x->xDefaultRootWindow (display()), 0, 0,
                               static_cast<unsigned int> (width), static_cast<unsigned int> (height), 0,
                               CopyFromParent, InputOutput, nullptr, 0, nullptr);
    setShown (true);
}

NativeHostWindow::~NativeHostWindow()
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    // The server destroys any window still embedded in this one along with it.
    x->xDestroyWindow (display(), window);
    x->xSync (display(), False);
}

void* NativeHostWindow::handle() const
{
    // An X11 window is an integer id, so this pointer must not be dereferenced.
    return reinterpret_cast<void*> (static_cast<juce::pointer_sized_uint> (window));
}

void NativeHostWindow::setShown (bool shown)
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock xLock;

    if (shown)
        x->xMapWindow (display(), window);
    else
        x->xUnmapWindow (display(), window);

    // Xlib only queues requests; this waits until the server has processed them, and False keeps
    // pending events.
    x->xSync (display(), False);
}
#else
NativeHostWindow::NativeHostWindow (int width, int height) : standIn (std::make_unique<juce::Component>())
{
    standIn->setBounds (0, 0, width, height);
    // Creates the native peer, without which handle() would return null.
    standIn->addToDesktop (0);
    setShown (true);
}

NativeHostWindow::~NativeHostWindow() = default;

void* NativeHostWindow::handle() const
{
    return standIn->getWindowHandle();
}

void NativeHostWindow::setShown (bool shown)
{
    standIn->setVisible (shown);
}
#endif
} // namespace qgtest
