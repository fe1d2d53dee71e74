#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// Parameter changes made inside the plug-in, waiting for the next process or flush call
// to be sent to the host. Writers may be on any thread; the one reader is the thread the
// host calls process or flush on, and it never waits.
class ClapParameterEventQueue
{
public:
    enum class Kind : std::uint8_t
    {
        gestureBegin,
        value,
        gestureEnd
    };

    struct Item
    {
        Kind kind = Kind::value;
        int parameterIndex = 0;
        float normalisedValue = 0.0f;
    };

    // False when the queue is full and the change was dropped.
    bool push (const Item& item) noexcept
    {
        const juce::SpinLock::ScopedLockType writerLock (writers);
        const auto scope = fifo.write (1);

        if (scope.blockSize1 + scope.blockSize2 != 1)
            return false;

        items[(size_t) (scope.blockSize1 == 1 ? scope.startIndex1 : scope.startIndex2)] = item;
        return true;
    }

    template <typename Callback>
    void drain (Callback&& callback) noexcept
    {
        const auto ready = fifo.getNumReady();
        const auto scope = fifo.read (ready);

        for (int i = 0; i < scope.blockSize1; ++i)
            callback (items[(size_t) (scope.startIndex1 + i)]);

        for (int i = 0; i < scope.blockSize2; ++i)
            callback (items[(size_t) (scope.startIndex2 + i)]);
    }

private:
    static constexpr int capacity = 4096;
    std::array<Item, capacity> items {};
    juce::AbstractFifo fifo { capacity };
    juce::SpinLock writers;
};
