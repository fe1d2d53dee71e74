#pragma once

// The window system's own headers, for the sources that talk to it directly. Kept out of the
// test sources: the X11 macros clash with GoogleTest's names.

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <X11/extensions/XTest.h>
#endif
