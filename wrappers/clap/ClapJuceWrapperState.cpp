// State: the processor's own state block, moved through host streams that may take or
// give only a few bytes at a time.
#include "ClapJuceWrapper.h"
#include "PluginStateDocument.h"

#include <algorithm>

namespace
{
constexpr size_t maxStateBytes = PluginStateDocument::maxDocumentBytes;
constexpr size_t readChunkBytes = 64u * 1024u;
} // namespace

bool ClapJuceWrapper::stateSave (const clap_ostream_t* stream)
{
    if (stream == nullptr || stream->write == nullptr)
        return false;

    juce::MemoryBlock block;
    processor->getStateInformation (block);

    const auto* data = static_cast<const char*> (block.getData());
    size_t written = 0;

    while (written < block.getSize())
    {
        const auto result = stream->write (stream, data + written, (uint64_t) (block.getSize() - written));

        if (result <= 0 || (uint64_t) result > (uint64_t) (block.getSize() - written))
            return false;

        written += (size_t) result;
    }

    return true;
}

bool ClapJuceWrapper::stateLoad (const clap_istream_t* stream)
{
    if (stream == nullptr || stream->read == nullptr)
        return false;

    juce::MemoryBlock block;
    size_t size = 0;

    for (;;)
    {
        if (size >= maxStateBytes)
            return false;

        const auto wanted = std::min (readChunkBytes, maxStateBytes - size + 1);

        // Grows by doubling, so a large state costs a few copies, not one per chunk.
        if (block.getSize() < size + wanted)
            block.ensureSize (std::max (size + wanted, block.getSize() * 2));

        const auto result = stream->read (stream, static_cast<char*> (block.getData()) + size, (uint64_t) wanted);

        if (result == 0)
            break;

        if (result < 0 || (uint64_t) result > (uint64_t) wanted)
            return false;

        size += (size_t) result;
    }

    if (size == 0)
        return false;

    // The host learns the new values from the rescan below, not as edits.
    {
        struct LoadingMark
        {
            explicit LoadingMark (std::atomic<bool>& f) : flag (f) { flag = true; }
            ~LoadingMark() { flag = false; }
            std::atomic<bool>& flag;
        };

        const LoadingMark loading (loadingState);
        processor->setStateInformation (block.getData(), (int) size);
    }

    if (hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (host, CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT);

    return true;
}
