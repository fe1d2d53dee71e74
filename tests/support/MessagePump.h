#pragma once

// Waiting for what the message thread delivers: run the message loop until the awaited state
// is there, not for a guessed time (under Wine a posted message can take far longer).

#include <juce_events/juce_events.h>

#include <memory>

namespace qgtest
{
// Runs the message loop in short slices until condition() holds, for at most timeoutMs.
// Returns whether it holds.
template <typename Condition>
bool runMessageLoopUntil (Condition&& condition, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

// Delivers everything posted to the message thread so far: a marker posted now arrives after
// it, the queue being first in, first out.
inline bool deliverPostedMessages (int timeoutMs = 10000)
{
    auto arrived = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([arrived] { *arrived = true; });
    return runMessageLoopUntil ([arrived] { return *arrived; }, timeoutMs);
}
} // namespace qgtest
