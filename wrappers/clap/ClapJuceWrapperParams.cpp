// Parameters: the host sees plain values in each parameter's own units under stable ids;
// changes travel both ways as events in process or flush.
#include "ClapJuceWrapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
// Far beyond any typed value text; the framework counts string lengths in int.
constexpr size_t maxValueTextBytes = 16u * 1024u * 1024u;
} // namespace

clap_id ClapJuceWrapper::parameterIdFor (const juce::String& parameterId)
{
    // The signed hash is cast first and then loses its top bit: a hash of -1 is 0xffffffff and
    // becomes 0x7fffffff. The result can therefore never equal CLAP_INVALID_ID, which has all bits
    // set. buildParameterList may still move a parameter off this value when it is already taken.
    return (clap_id) parameterId.hashCode() & 0x7fffffffu;
}

// Runs in the constructor, before the listener is added. The entries keep the processor's own
// order, so the index a listener callback delivers is also the index into this list.
void ClapJuceWrapper::buildParameterList()
{
    const auto& all = processor->getParameters();
    parameters.clear();
    parameters.reserve ((size_t) all.size());

    for (auto* parameter : all)
    {
        ParameterEntry entry;
        entry.parameter = parameter;
        entry.ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        // Without a string id the position serves as the id, so it changes if parameters are
        // reordered. The mask in the loop below keeps stepped ids within 31 bits: after 0x7fffffff
        // comes 0.
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            entry.id = parameterIdFor (withId->getParameterID());
        else
            entry.id = (clap_id) parameter->getParameterIndex();

        // Ids stay unique even if two hashes ever met: later ones step on, in parameter order.
        while (std::any_of (parameters.begin(), parameters.end(), [&] (const auto& e) { return e.id == entry.id; }))
            entry.id = (entry.id + 1) & 0x7fffffffu;

        // A parameter without a range keeps the entry's 0 to 1, and its normalised value doubles
        // as its plain value.
        if (entry.ranged != nullptr)
        {
            const auto& range = entry.ranged->getNormalisableRange();
            entry.minimum = range.start;
            entry.maximum = range.end;
        }

        // The cast catches integer parameters whatever isDiscrete reports for them.
        entry.stepped = parameter->isDiscrete() || parameter->isBoolean()
                        || dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr;
        // Has to follow the assignments of ranged and stepped, since the conversion reads both.
        entry.defaultValue = plainFromNormalised (entry, parameter->getDefaultValue());

        if (parameter->isAutomatable())
            entry.flags |= CLAP_PARAM_IS_AUTOMATABLE;

        if (entry.stepped)
            entry.flags |= CLAP_PARAM_IS_STEPPED;

        if (dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr || parameter->isBoolean())
            entry.flags |= CLAP_PARAM_IS_ENUM;

        parameters.push_back (entry);
    }

    // A second list of id and position pairs, sorted by id, lets findParameter search by halves
    // while the main list stays in the processor's order. Both must be rebuilt together.
    parameterIndexById.clear();

    for (size_t i = 0; i < parameters.size(); ++i)
        parameterIndexById.emplace_back (parameters[i].id, i);

    std::sort (parameterIndexById.begin(), parameterIndexById.end());
}

const ClapJuceWrapper::ParameterEntry* ClapJuceWrapper::findParameter (clap_id id) const noexcept
{
    // Pairs compare by id first, then position, and position 0 is the smallest, so the search
    // stops at the first pair with this id or a larger one. With pairs (5, 1) and (9, 0), looking
    // for 9 finds the second; looking for 7 stops there too, and the id check below rejects it.
    const auto found = std::lower_bound (parameterIndexById.begin(), parameterIndexById.end(), std::make_pair (id, size_t { 0 }));

    if (found == parameterIndexById.end() || found->first != id)
        return nullptr;

    // The pointer leads into the parameter list and holds until that list is rebuilt.
    return &parameters[found->second];
}

double ClapJuceWrapper::plainFromNormalised (const ParameterEntry& entry, float normalised) const
{
    if (entry.ranged == nullptr)
        return (double) juce::jlimit (0.0f, 1.0f, normalised);

    const auto plain = (double) entry.ranged->convertFrom0to1 (normalised);
    // Converting through float can leave a whole number slightly off, so a stepped value is
    // rounded: 2.9999998 is reported as 3.
    return entry.stepped ? std::round (plain) : plain;
}

