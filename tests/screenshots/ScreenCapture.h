#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qgtest
{
// What the screen shows in this area (X11 root window or the Windows desktop), as the user
// sees it, windows of other processes included.
juce::Image captureScreen (juce::Rectangle<int> screenArea);

// Mean difference of the red, green and blue bytes over two images of one size (0 to 255);
// -1 when the sizes differ.
double meanDifference (const juce::Image& a, const juce::Image& b);

// Where the screenshots go: $QG_SCREENSHOT_DIR, else "screenshots" in the working folder.
juce::File screenshotFolder();

bool writePng (const juce::Image& image, const juce::File& file);
} // namespace qgtest
