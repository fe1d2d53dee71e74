/*
 * Connects the CLAP C interface to one framework processor. The host calls function pointers in
 * clapPlugin or in the static extension tables; each entry that needs the instance recovers it
 * from plugin_data and forwards to a member. The order the code relies on is init, activate,
 * startProcessing, then the reverse, with destroy ending the object's life. Changes reported by
 * the processor travel the other way: a listener callback sets an atomic flag and asks for a
 * main-thread callback, and onMainThread turns the flags into host calls.
 */
#include "ClapJuceWrapper.h"
#include "ClapEditorHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

ClapJuceWrapper::ClapJuceWrapper (const clap_host_t* hostIn, const clap_plugin_descriptor_t* descriptor,
                                  std::unique_ptr<juce::AudioProcessor> processorIn)
    : host (hostIn), processor (std::move (processorIn))
{
    // The host hands this struct back with every call, and plugin_data is what from() casts back
    // to the wrapper. It has to be set before the host sees the struct.
    clapPlugin.desc = descriptor;
    clapPlugin.plugin_data = this;
    // Entries that may allocate run inside a guard that turns std::bad_alloc into a failure result
    // or a silent return. The guards are noexcept, so an exception of another type ends the
    // process instead of unwinding into the host's C code.
    clapPlugin.init = [] (const clap_plugin_t* p) { return failingOnAllocationFailure (false, [p] { return from (p).init(); }); };
    clapPlugin.destroy = [] (const clap_plugin_t* p) { from (p).destroy(); };
    clapPlugin.activate = [] (const clap_plugin_t* p, double rate, uint32_t minFrames, uint32_t maxFrames)
    { return failingOnAllocationFailure (false, [&] { return from (p).activate (rate, minFrames, maxFrames); }); };
    clapPlugin.deactivate = [] (const clap_plugin_t* p) { from (p).deactivate(); };
    clapPlugin.start_processing = [] (const clap_plugin_t* p) { return from (p).startProcessing(); };
    clapPlugin.stop_processing = [] (const clap_plugin_t* p) { from (p).stopProcessing(); };
    clapPlugin.reset = [] (const clap_plugin_t* p) { from (p).reset(); };
    clapPlugin.process = [] (const clap_plugin_t* p, const clap_process_t* block) { return from (p).process (block); };
    clapPlugin.get_extension = [] (const clap_plugin_t* p, const char* id) { return from (p).getExtension (id); };
    clapPlugin.on_main_thread = [] (const clap_plugin_t* p) { ignoringAllocationFailure ([p] { from (p).onMainThread(); }); };

    // The parameter list is complete before the listener is added, because a parameter callback
    // leads to an index into that list.
    processor->setPlayHead (&playHead);
    buildParameterList();
    processor->addListener (this);
}

ClapJuceWrapper::~ClapJuceWrapper()
{
    // The listener goes first, so nothing reported during the tear-down reaches a half-destroyed
    // wrapper. The editor host was built on a reference to the processor and must be gone before
    // it, and the play head is taken away while the processor still exists. The GUI support,
    // declared first in the class, is destroyed last.
    processor->removeListener (this);
    editorHost = nullptr;
    messagePump.detach();
    processor->setPlayHead (nullptr);
    processor = nullptr;
}

ClapJuceWrapper& ClapJuceWrapper::from (const clap_plugin_t* plugin) noexcept
{
    return *static_cast<ClapJuceWrapper*> (plugin->plugin_data);
}

//==============================================================================
bool ClapJuceWrapper::init()
{
    // Settles the framework's message thread, which other threads' creations read.
    const std::lock_guard<std::recursive_mutex> settingUp (ClapJuceInitialiser::frameworkLock());

    // A repeated init succeeds without attaching the message pump a second time.
    if (initialised)
        return true;

    // CLAP forbids asking the host for extensions before init, so the lookups are made here and
    // not in the constructor. An extension the host lacks stays null, which is why each use checks
    // its pointer and the function inside it.
    const auto extension = [this] (const char* id)
    {
        return host != nullptr && host->get_extension != nullptr ? host->get_extension (host, id) : nullptr;
    };

    hostParams = static_cast<const clap_host_params_t*> (extension (CLAP_EXT_PARAMS));
    hostState = static_cast<const clap_host_state_t*> (extension (CLAP_EXT_STATE));
    hostLatency = static_cast<const clap_host_latency_t*> (extension (CLAP_EXT_LATENCY));
    hostGui = static_cast<const clap_host_gui_t*> (extension (CLAP_EXT_GUI));

    // init is the first call the host must make on its main thread; the factory may have been
    // called elsewhere, so the framework's message thread is settled here.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    messagePump.attach (host);
    initialised = true;
    return true;
}

