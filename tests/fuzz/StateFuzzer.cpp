// Any bytes a host might hand back as saved state.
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

    processor.setStateInformation (data, static_cast<int> (size));
    qgfuzz::checkValidState (processor);
    return 0;
}
