#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw
{
// The bits of ModalOptions::flags.
struct ModalFlags
{
    enum : int
    {
        showOk = 0x01,
        showCancel = 0x02,
        closeOnClickOutside = 0x04,  // a left-button release on the darkened area closes it
        showTitle = 0x08,
        showText = 0x10,
        okDisabled = 0x20,
        noInsets = 0x40,       // the hosted component gets the whole panel
        hideSideImage = 0x80,  // the side picture's column is neither drawn nor kept free
    };
};

// One showing of the modal overlay. Nothing here is owned: the snapshot is read during
// show() only, the content stays the caller's.
struct ModalOptions
{
    const juce::Image* snapshot = nullptr;  // the window's picture, shown blurred behind the panel
    juce::String title;
    juce::String text;
    int flags = 0;
    int width = 0;   // panel size; 0 keeps the current one
    int height = 0;
    juce::String okText;      // carried for the caller; the buttons say "OK" and "Cancel"
    juce::String cancelText;
    juce::Component* content = nullptr;  // hosted in the panel until the overlay closes
    bool noFade = false;                 // appear at once
};
} // namespace ktw
