#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

namespace qgtest
{
// An older 84-byte state record, zero-padded to 'size': attack 5 ms, decay 20 ms, length 40
// (more than the pattern holds), reset byte 2 (on), mode 7 (past the last mode) and the
// steps cycling Off, Half, Full, Ratchet.
inline juce::MemoryBlock legacyRecordSample (size_t size = 84)
{
    juce::MemoryBlock block (size, true);
    auto* bytes = static_cast<char*> (block.getData());
    const auto put = [bytes] (size_t offset, auto value) { std::memcpy (bytes + offset, &value, 4); };
    put (0, 5.0f);
    put (4, 20.0f);
    put (8, std::int32_t (40));
    bytes[12] = 2;
    put (16, std::int32_t (7));
    for (size_t i = 0; i < 16; ++i)
        put (20 + 4 * i, std::int32_t (i % 4));
    return block;
}
} // namespace qgtest
