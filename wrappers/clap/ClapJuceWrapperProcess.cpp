// The audio thread side of the wrapper: ports, events, buffers and the process call.
#include "ClapJuceWrapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// Left undefined on purpose of type: only float and double have specialisations, so any other
// sample type fails to link.
template <typename Sample>
Sample* const* hostData (const clap_audio_buffer_t& buffer) noexcept;

template <>
float* const* hostData<float> (const clap_audio_buffer_t& buffer) noexcept
{
    return buffer.data32;
}

template <>
double* const* hostData<double> (const clap_audio_buffer_t& buffer) noexcept
{
    return buffer.data64;
}

template <typename Sample>
Sample* hostChannel (const clap_audio_buffer_t* buffers, uint32_t numBuffers, int port, int channel) noexcept
{
    // A null result covers a missing port, a missing sample format and a missing channel alike.
    // processAudio answers it with scratch memory for outputs and silence for inputs.
    if (buffers == nullptr || port < 0 || (uint32_t) port >= numBuffers)
        return nullptr;

    const auto& buffer = buffers[port];
    auto* const* data = hostData<Sample> (buffer);

    if (data == nullptr || channel < 0 || (uint32_t) channel >= buffer.channel_count)
        return nullptr;

    return data[channel];
}

juce::uint8 velocityByte (double velocity, bool isNoteOn) noexcept
{
    // Non-finite input counts as 0. A velocity of 0.5 gives 63.5, rounded to 64; 0.001 rounds to
    // 0, which a note-on raises to 1.
    const auto clamped = std::isfinite (velocity) ? juce::jlimit (0.0, 1.0, velocity) : 0.0;
    const auto byte = (int) std::lround (clamped * 127.0);

    // A CLAP note-on of velocity 0 is still a note-on; as MIDI it would read as a note-off.
    return (juce::uint8) (isNoteOn ? std::max (1, byte) : byte);
}
} // namespace

//==============================================================================
uint32_t ClapJuceWrapper::audioPortCount (bool isInput) const
{
    return (uint32_t) processor->getBusCount (isInput);
}

bool ClapJuceWrapper::audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t* info) const
{
    if (info == nullptr || index >= audioPortCount (isInput))
        return false;

    const auto* bus = processor->getBus (isInput, (int) index);

    if (bus == nullptr)
        return false;

    std::memset (info, 0, sizeof (*info));
    // The port id is the bus index, which is what lets in_place_pair below name a port by index.
    info->id = index;
    bus->getName().copyToUTF8 (info->name, sizeof (info->name));

    const bool isMain = index == 0 && bus->isMain();
    info->flags = (isMain ? (uint32_t) CLAP_AUDIO_PORT_IS_MAIN : 0u) | (uint32_t) CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE;

    if (processor->supportsDoublePrecisionProcessing())
        info->flags |= CLAP_AUDIO_PORT_SUPPORTS_64BITS;

    const auto layout = bus->getCurrentLayout();
    // A disabled bus has an empty layout: its port stays in the list with 0 channels and no type,
    // so later port indices do not shift.
    info->channel_count = (uint32_t) layout.size();

    if (layout == juce::AudioChannelSet::stereo())
        info->port_type = CLAP_PORT_STEREO;
    else if (layout == juce::AudioChannelSet::mono())
        info->port_type = CLAP_PORT_MONO;
    else
        info->port_type = nullptr;

    // The main buses share their buffers when the host likes, as the framework processes in place.
    const bool pairExists = isMain && processor->getBus (! isInput, 0) != nullptr && processor->getBus (! isInput, 0)->isMain();
    // The 0 is the id of the first port in the other direction. Both sides must have a main bus
    // there, so a processor with outputs only reports no pair.
    info->in_place_pair = pairExists ? 0 : CLAP_INVALID_ID;
    return true;
}

uint32_t ClapJuceWrapper::notePortCount (bool isInput) const
{
    return (isInput ? processor->acceptsMidi() : processor->producesMidi()) ? 1u : 0u;
}

bool ClapJuceWrapper::notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t* info) const
{
    if (info == nullptr || index >= notePortCount (isInput))
        return false;

    std::memset (info, 0, sizeof (*info));
    info->id = 0;
    info->supported_dialects = CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
    info->preferred_dialect = CLAP_NOTE_DIALECT_CLAP;
    juce::String (isInput ? "MIDI Input" : "MIDI Output").copyToUTF8 (info->name, sizeof (info->name));
    return true;
}

