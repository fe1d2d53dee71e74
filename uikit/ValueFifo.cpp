#include "ValueFifo.h"

#include <algorithm>
#include <cmath>

namespace ktw
{
ValueFifo::ValueFifo (std::uint64_t entryLength) noexcept
    : samplesPerEntry (std::max<std::uint64_t> (entryLength, 1))
{
    for (auto& slot : data)
        slot.store (0.0f, std::memory_order_relaxed);
}

void ValueFifo::pushPeak (float x) noexcept
{
    accumulator = std::max (accumulator, std::abs (x));

    if (++inputCount == samplesPerEntry)
    {
        writeEntry (accumulator);
        accumulator = 0.0f;
        inputCount = 0;
    }
}

void ValueFifo::pushAverage (float x) noexcept
{
    accumulator += x;

    if (++inputCount == samplesPerEntry)
    {
        writeEntry (accumulator / (float) samplesPerEntry);
        accumulator = 0.0f;
        inputCount = 0;
    }
}

void ValueFifo::push (float x) noexcept
{
    writeEntry (x);
}

void ValueFifo::writeEntry (float value) noexcept
{
    // The entry first, then the index, then the count: whoever sees a new index or count
    // also sees the entry it stands for.
    const auto slot = writeIndex.load (std::memory_order_relaxed);
    data[slot].store (value, std::memory_order_release);
    writeIndex.store ((slot + 1) & (capacity - 1));
    entriesWritten.fetch_add (1);
}

int ValueFifo::readSince (std::uint64_t& position, float* destination, int maxEntries) const noexcept
{
    const auto written = entriesWritten.load (std::memory_order_acquire);
    const auto room = (std::uint64_t) std::max (maxEntries, 0);

    // The slot after the newest entry may be being overwritten right now.
    auto first = std::max (position, written > capacity - 1 ? written - (capacity - 1) : 0);
    first = std::max (first, written > room ? written - room : 0);
    position = std::max (position, written);

    if (first >= written)
        return 0;

    for (auto entry = first; entry < written; ++entry)
        destination[entry - first] = data[entry & (capacity - 1)].load (std::memory_order_relaxed);

    // An entry that was overwritten while it was copied is one the count has since moved
    // past by a whole ring: reading the newer value (a release store) makes that count visible.
    std::atomic_thread_fence (std::memory_order_acquire);
    const auto writtenNow = entriesWritten.load (std::memory_order_relaxed);
    const auto firstIntact = writtenNow > capacity - 1 ? writtenNow - (capacity - 1) : 0;

    if (firstIntact <= first)
        return (int) (written - first);

    if (firstIntact >= written)
        return 0;

    std::copy (destination + (firstIntact - first), destination + (written - first), destination);
    return (int) (written - firstIntact);
}
} // namespace ktw
