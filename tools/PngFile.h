#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes the image to the file as PNG, replacing what was there; false when it cannot.
inline bool writePngFile (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid())
        return false;

    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
