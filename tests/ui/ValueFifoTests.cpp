/*
 * Checks a ring of 1024 floats that is filled one entry at a time, or by folding several inputs
 * into one peak or average. Readers keep their own position, a running count of entries, and each
 * read moves it up to the newest entry.
 */
#include "ValueFifo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<float> readAll (const ktw::ValueFifo& fifo, std::uint64_t& position, int room = 2048)
{
    // The buffer starts with the full room and is then cut to the number of entries read.
    std::vector<float> out ((size_t) room);
    out.resize ((size_t) fifo.readSince (position, out.data(), room));
    return out;
}
} // namespace

TEST (ValueFifo, PeakAndAverageFoldInputsIntoEntries)
{
    ktw::ValueFifo peaks (4), averages (4);

    for (auto x : { 0.2f, -0.9f, 0.5f })
        peaks.pushPeak (x);
    // Three of four inputs are in, so no entry exists yet.
    EXPECT_EQ (peaks.getEntriesWritten(), 0u);
    peaks.pushPeak (0.1f);

    for (auto x : { 1.0f, 2.0f, 3.0f, 4.0f })
        averages.pushAverage (x);

    // The next entry starts afresh.
    for (auto x : { 0.1f, 0.0f, -0.3f, 0.2f })
        peaks.pushPeak (x);
    for (auto x : { -1.0f, -1.0f, -1.0f, -1.0f })
        averages.pushAverage (x);

    std::uint64_t p = 0, a = 0;
    // The first peak is |-0.9| = 0.9, so the sign is dropped; the first average is 10 / 4 = 2.5.
    EXPECT_EQ (readAll (peaks, p), (std::vector<float> { 0.9f, 0.3f }));
    EXPECT_EQ (readAll (averages, a), (std::vector<float> { 2.5f, -1.0f }));

    // One input per entry when no length (or 0) is given.
    ktw::ValueFifo single (0);
    single.pushPeak (-0.5f);
    single.pushAverage (0.25f);
    std::uint64_t s = 0;
    EXPECT_EQ (readAll (single, s), (std::vector<float> { 0.5f, 0.25f }));
}

TEST (ValueFifo, TheEntryAfterAFullRingOverwritesTheFirstSlot)
{
    ktw::ValueFifo fifo;

    for (int i = 0; i < 1024; ++i)
        fifo.push ((float) i);
    EXPECT_EQ (fifo.getWriteIndex(), 0u);
    EXPECT_EQ (fifo.getEntriesWritten(), 1024u);

    fifo.push (1024.0f);
    EXPECT_EQ (fifo.getWriteIndex(), 1u);
    EXPECT_EQ (fifo.getEntriesWritten(), 1025u);

    std::uint64_t newest = 1024;
    EXPECT_EQ (readAll (fifo, newest), (std::vector<float> { 1024.0f }));
    EXPECT_EQ (newest, 1025u);

    // A reader that fell behind gets the newest entries the ring still holds, in order.
    std::uint64_t behind = 0;
    // A read yields at most 1023 entries, one less than the ring's size: 1025 - 1023 = 2 is the
    // oldest one returned.
    const auto entries = readAll (fifo, behind);
    ASSERT_EQ (entries.size(), 1023u);
    EXPECT_EQ (entries.front(), 2.0f);
    EXPECT_EQ (entries.back(), 1024.0f);
    EXPECT_EQ (behind, 1025u);

    for (int i = 0; i < 5000; ++i)
        fifo.push (0.0f);
    EXPECT_EQ (fifo.getEntriesWritten(), 6025u);
    EXPECT_EQ (fifo.getWriteIndex(), 6025u % 1024u);
}

TEST (ValueFifo, ReaderTakesOnlyNewEntriesAndTheNewestThatFit)
{
    ktw::ValueFifo fifo;
    std::uint64_t position = 0;
    EXPECT_TRUE (readAll (fifo, position).empty());

    for (int i = 0; i < 10; ++i)
        fifo.push ((float) i);

    // With room for 3 of 10 entries the oldest seven are skipped for good, as the position still
    // moves to 10.
    EXPECT_EQ (readAll (fifo, position, 3), (std::vector<float> { 7.0f, 8.0f, 9.0f }));
    EXPECT_EQ (position, 10u);
    EXPECT_TRUE (readAll (fifo, position).empty());

    fifo.push (10.0f);
    EXPECT_EQ (readAll (fifo, position), (std::vector<float> { 10.0f }));
}