//==============================================================================
clap_process_status ClapJuceWrapper::process (const clap_process_t* block)
{
    // Refused before any event is read, so a rejected block changes no parameter and leaves the
    // MIDI buffer as it was.
    if (block == nullptr || ! active || block->frames_count > maxFramesCount)
        return CLAP_PROCESS_ERROR;

    // A local copy, because collectInputEvents takes it by reference and may point it at a
    // transport event from the list. The play head must therefore be set after the events are
    // collected.
    const clap_event_transport_t* transport = block->transport;
    collectInputEvents (block->in_events, transport);
    playHead.setTransport (transport, sampleRate);

    // The host decides the sample size through the main output (or, without one, the main input).
    const auto* reference = block->audio_outputs_count > 0 && block->audio_outputs != nullptr ? block->audio_outputs
                          : block->audio_inputs_count > 0 && block->audio_inputs != nullptr   ? block->audio_inputs
                                                                                                : nullptr;
    // Double is used only when the reference port offers 64-bit data and no 32-bit data; if both
    // are present, float wins. The choice holds for every port, so an input that carries only the
    // other format is read as silence.
    const bool use64 = processor->supportsDoublePrecisionProcessing() && reference != nullptr
                       && reference->data64 != nullptr && reference->data32 == nullptr;
    const auto precision = use64 ? juce::AudioProcessor::doublePrecision : juce::AudioProcessor::singlePrecision;

    if (processor->getProcessingPrecision() != precision)
        processor->setProcessingPrecision (precision);

    if (use64)
        processAudio<double> (*block);
    else
        processAudio<float> (*block);

    // Sent after the audio, so changes the processor makes while rendering leave with the same
    // block.
    sendOutgoingParameterEvents (block->out_events);
    return CLAP_PROCESS_CONTINUE;
}

template <typename Sample>
void ClapJuceWrapper::processAudio (const clap_process_t& block)
{
    // The two buffers differ in type, so the choice has to be made at compile time. The lambda
    // returns a reference, which avoids copying the buffer.
    auto& scratch = [this]() -> juce::AudioBuffer<Sample>& {
        if constexpr (std::is_same_v<Sample, float>) return scratch32; else return scratch64;
    }();
    auto& pointers = [this]() -> std::vector<Sample*>& {
        if constexpr (std::is_same_v<Sample, float>) return channels32; else return channels64;
    }();

    const auto numFrames = (int) block.frames_count;
    // The list's length was fixed beforehand and is not changed here; the loops stop at it instead
    // of growing it on the audio thread.
    const auto numChannels = (int) pointers.size();
    // Drops last block's host pointers, which may no longer be valid. From here on null means that
    // no step has filled the channel yet.
    std::fill (pointers.begin(), pointers.end(), nullptr);

    // Output channels write straight into the host's buffers where it gave them.
    for (int bus = 0, channel = 0; bus < processor->getBusCount (false); ++bus)
    {
        // The channel number runs on across buses: with two stereo outputs, bus 1 channel 0 is
        // channel 2 of the processor's buffer.
        for (int c = 0; c < processor->getChannelCountOfBus (false, bus) && channel < numChannels; ++c, ++channel)
        {
            auto* out = hostChannel<Sample> (block.audio_outputs, block.audio_outputs_count, bus, c);
            pointers[(size_t) channel] = out != nullptr ? out : scratch.getWritePointer (channel);
        }
    }

    // Inputs land in the output channel of the same index (in place, as the framework expects),
    // or in scratch for the channels that only exist on the input side.
    for (int bus = 0, channel = 0; bus < processor->getBusCount (true); ++bus)
    {
        // With a stereo output, a stereo input and a mono side chain, inputs 0 and 1 land in the
        // outputs, while the side chain is channel 2, has no output there and goes to scratch.
        for (int c = 0; c < processor->getChannelCountOfBus (true, bus) && channel < numChannels; ++c, ++channel)
        {
            const Sample* in = hostChannel<Sample> (block.audio_inputs, block.audio_inputs_count, bus, c);
            auto*& destination = pointers[(size_t) channel];

            if (destination == nullptr)
                destination = scratch.getWritePointer (channel);

            // Without the fill, a missing input would expose whatever the buffer held before. When
            // the host processes in place, both pointers are equal and the copy is skipped.
            if (in == nullptr)
                std::fill (destination, destination + numFrames, Sample (0));
            else if (in != destination)
                std::copy (in, in + numFrames, destination);
        }
    }

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // Channels that the buses on neither side reached still need valid memory, since the
        // buffer below takes all numChannels pointers.
        if (pointers[(size_t) channel] == nullptr)
        {
            pointers[(size_t) channel] = scratch.getWritePointer (channel);
            std::fill (pointers[(size_t) channel], pointers[(size_t) channel] + numFrames, Sample (0));
        }
    }

    // Refers to the channels without copying samples, so the processor writes directly to the
    // host's output where one was given.
    juce::AudioBuffer<Sample> buffer (pointers.data(), numChannels, numFrames);

    {
        // Suspension is checked under the lock that suspending also takes, so it cannot begin
        // between the check and the end of processBlock.
        const juce::ScopedLock lock (processor->getCallbackLock());

        if (processor->isSuspended())
            buffer.clear();
        else
            processor->processBlock (buffer, midi);
    }

    // A set bit tells the host that a channel holds one constant value. Clearing the mask makes no
    // such claim, so a leftover bit cannot cause real audio to be ignored.
    for (uint32_t port = 0; block.audio_outputs != nullptr && port < block.audio_outputs_count; ++port)
        block.audio_outputs[port].constant_mask = 0;
}

