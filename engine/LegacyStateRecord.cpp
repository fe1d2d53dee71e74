/*
 * Picks the fields out of a fixed byte layout, independent of the machine's own byte order and
 * struct padding, and passes the values on as stored.
 */
#include "LegacyStateRecord.h"

#include <juce_core/juce_core.h>

#include <cstring>

std::optional<LegacyStateRecord> LegacyStateRecord::read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < size)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto word = [bytes] (int offset) { return juce::ByteOrder::littleEndianInt (bytes + offset); };
    const auto floatAt = [&word] (int offset)
    {
        const auto bits = word (offset);
        float value;
        // Copying the bits avoids reading an integer through a float pointer, which the aliasing
        // rules forbid.
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    };
    const auto intAt = [&word] (int offset) { return static_cast<std::int32_t> (word (offset)); };

    LegacyStateRecord record;
    record.attack = floatAt (0);
    record.decay = floatAt (4);
    record.patternLength = intAt (8);
    // Bytes 13 to 15 are skipped; the next field starts at 16.
    record.reset = bytes[12] != 0;
    record.mode = intAt (16);

    // The last step sits at 20 + 4 * 15 = 80 and ends at byte 84, the full size.
    for (size_t step = 0; step < record.steps.size(); ++step)
        record.steps[step] = intAt (20 + 4 * static_cast<int> (step));

    return record;
}
