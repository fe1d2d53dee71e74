#pragma once

// The whole of a picture tool's main: "<name> <out.png>", the framework's GUI set up, the
// sheet rendered (with the kit's look-and-feel as the default where the sheet shows it) and
// written as PNG. render gets the kit's look-and-feel, or nullptr without it.

#include "KTWLaF.h"
#include "PngFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <optional>

enum class SheetLookAndFeel
{
    framework, // the sheet draws its controls as the kit does without a look-and-feel of its own
    kit        // ktw::KTWLaF is the default while the sheet is rendered
};

template <typename Render>
int runSheetTool (const char* name, int argc, char** argv, SheetLookAndFeel lookAndFeel, Render&& render)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << name << " <out.png>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI gui;

    // Made only when used: making it resets the framework's typeface cache.
    std::optional<ktw::KTWLaF> kit;
    if (lookAndFeel == SheetLookAndFeel::kit)
        juce::LookAndFeel::setDefaultLookAndFeel (&kit.emplace());

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto written = writePngFile (render (kit ? &*kit : nullptr), out);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    if (! written)
    {
        std::cerr << name << ": cannot write " << out.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