//==============================================================================
void ClapJuceWrapper::collectInputEvents (const clap_input_events_t* events, const clap_event_transport_t*& transport)
{
    // Cleared before the early return, so a block without events does not replay the notes of the
    // previous one.
    midi.clear();
    midiBytesUsed = 0;

    if (events == nullptr || events->size == nullptr || events->get == nullptr)
        return;

    const auto numEvents = events->size (events);

    for (uint32_t i = 0; i < numEvents; ++i)
    {
        const auto* header = events->get (events, i);

        // Type numbers only have meaning within their space; another space may use the same number
        // for something else.
        if (header == nullptr || header->space_id != CLAP_CORE_EVENT_SPACE_ID)
            continue;

        switch (header->type)
        {
            case CLAP_EVENT_NOTE_ON:
            case CLAP_EVENT_NOTE_OFF:
            case CLAP_EVENT_NOTE_CHOKE:
                // Only note-on passes true; a choke is turned into a note-off just like a release.
                if (const auto* note = eventAs<clap_event_note_t> (*header))
                    addNoteEvent (*note, header->type == CLAP_EVENT_NOTE_ON);
                break;

            case CLAP_EVENT_MIDI:
                if (const auto* event = eventAs<clap_event_midi_t> (*header); event != nullptr && event->port_index == 0)
                {
                    // Sysex cannot travel in a three-byte event.
                    if (event->data[0] >= 0x80 && event->data[0] != 0xf0 && event->data[0] != 0xf7)
                        addMidiBytes (event->data,
                                      std::min (3, juce::MidiMessage::getMessageLengthFromFirstByte (event->data[0])),
                                      header->time);
                }
                break;

            case CLAP_EVENT_MIDI_SYSEX:
                // The size is checked against the capacity before the cast to int, and the first
                // byte must open a sysex message.
                if (const auto* event = eventAs<clap_event_midi_sysex_t> (*header);
                    event != nullptr && event->port_index == 0 && event->buffer != nullptr && event->size > 1
                    && event->buffer[0] == 0xf0 && event->size < (uint32_t) midiCapacityBytes)
                    addMidiBytes (event->buffer, (int) event->size, header->time);
                break;

            case CLAP_EVENT_PARAM_VALUE:
                // Takes effect during collection, before any audio is rendered: a change timed at
                // sample 300 already applies from sample 0 of this block.
                applyParameterEvent (*header);
                break;

            case CLAP_EVENT_TRANSPORT:
                // Without splitting the block, only a change at its very start can be honoured.
                if (const auto* event = eventAs<clap_event_transport_t> (*header); event != nullptr && header->time == 0)
                    transport = event;
                break;

            default:
                break;
        }
    }
}

void ClapJuceWrapper::addNoteEvent (const clap_event_note_t& note, bool isOn)
{
    // A port of -1 is a wildcard, accepted for note-offs but not for note-ons, which must name
    // port 0.
    if (note.port_index > 0 || (isOn && note.port_index < 0))
        return;

    // A note-on needs a definite key and channel, so wildcards and values outside the MIDI range
    // are dropped.
    if (isOn && (note.key < 0 || note.key > 127 || note.channel < 0 || note.channel > 15))
        return;

    // Wildcard note-offs end whatever is held: the processor treats every note-off alike.
    const auto channel = note.channel >= 0 && note.channel <= 15 ? note.channel : 0;
    const auto key = note.key >= 0 && note.key <= 127 ? note.key : 0;

    // A note-on for key 60 on channel 2 at full velocity becomes 0x92, 60, 127.
    const juce::uint8 bytes[] = { (juce::uint8) ((isOn ? 0x90 : 0x80) | channel), (juce::uint8) key,
                                  velocityByte (note.velocity, isOn) };
    addMidiBytes (bytes, 3, note.header.time);
}

void ClapJuceWrapper::addMidiBytes (const juce::uint8* bytes, int numBytes, uint32_t time)
{
    if (numBytes <= 0)
        return;

    // Stays within the space reserved in activate, so the audio thread never allocates.
    const auto itemSize = numBytes + (int) (sizeof (juce::int32) + sizeof (juce::uint16));

    // Each event costs its bytes plus 6 for the time and length stored with it, so a three-byte
    // message takes 9. One that does not fit is dropped whole; a shorter one after it may still be
    // added.
    if (midiBytesUsed + itemSize > midiCapacityBytes)
        return;

    midiBytesUsed += itemSize;
    // The unsigned time is capped so that it cannot turn negative in the cast.
    midi.addEvent (bytes, numBytes, (int) std::min (time, (uint32_t) std::numeric_limits<int>::max()));
}
