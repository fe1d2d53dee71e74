// Any text offered as a preset document.
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    qgfuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto& processor = *new QuoravelGateAudioProcessor(); // lives until the process ends
    const auto& baseline = qgfuzz::baselineState();
    processor.setStateInformation (baseline.getData(), static_cast<int> (baseline.getSize()));
    const auto scale = processor.uiScale.load();

    // Preset files are read as UTF-8 text, whatever their bytes.
    processor.loadPresetXml (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size)));

    if (processor.uiScale.load() != scale)
    {
        std::fprintf (stderr, "a preset changed the interface scale\n");
        std::abort();
    }

    qgfuzz::checkValidState (processor);
    return 0;
}
