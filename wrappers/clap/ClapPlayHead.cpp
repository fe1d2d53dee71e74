/*
 * Turns the CLAP transport of a block into the framework's position info. One call stores a copy
 * of the transport and the sample rate; later queries build a fresh result from that copy, filling
 * in only the fields whose flags are set. Nothing here locks, so the two calls must not overlap on
 * different threads.
 */
#include "ClapPlayHead.h"

#include <cmath>

void ClapPlayHead::setTransport (const clap_event_transport_t* newTransport, double newSampleRate) noexcept
{
    hasTransport = newTransport != nullptr;

    if (hasTransport)
        transport = *newTransport;

    // A zero or negative rate keeps the previous one, so the division by it in getPosition stays
    // valid.
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPlayHead::getPosition() const
{
    if (! hasTransport)
        return {};

    const auto flags = transport.flags;
    const auto beats = [] (clap_beattime t) { return static_cast<double> (t) / static_cast<double> (CLAP_BEATTIME_FACTOR); };
    const auto seconds = [] (clap_sectime t) { return static_cast<double> (t) / static_cast<double> (CLAP_SECTIME_FACTOR); };
    const bool hasTempo = (flags & CLAP_TRANSPORT_HAS_TEMPO) != 0 && std::isfinite (transport.tempo);
    const bool hasBeats = (flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0;

    PositionInfo info;

    if (hasTempo)
        info.setBpm (transport.tempo);

    if ((flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0 && transport.tsig_num > 0 && transport.tsig_denom > 0)
        info.setTimeSignature (TimeSignature { transport.tsig_num, transport.tsig_denom });

    if (hasBeats)
    {
        info.setPpqPosition (beats (transport.song_pos_beats));
        info.setPpqPositionOfLastBarStart (beats (transport.bar_start));
        info.setBarCount (transport.bar_number);
    }

    // The timeline in samples, as the VST3 client reports it: never before zero.
    std::optional<double> timeInSeconds;

    // The host's seconds win; otherwise they come from beats at the current tempo: beat 4 at 120
    // BPM gives 2 s, or 96000 samples at 48 kHz.
    if ((flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
        timeInSeconds = seconds (transport.song_pos_seconds);
    else if (hasBeats && hasTempo && transport.tempo > 0.0)
        timeInSeconds = beats (transport.song_pos_beats) * 60.0 / transport.tempo;

    if (timeInSeconds.has_value() && std::isfinite (*timeInSeconds))
    {
        const auto samples = std::max (0.0, std::round (*timeInSeconds * sampleRate));
        // The cap lies below the int64 maximum, about 9.22e18, so the cast cannot overflow.
        const auto clamped = static_cast<juce::int64> (std::min (samples, 9.0e18));
        info.setTimeInSamples (clamped);
        // Derived from the clamped samples so both times agree; the beat position may still be
        // negative.
        info.setTimeInSeconds (static_cast<double> (clamped) / sampleRate);
    }

    info.setIsPlaying ((flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);

    if ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0 && hasBeats)
        info.setLoopPoints (LoopPoints { beats (transport.loop_start_beats), beats (transport.loop_end_beats) });

    return info;
}
