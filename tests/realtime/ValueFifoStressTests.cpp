// One thread fills the kit's value ring as an audio thread would, another reads it as a
// display does, without pause, so that the writer keeps lapping the reader. Built with
// ThreadSanitizer in CI, where any race fails the run; everywhere it checks that a reader
// only ever gets whole, ordered runs of real entries.
#include "ValueFifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST (ValueFifoStress, WriterAndReaderThreadsTogether)
{
    // Entry n holds n, exact in a float up to 2^24.
    constexpr std::uint64_t entries = 1 << 20;
    ktw::ValueFifo fifo (4);
    std::atomic<bool> writerDone { false };

    std::thread writer ([&]
    {
        for (std::uint64_t n = 0; n < entries; ++n)
        {
            // Four inputs whose peak is n, folded into one entry.
            fifo.pushPeak (0.0f);
            fifo.pushPeak (-(float) n);
            fifo.pushPeak ((float) n * 0.5f);
            fifo.pushPeak (0.0f);
        }
        writerDone = true;
    });

    std::uint64_t position = 0, taken = 0, reads = 0, wrong = 0, backwards = 0;
    std::vector<float> buffer (ktw::ValueFifo::capacity);

    for (bool last = false; ! last;)
    {
        last = writerDone.load();
        const auto before = position;
        const auto n = fifo.readSince (position, buffer.data(), (int) buffer.size());

        if (position < before)
            ++backwards;

        // The copied entries are the newest ones up to the new position.
        for (int i = 0; i < n; ++i)
            if (buffer[(size_t) i] != (float) (position - (std::uint64_t) n + (std::uint64_t) i))
                ++wrong;

        taken += (std::uint64_t) n;

        // Now and then the display is late and the writer laps it.
        if (++reads % 64 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    writer.join();

    EXPECT_EQ (wrong, 0u);
    EXPECT_EQ (backwards, 0u);
    EXPECT_EQ (position, entries);
    EXPECT_EQ (fifo.getEntriesWritten(), entries);
    EXPECT_GT (taken, 0u);
    EXPECT_GT (reads, 1u);
}
