#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ktw
{
// The four weights of the kit's sans-serif face, made from the TrueType files carried in
// the plug-in, so the kit's text never depends on the fonts installed on the system. Each
// is built once, on first use, and never changes afterwards: copy it, or derive another
// size with withHeight, which leaves the shared font as it is. Height 14, every other
// option at the framework's default.
//
// Built on first use rather than during static initialisation: making a typeface reaches
// into the framework's font singletons, whose own static set-up may not have run yet when
// another file's globals are initialised.
const juce::Font& regularFont();    // weight 400
const juce::Font& semiBoldFont();   // weight 600
const juce::Font& boldFont();       // weight 700
const juce::Font& extraBoldFont();  // weight 800
} // namespace ktw