void ClapJuceWrapper::destroy()
{
    // The framework may stop with the last instance, never while another is being created.
    const std::lock_guard<std::recursive_mutex> tearingDown (ClapJuceInitialiser::frameworkLock());

    // A host that forgot to close the editor or to deactivate still gets a clean shut-down.
    guiDestroy();

    // deactivate releases the processor's resources, so it has to run while the processor is still
    // alive.
    if (active)
        deactivate();

    // The wrapper owns itself from the host's point of view: it must live on the heap, and nothing
    // may touch a member after this. The lock is a static outside the object, so releasing it
    // afterwards is still valid.
    delete this;
}

bool ClapJuceWrapper::activate (double newSampleRate, uint32_t, uint32_t maxFrames)
{
    // Written as a negated comparison so that a NaN rate is refused as well as zero and negative
    // ones. The upper limit also keeps the casts to int below lossless: 1048576 frames pass,
    // 1048577 do not.
    if (active || ! (newSampleRate > 0.0) || maxFrames == 0 || maxFrames > maxBlockFrames)
        return false;

    sampleRate = newSampleRate;
    maxFramesCount = maxFrames;

    // One set of channels serves input and output, so the larger count decides: 2 in and 6 out
    // give 6. The 1 covers a processor without audio, where both counts are 0.
    const auto numChannels = std::max ({ 1, processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels() });
    scratch32.setSize (numChannels, (int) maxFrames);
    scratch64.setSize (numChannels, (int) maxFrames);
    channels32.assign ((size_t) numChannels, nullptr);
    channels64.assign ((size_t) numChannels, nullptr);
    // Reserved here so that adding events during a block needs no allocation while they fit in
    // this space.
    midi.ensureSize ((size_t) midiCapacityBytes);

    processor->setRateAndBufferSizeDetails (sampleRate, (int) maxFrames);
    processor->prepareToPlay (sampleRate, (int) maxFrames);
    // Set last: an allocation that fails above leaves the instance inactive, and the host may try
    // again.
    active = true;
    return true;
}

void ClapJuceWrapper::deactivate()
{
    if (! active)
        return;

    // Both flags drop before the resources go, so startProcessing refuses until the next
    // successful activate. processing is cleared too in case the host skipped stopProcessing; left
    // set, it would make queueOutgoing wait for a block that is not coming.
    active = false;
    processing = false;
    processor->releaseResources();
}

bool ClapJuceWrapper::startProcessing()
{
    if (! active)
        return false;

    // queueOutgoing reads this flag to decide whether a block will carry a change or the host must
    // be asked to flush.
    processing = true;
    return true;
}

void ClapJuceWrapper::stopProcessing()
{
    processing = false;
}

void ClapJuceWrapper::reset()
{
    processor->reset();
}

const void* ClapJuceWrapper::getExtension (const char* id) const
{
    if (id == nullptr)
        return nullptr;

    // Ids are compared by content, since the host passes its own copy of the string. The tables
    // returned below are static and shared by the instances, so the pointers stay valid for as
    // long as the code is loaded.
    const auto is = [id] (const char* other) { return std::strcmp (id, other) == 0; };

    if (is (CLAP_EXT_AUDIO_PORTS))     return &audioPortsExtension;
    if (is (CLAP_EXT_NOTE_PORTS))      return &notePortsExtension;
    if (is (CLAP_EXT_PARAMS))          return &paramsExtension;
    if (is (CLAP_EXT_STATE))           return &stateExtension;
    if (is (CLAP_EXT_LATENCY))         return &latencyExtension;
    if (is (CLAP_EXT_TAIL))            return &tailExtension;

    // A processor without an editor does not offer the extension at all, so the host need not call
    // create to find out.
    if (processor->hasEditor() && is (CLAP_EXT_GUI))
        return &guiExtension;

   #if JUCE_LINUX || JUCE_BSD
    // The host's timer and file descriptor callbacks feed the message pump, and are offered only
    // on the platforms named in this condition.
    if (is (CLAP_EXT_TIMER_SUPPORT))      return &timerExtension;
    if (is (CLAP_EXT_POSIX_FD_SUPPORT))   return &fdExtension;
   #endif

    return nullptr;
}

