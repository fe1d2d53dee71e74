#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The older fixed-size host state: 84 bytes, little-endian, no header. Only ever read.
struct LegacyStateRecord
{
    static constexpr int size = 84;

    float attack = 0.0f;     // milliseconds
    float decay = 0.0f;      // milliseconds
    std::int32_t patternLength = 0;
    bool reset = false;      // any non-zero byte means on
    std::int32_t mode = 0;
    std::array<std::int32_t, 16> steps {};

    // The record in the first 84 bytes; nothing when fewer bytes are given.
    static std::optional<LegacyStateRecord> read (const void* data, int sizeInBytes);
};
