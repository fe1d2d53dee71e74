#pragma once

#include <cstdint>

namespace qgtest
{
// What the current thread did while a probe was open. Other threads are not counted.
struct AudioThreadUse
{
    std::int64_t allocations = 0;
    std::int64_t deallocations = 0;
    std::int64_t locks = 0;
    std::int64_t systemCalls = 0;
};

class AudioThreadProbe
{
public:
    AudioThreadProbe();
    ~AudioThreadProbe();

    AudioThreadUse use() const;

private:
    AudioThreadProbe (const AudioThreadProbe&) = delete;
    AudioThreadProbe& operator= (const AudioThreadProbe&) = delete;
};
} // namespace qgtest
