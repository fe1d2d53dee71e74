// The editor, embedded in the host's window: X11 on Linux, a child HWND on Windows.
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "ClapEditorHost.h"
#include "ClapJuceWrapper.h"

#include <cmath>
#include <cstring>

namespace
{
#if JUCE_WINDOWS
const char* const nativeWindowApi = CLAP_WINDOW_API_WIN32;
#elif JUCE_MAC
const char* const nativeWindowApi = CLAP_WINDOW_API_COCOA;
#else
const char* const nativeWindowApi = CLAP_WINDOW_API_X11;
#endif

// Mapping and unmapping requests would otherwise wait in Xlib's buffer until the framework
// next talks to the display.
void flushWindowSystem()
{
   #if JUCE_LINUX || JUCE_BSD
    // Looks the window system up without creating it, so a flush before anything was shown does
    // not open a display connection.
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* display = windowSystem->getDisplay())
            juce::X11Symbols::getInstance()->xFlush (display);
   #endif
}
} // namespace

bool ClapJuceWrapper::guiIsApiSupported (const char* api, bool isFloating) const
{
    // What the plug-in can show, whatever this host offers: hosts ask while scanning, with
    // a bare host object. Whether this host can keep a window alive is create's question.
    return api != nullptr && ! isFloating && std::strcmp (api, nativeWindowApi) == 0 && processor->hasEditor();
}

bool ClapJuceWrapper::guiGetPreferredApi (const char** api, bool* isFloating) const
{
    if (api == nullptr || isFloating == nullptr)
        return false;

    *api = nativeWindowApi;
    *isFloating = false;
    return true;
}

bool ClapJuceWrapper::guiCreate (const char* api, bool isFloating)
{
    // A second create without a destroy is refused, as is a host through which the message pump
    // cannot drive an editor; its window would get no events.
    if (editorHost != nullptr || ! guiIsApiSupported (api, isFloating) || ! messagePump.canDriveEditor())
        return false;

    editorHost = std::make_unique<ClapEditorHost> (*processor);

    // hasEditor on the processor is a promise made before any editor exists, so the outcome is
    // checked again here. Resetting the pointer makes the other GUI calls see that there is no
    // editor.
    if (! editorHost->hasEditor())
    {
        editorHost = nullptr;
        return false;
    }

    // The host may set the scale before creating the editor, and guiSetScale keeps it for this
    // moment. It also survives guiDestroy, so a reopened editor gets the same scale.
    if (editorScale != 1.0)
        editorHost->setHostScale ((float) editorScale);

    // Installed after the scale is applied, so a size change during that call is not sent to the
    // host. Capturing this is sound because the wrapper owns the editor host. Negative sizes
    // become 0 before the unsigned cast.
    editorHost->onEditorResized = [this] (int width, int height)
    {
        if (hostGui != nullptr && hostGui->request_resize != nullptr)
            hostGui->request_resize (host, (uint32_t) std::max (0, width), (uint32_t) std::max (0, height));
    };

    messagePump.startEditorTimer();
    return true;
}

void ClapJuceWrapper::guiDestroy()
{
    // destroy calls this whether or not an editor is open, so having none is normal.
    if (editorHost == nullptr)
        return;

    editorHost = nullptr;
    messagePump.stopEditorTimer();
}

bool ClapJuceWrapper::guiSetScale (double scale)
{
   #if JUCE_MAC
    juce::ignoreUnused (scale);
    return false; // Cocoa works in logical pixels.
   #else
    // NaN and infinity are refused along with 0, negative values and anything over the limit: 1.5
    // and 4.0 pass, 4.5 does not. A refused scale leaves the previous one in place.
    if (! std::isfinite (scale) || scale <= 0.0 || scale > maxHostScale)
        return false;

    editorScale = scale;

    if (editorHost != nullptr)
        editorHost->setHostScale ((float) scale);

    return true;
   #endif
}

bool ClapJuceWrapper::guiGetSize (uint32_t* width, uint32_t* height) const
{
    if (editorHost == nullptr || width == nullptr || height == nullptr)
        return false;

    const auto size = editorHost->getHostSize();
    *width = (uint32_t) std::max (0, size.x);
    *height = (uint32_t) std::max (0, size.y);
    return true;
}

bool ClapJuceWrapper::guiAdjustSize (uint32_t*, uint32_t*) const
{
    return false; // The window is not resizable by the host.
}

bool ClapJuceWrapper::guiSetSize (uint32_t width, uint32_t height)
{
    // Succeeds only when the host confirms the size the editor already has. With an editor of 800
    // by 600, a request for 800 by 600 returns true and 801 by 600 false. Without an editor
    // guiGetSize fails, and so does this.
    uint32_t currentWidth = 0, currentHeight = 0;
    return guiGetSize (&currentWidth, &currentHeight) && width == currentWidth && height == currentHeight;
}

bool ClapJuceWrapper::guiSetParent (const clap_window_t* window)
{
    if (editorHost == nullptr || window == nullptr || window->api == nullptr
        || std::strcmp (window->api, nativeWindowApi) != 0)
        return false;

   #if JUCE_WINDOWS || JUCE_MAC
    void* nativeParent = window->ptr;
   #else
    // An X11 window is an integer id, carried here in a pointer because addToDesktop takes one. Id
    // 0 becomes null and is refused below.
    void* nativeParent = reinterpret_cast<void*> (static_cast<juce::pointer_sized_uint> (window->x11));
   #endif

    if (nativeParent == nullptr)
        return false;

    // The window is attached to its parent before it is made visible, so it does not appear on its
    // own first. The result reports whether the attachment worked.
    editorHost->addToDesktop (0, nativeParent);
    editorHost->setVisible (true);
    flushWindowSystem();
    return editorHost->isOnDesktop();
}

bool ClapJuceWrapper::guiShow()
{
    if (editorHost == nullptr)
        return false;

    editorHost->setVisible (true);
    flushWindowSystem();
    return true;
}

bool ClapJuceWrapper::guiHide()
{
    if (editorHost == nullptr)
        return false;

    // Hiding keeps the editor and its timer, so guiShow brings back the same window.
    editorHost->setVisible (false);
    flushWindowSystem();
    return true;
}
