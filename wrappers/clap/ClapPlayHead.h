#pragma once

#include "ClapAbi.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The processor's play head inside a CLAP host: the transport of the block being processed.
class ClapPlayHead : public juce::AudioPlayHead
{
public:
    // Takes the transport of the next block (null: the host runs free, there is no position).
    void setTransport (const clap_event_transport_t* transport, double sampleRate) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    clap_event_transport_t transport {};
    bool hasTransport = false;
    double sampleRate = 44100.0;
};