float ClapJuceWrapper::normalisedFromPlain (const ParameterEntry& entry, double plain) const
{
    // Values outside the range are pulled to its ends: with -60 to 12, a host value of 20 becomes
    // 12. NaN is not caught by this, so paramsValueToText and applyParameterEvent refuse values
    // that are not finite before they call.
    plain = juce::jlimit (entry.minimum, entry.maximum, plain);

    // Stepped values are whole numbers; CLAP truncates, allowing for a host's rounding noise.
    if (entry.stepped)
        plain = std::trunc (plain + 1.0e-6);

    // Already between 0 and 1 after the limit above, so no further conversion is needed.
    if (entry.ranged == nullptr)
        return (float) plain;

    return entry.ranged->convertTo0to1 ((float) plain);
}

//==============================================================================
uint32_t ClapJuceWrapper::paramsCount() const
{
    return (uint32_t) parameters.size();
}

bool ClapJuceWrapper::paramsInfo (uint32_t index, clap_param_info_t* info) const
{
    if (info == nullptr || index >= parameters.size())
        return false;

    const auto& entry = parameters[index];
    // Clears the whole struct first, so fields not set below, such as the module path, read as
    // empty and not as whatever the host's memory held.
    std::memset (info, 0, sizeof (*info));
    info->id = entry.id;
    info->flags = entry.flags;
    // No cookie is offered; parameter events are resolved by id.
    info->cookie = nullptr;
    // The name is cut twice: getName limits characters and copyToUTF8 limits bytes, so a name with
    // multi-byte characters may end up shorter.
    entry.parameter->getName (CLAP_NAME_SIZE - 1).copyToUTF8 (info->name, sizeof (info->name));
    info->min_value = entry.minimum;
    info->max_value = entry.maximum;
    info->default_value = entry.defaultValue;
    return true;
}

bool ClapJuceWrapper::paramsValue (clap_id id, double* value) const
{
    const auto* entry = findParameter (id);

    if (entry == nullptr || value == nullptr)
        return false;

    *value = plainFromNormalised (*entry, entry->parameter->getValue());
    return true;
}

bool ClapJuceWrapper::paramsValueToText (clap_id id, double value, char* buffer, uint32_t capacity) const
{
    const auto* entry = findParameter (id);

    if (entry == nullptr || buffer == nullptr || capacity == 0 || ! std::isfinite (value))
        return false;

    // One byte is kept for the terminator, so a buffer of 256 asks for at most 255 characters.
    // This counts characters while the buffer counts bytes, so the copy below applies the byte
    // limit itself.
    const auto maxLength = (int) std::min<uint32_t> (capacity - 1, 1024);
    const auto text = entry->parameter->getText (normalisedFromPlain (*entry, value), maxLength);
    // Copies whole characters only and always terminates.
    text.copyToUTF8 (buffer, capacity);
    return true;
}

bool ClapJuceWrapper::paramsTextToValue (clap_id id, const char* text, double* value) const
{
    const auto* entry = findParameter (id);

    if (entry == nullptr || text == nullptr || value == nullptr)
        return false;

    // The framework's string handling trusts its UTF-8 and steps past the end of a text that
    // is not valid, so such a text is refused here, as is one beyond any sensible length.
    const auto length = strnlen (text, maxValueTextBytes + 1);

    // strnlen looks at one byte more than the limit, so a result above it means the text is too
    // long: 16777216 bytes pass, 16777217 do not. The limit also keeps the casts to int lossless.
    if (length > maxValueTextBytes || ! juce::CharPointer_UTF8::isValidString (text, (int) length))
        return false;

    const auto normalised = entry->parameter->getValueForText (juce::String::fromUTF8 (text, (int) length));

    // The text is parsed by the parameter's own code, which may yield NaN or infinity. The host's
    // value is left untouched in that case.
    if (! std::isfinite (normalised))
        return false;

    *value = plainFromNormalised (*entry, normalised);
    return true;
}

void ClapJuceWrapper::paramsFlush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    // A missing or incomplete input list skips the input alone; waiting changes are still sent
    // below.
    if (in != nullptr && in->size != nullptr && in->get != nullptr)
    {
        const auto numEvents = in->size (in);

        // Type numbers have meaning only within their event space, so the space is checked along
        // with the type. Other events are passed over.
        for (uint32_t i = 0; i < numEvents; ++i)
            if (const auto* header = in->get (in, i);
                header != nullptr && header->space_id == CLAP_CORE_EVENT_SPACE_ID && header->type == CLAP_EVENT_PARAM_VALUE)
                applyParameterEvent (*header);
    }

    // Sent after the host's values are applied, so a change the plug-in makes in response can
    // leave in the same call.
    sendOutgoingParameterEvents (out);
}