void ClapJuceWrapper::onMainThread()
{
    messagePump.syncOnMainThread();

    // exchange reads and clears in one step, before the host is called. Several changes made
    // before this callback become one rescan, while a change arriving during the rescan sets the
    // flag again and is handled next time. The flag is cleared even if the host has no parameter
    // extension.
    if (rescanValuesPending.exchange (false) && hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (host, CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT);

    if (rescanInfoPending.exchange (false) && hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (host, CLAP_PARAM_RESCAN_INFO | CLAP_PARAM_RESCAN_TEXT);

    if (markDirtyPending.exchange (false) && hostState != nullptr && hostState->mark_dirty != nullptr)
        hostState->mark_dirty (host);

    if (latencyChangedPending.exchange (false))
    {
        // The latency may only change while inactive; otherwise the host restarts us first.
        if (active)
        {
            if (host->request_restart != nullptr)
                host->request_restart (host);
        }
        else if (hostLatency != nullptr && hostLatency->changed != nullptr)
        {
            hostLatency->changed (host);
        }
    }

    // Set by queueOutgoing when a parameter changed off the message thread; the flush request is
    // made here on its behalf.
    if (flushRequested.exchange (false))
        requestParameterFlush();
}

void ClapJuceWrapper::requestMainThreadCallback()
{
    // CLAP allows this request from any thread, which makes it the way for listener callbacks to
    // reach the main thread.
    if (host != nullptr && host->request_callback != nullptr)
        host->request_callback (host);
}

void ClapJuceWrapper::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // The processor may report changes from threads other than the main one, while CLAP wants
    // rescans and dirty marks on the main thread. So this only records what changed.
    if (details.latencyChanged)
        latencyChangedPending = true;

    if (details.parameterInfoChanged)
        rescanInfoPending = true;

    if (details.programChanged)
        rescanValuesPending = true;

    if (details.nonParameterStateChanged)
        markDirtyPending = true;

    // The request follows the flags, so the callback it causes finds them already set.
    if (details.latencyChanged || details.parameterInfoChanged || details.programChanged
        || details.nonParameterStateChanged)
        requestMainThreadCallback();
}

//==============================================================================
uint32_t ClapJuceWrapper::latencySamples() const
{
    // A negative latency is reported as 0, since the cast to unsigned would turn -1 into
    // 4294967295.
    return (uint32_t) std::max (0, processor->getLatencySamples());
}

uint32_t ClapJuceWrapper::tailSamples() const
{
    const auto seconds = processor->getTailLengthSeconds();

    // Negative, zero and NaN lengths all fail this comparison and count as no tail.
    if (! (seconds > 0.0))
        return 0;

    // 2.5 seconds at 48000 Hz give 120000 samples. An infinite tail, or one too long for a signed
    // 32-bit count, becomes INT32_MAX, which CLAP reads as infinite. Before the first activate the
    // rate is the 44100 default.
    const auto samples = seconds * sampleRate;

    if (! std::isfinite (samples) || samples >= (double) std::numeric_limits<int32_t>::max())
        return (uint32_t) std::numeric_limits<int32_t>::max();

    return (uint32_t) std::llround (samples);
}

//==============================================================================
const clap_plugin_latency_t ClapJuceWrapper::latencyExtension {
    [] (const clap_plugin_t* p) { return from (p).latencySamples(); },
};

const clap_plugin_tail_t ClapJuceWrapper::tailExtension {
    [] (const clap_plugin_t* p) { return from (p).tailSamples(); },
};

// The entries of this table and the others are matched by position to the fields of the CLAP
// struct, so their order must follow its declaration.
const clap_plugin_audio_ports_t ClapJuceWrapper::audioPortsExtension {
    [] (const clap_plugin_t* p, bool isInput) { return from (p).audioPortCount (isInput); },
    [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    { return from (p).audioPortInfo (index, isInput, info); },
};

const clap_plugin_note_ports_t ClapJuceWrapper::notePortsExtension {
    [] (const clap_plugin_t* p, bool isInput) { return from (p).notePortCount (isInput); },
    [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_note_port_info_t* info)
    { return from (p).notePortInfo (index, isInput, info); },
};

const clap_plugin_params_t ClapJuceWrapper::paramsExtension {
    [] (const clap_plugin_t* p) { return from (p).paramsCount(); },
    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    { return failingOnAllocationFailure (false, [&] { return from (p).paramsInfo (index, info); }); },
    [] (const clap_plugin_t* p, clap_id id, double* value) { return from (p).paramsValue (id, value); },
    [] (const clap_plugin_t* p, clap_id id, double value, char* buffer, uint32_t capacity)
    { return failingOnAllocationFailure (false, [&] { return from (p).paramsValueToText (id, value, buffer, capacity); }); },
    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value)
    { return failingOnAllocationFailure (false, [&] { return from (p).paramsTextToValue (id, text, value); }); },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    { ignoringAllocationFailure ([&] { from (p).paramsFlush (in, out); }); },
};

const clap_plugin_state_t ClapJuceWrapper::stateExtension {
    [] (const clap_plugin_t* p, const clap_ostream_t* stream)
    { return failingOnAllocationFailure (false, [&] { return from (p).stateSave (stream); }); },
    [] (const clap_plugin_t* p, const clap_istream_t* stream)
    { return failingOnAllocationFailure (false, [&] { return from (p).stateLoad (stream); }); },
};

// The entries that answer false without looking at the instance are can_resize, get_resize_hints
// and set_transient, and the empty one is suggest_title: the editor is embedded and its size is
// not the host's to choose.
const clap_plugin_gui_t ClapJuceWrapper::guiExtension {
    [] (const clap_plugin_t* p, const char* api, bool floating) { return from (p).guiIsApiSupported (api, floating); },
    [] (const clap_plugin_t* p, const char** api, bool* floating) { return from (p).guiGetPreferredApi (api, floating); },
    [] (const clap_plugin_t* p, const char* api, bool floating)
    { return failingOnAllocationFailure (false, [&] { return from (p).guiCreate (api, floating); }); },
    [] (const clap_plugin_t* p) { ignoringAllocationFailure ([p] { from (p).guiDestroy(); }); },
    [] (const clap_plugin_t* p, double scale)
    { return failingOnAllocationFailure (false, [&] { return from (p).guiSetScale (scale); }); },
    [] (const clap_plugin_t* p, uint32_t* w, uint32_t* h) { return from (p).guiGetSize (w, h); },
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; },
    [] (const clap_plugin_t* p, uint32_t* w, uint32_t* h) { return from (p).guiAdjustSize (w, h); },
    [] (const clap_plugin_t* p, uint32_t w, uint32_t h) { return from (p).guiSetSize (w, h); },
    [] (const clap_plugin_t* p, const clap_window_t* window)
    { return failingOnAllocationFailure (false, [&] { return from (p).guiSetParent (window); }); },
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) { return failingOnAllocationFailure (false, [p] { return from (p).guiShow(); }); },
    [] (const clap_plugin_t* p) { return failingOnAllocationFailure (false, [p] { return from (p).guiHide(); }); },
};

const clap_plugin_timer_support_t ClapJuceWrapper::timerExtension {
    [] (const clap_plugin_t* p, clap_id id) { ignoringAllocationFailure ([&] { from (p).messagePump.onTimer (id); }); },
};

const clap_plugin_posix_fd_support_t ClapJuceWrapper::fdExtension {
    [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t)
    { ignoringAllocationFailure ([&] { from (p).messagePump.onFd (fd); }); },
};
