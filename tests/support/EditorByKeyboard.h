#pragma once

// Driving the real plug-in window as a user does, with the system's pointer and keys (X11):
// where to click at the window's first scale, and the keys that walk the options menu.

#include <X11/X.h>
#include <X11/keysym.h>

#include <vector>

namespace qgtest::editorByKeyboard
{
// Offsets in the window at its first scale, 0.666: the centres of the options box at
// (231, 249, 66, 16) and of the first step button at (18, 54, 32, 51); at 0.5 the options
// box is (174, 187, 50, 12).
constexpr int optionsBoxX = 264, optionsBoxY = 257;
constexpr int firstStepX = 34, firstStepY = 79;
constexpr int smallOptionsBoxX = 199, smallOptionsBoxY = 193;

// From the open menu: UI Size > Small.
inline std::vector<KeySym> chooseSmall()
{
    return { XK_Down, XK_Right, XK_Return };
}

// What may be open in the window when the host closes it, and how to get there from the open
// options menu.
struct OpenWhenClosed
{
    const char* name;
    std::vector<KeySym> keys;
    int closeAfterMs;
    bool opensADialog;
};

inline std::vector<OpenWhenClosed> openWhenClosedCases()
{
    return {
        { "the options menu open", {}, 0, false },
        { "about in the middle of its fade", { XK_Up, XK_Return }, 100, false }, // the fade takes 440 ms
        // Presets > (Default, two categories, separator) Load preset...
        { "the load dialog open", { XK_Down, XK_Down, XK_Right, XK_Down, XK_Down, XK_Down, XK_Return }, 500, true },
    };
}
} // namespace qgtest::editorByKeyboard