void ClapJuceWrapper::applyParameterEvent (const clap_event_header_t& header)
{
    const auto* event = eventAs<clap_event_param_value_t> (header);

    // eventAs returns null for an event too short to hold a value, so the fields are read only
    // after this check.
    if (event == nullptr || ! std::isfinite (event->value))
        return;

    const auto* entry = findParameter (event->param_id);

    if (entry == nullptr)
        return;

    const auto normalised = normalisedFromPlain (*entry, event->value);

    // A host may repeat a value the parameter already has; stopping here spares the listeners a
    // change that is none.
    if (entry->parameter->getValue() == normalised)
        return;

    // As the framework's VST3 client does: set, then tell the editor and other listeners,
    // marking this thread so the value is not sent back to the host. Host changes never
    // arrive on two threads at once (process and flush are never concurrent).
    entry->parameter->setValue (normalised);
    hostChangeThread = std::this_thread::get_id();
    entry->parameter->sendValueChangedMessageToListeners (normalised);
    // A default-constructed id matches no running thread, so the plug-in's own later changes on
    // this thread are sent to the host again.
    hostChangeThread = std::thread::id();
}

void ClapJuceWrapper::sendOutgoingParameterEvents (const clap_output_events_t* out)
{
    // Without somewhere to push, the queue is not drained, and its changes wait for the next call.
    if (out == nullptr || out->try_push == nullptr)
        return;

    outgoing.drain ([this, out] (const ClapParameterEventQueue::Item& item)
    {
        // Return leaves only this item's callback, so an index outside the list drops one item and
        // draining goes on.
        if (item.parameterIndex < 0 || (size_t) item.parameterIndex >= parameters.size())
            return;

        const auto& entry = parameters[(size_t) item.parameterIndex];

        if (item.kind == ClapParameterEventQueue::Kind::value)
        {
            // Zeroed, so the event time is 0, the start of the block.
            clap_event_param_value_t event {};
            event.header.size = sizeof (event);
            event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
            event.header.type = CLAP_EVENT_PARAM_VALUE;
            event.param_id = entry.id;
            // In CLAP -1 is the wildcard for note, port, channel and key, so the value applies to
            // the parameter as a whole and not to a single voice.
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            // The queue holds normalised values; the host gets the same plain units that
            // paramsInfo announced.
            event.value = plainFromNormalised (entry, item.normalisedValue);
            out->try_push (out, &event.header);
        }
        else
        {
            clap_event_param_gesture_t event {};
            event.header.size = sizeof (event);
            event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
            event.header.type = (uint16_t) (item.kind == ClapParameterEventQueue::Kind::gestureBegin
                                                ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                : CLAP_EVENT_PARAM_GESTURE_END);
            event.param_id = entry.id;
            out->try_push (out, &event.header);
        }
    });
}

void ClapJuceWrapper::requestParameterFlush()
{
    // CLAP does not allow request_flush on the audio thread, which is why queueOutgoing calls this
    // directly only on the message thread. A host without it is asked to process instead.
    if (hostParams != nullptr && hostParams->request_flush != nullptr)
        hostParams->request_flush (host);
    else if (host != nullptr && host->request_process != nullptr)
        host->request_process (host);
}

//==============================================================================
void ClapJuceWrapper::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // Two kinds of change are held back: a value the host itself has just set, recognised by the
    // thread delivering it, and values changed while a state is loading. Sending the first would
    // echo the host's automation back to it.
    if (hostChangeThread.load() != std::this_thread::get_id() && ! loadingState)
        queueOutgoing (ClapParameterEventQueue::Kind::value, index, newValue);
}

void ClapJuceWrapper::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // The 0.0f is a filler, as sendOutgoingParameterEvents reads no value for gestures.
    if (! loadingState)
        queueOutgoing (ClapParameterEventQueue::Kind::gestureBegin, index, 0.0f);
}

void ClapJuceWrapper::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (! loadingState)
        queueOutgoing (ClapParameterEventQueue::Kind::gestureEnd, index, 0.0f);
}

void ClapJuceWrapper::queueOutgoing (ClapParameterEventQueue::Kind kind, int index, float value)
{
    // Queued before the host is asked for anything, so a flush made in response finds the change
    // waiting.
    outgoing.push ({ kind, index, value });

    // While processing, the next block carries the change; otherwise the host is asked to flush.
    if (processing)
        return;

    // Asks without creating a message manager, so a call from another thread has no side effect
    // here.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        requestParameterFlush();
    }
    else
    {
        // The flag is set before the callback is requested; onMainThread clears it and makes the
        // flush request from there.
        flushRequested = true;
        requestMainThreadCallback();
    }
}
