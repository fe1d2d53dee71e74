// resizeImage <in.png> <out.png> <width> <height>: writes the widget kit's high-quality resize
// of a PNG file, so that it can be compared with other resizers.
#include "PngFile.h"
#include "ResizeImageHighQuality.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: resizeImage <in.png> <out.png> <width> <height>\n";
        return 2;
    }

    const juce::File in (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const int width = juce::String (argv[3]).getIntValue();
    const int height = juce::String (argv[4]).getIntValue();
    if (width < 1 || height < 1)
    {
        std::cerr << "resizeImage: width and height must be at least 1\n";
        return 2;
    }

    const auto source = juce::ImageFileFormat::loadFrom (in);
    if (! source.isValid())
    {
        std::cerr << "resizeImage: cannot read " << in.getFullPathName() << "\n";
        return 1;
    }

    const auto resized = ktw::UIKit::resizeImageHighQuality (source, width, height);
    if (! writePngFile (resized, out))
    {
        std::cerr << "resizeImage: cannot write " << out.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
