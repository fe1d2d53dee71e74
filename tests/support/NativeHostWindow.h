#pragma once

// A host's own window for the plug-in window to be embedded in, made without the framework:
// on X11 a plain window of the framework's display, elsewhere a desktop component standing in
// for it. Hiding it tells the framework nothing about the window embedded in it, as when a
// host hides its plug-in window and keeps the plug-in's view attached.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qgtest
{
class NativeHostWindow
{
public:
    NativeHostWindow (int width, int height);
    ~NativeHostWindow();

    // What addToDesktop takes as the window to attach to.
    void* handle() const;

    // Maps or unmaps the window, done when this returns.
    void setShown (bool shown);

private:
    unsigned long window = 0;
    std::unique_ptr<juce::Component> standIn;
};
} // namespace qgtest
