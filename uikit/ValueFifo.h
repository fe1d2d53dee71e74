#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace ktw
{
// A ring of the last 1024 values one writing thread (usually the audio thread) produced for
// a display. The writer never waits: entries no reader took in time are overwritten.
// Any number of readers may take entries with readSince().
class ValueFifo
{
public:
    static constexpr std::uint64_t capacity = 1024;

    // samplesPerEntry: inputs folded into one entry by pushPeak and pushAverage (0 counts as 1).
    explicit ValueFifo (std::uint64_t samplesPerEntry = 1) noexcept;

    // Writer only. Largest magnitude of every samplesPerEntry inputs.
    void pushPeak (float x) noexcept;
    // Writer only. Mean of every samplesPerEntry inputs.
    void pushAverage (float x) noexcept;
    // Writer only. One entry as it is.
    void push (float x) noexcept;

    // Reader. Copies the entries written since `position` (an entry count the reader keeps,
    // 0 at first), oldest first, into destination, and moves position to the newest entry.
    // When more are new than fit, the newest maxEntries are taken. Entries that the writer
    // may have overwritten while they were copied are left out, so a reader that fell
    // behind gets at most the newest capacity - 1 entries. Returns how many were copied.
    int readSince (std::uint64_t& position, float* destination, int maxEntries) const noexcept;

    std::uint64_t getEntriesWritten() const noexcept { return entriesWritten.load(); }
    std::uint64_t getWriteIndex() const noexcept { return writeIndex.load(); }

private:
    void writeEntry (float value) noexcept;

    std::atomic<std::uint64_t> writeIndex { 0 };
    std::atomic<std::uint64_t> entriesWritten { 0 };
    // Atomic so that a reader the writer laps reads an old or a new value, never a torn one;
    // the stores are release stores, which cost what plain stores cost on the usual CPUs.
    std::array<std::atomic<float>, capacity> data {};
    std::uint64_t samplesPerEntry;
    std::uint64_t inputCount = 0;
    float accumulator = 0.0f;

    static_assert (std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<float>::is_always_lock_free,
                   "the writer must never take a lock");
};
} // namespace ktw
