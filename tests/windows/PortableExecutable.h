#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qgtest
{
// What a Windows loader reads from a DLL's headers, taken from the file itself so that
// nothing is loaded or run.
class PortableExecutable
{
public:
    explicit PortableExecutable (const juce::File& file);

    bool isValid() const                           { return valid; }
    std::uint16_t machine() const                  { return machineType; }
    bool isDll() const                             { return dll; }
    const juce::StringArray& exportedNames() const { return exports; }
    const juce::StringArray& importedModules() const { return imports; }

private:
    const std::uint8_t* atRva (std::uint32_t rva, std::size_t size) const;

    juce::MemoryBlock data;
    struct Section { std::uint32_t rva, size, fileOffset, fileSize; };
    std::vector<Section> sections;
    bool valid = false, dll = false;
    std::uint16_t machineType = 0;
    juce::StringArray exports, imports;
};
} // namespace qgtest
