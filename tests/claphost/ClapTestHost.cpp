/*
 * Plays the host side of CLAP against a real plug-in binary, so a test can drive it through the
 * same C tables a DAW would use. ClapModule loads the binary and yields a factory; PluginInstance
 * creates a plug-in from it with a TestHost, then fetches the plug-in's extension tables. The C
 * tables reach their C++ objects through a context pointer set in the constructors. Requests from
 * the plug-in are recorded in TestHost; callbacks, timers and descriptors are then served by
 * runLoop on the calling thread. Event lists, streams, block buffers and transport records are the
 * data a test passes in or reads back.
 */
#include "ClapTestHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <io.h>
 #ifndef STDOUT_FILENO
  #define STDOUT_FILENO 1
 #endif
#else
 #include <dlfcn.h>
 #include <poll.h>
 #include <unistd.h>
#endif

namespace claptest
{
#ifdef _WIN32
void* openModule (const std::string& path) { return LoadLibraryA (path.c_str()); }
void* findSymbol (void* module, const char* name) { return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (module), name)); }
std::string moduleError() { return "LoadLibrary error " + std::to_string (GetLastError()); }
#else
// RTLD_NOW resolves every symbol here, so a missing one fails the load instead of a later call.
// RTLD_LOCAL keeps the module's symbols from satisfying lookups by modules loaded afterwards.
void* openModule (const std::string& path) { return dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* findSymbol (void* module, const char* name) { return dlsym (module, name); }
std::string moduleError()
{
    // dlerror clears its message on reading and gives null when nothing has failed since, which a
    // std::string cannot be built from.
    const char* text = dlerror();
    return text != nullptr ? text : "";
}
#endif

std::string clapPath()
{
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv ("QG_CLAP_PATH"); fromEnvironment != nullptr && *fromEnvironment != 0)
        return fromEnvironment;

    return QG_CLAP_FILE;
}

ClapModule& ClapModule::get()
{
    // A function-local static is initialised once, even with concurrent first callers. A failed
    // load is kept too: later calls return the same null pointers and do not try again.
    static ClapModule module = []
    {
        ClapModule m;
        // Stays loaded: hosts keep plug-in modules resident, and leak reports keep their stacks.
        m.handle = openModule (clapPath());

        if (m.handle != nullptr)
            m.entry = static_cast<const clap_plugin_entry_t*> (findSymbol (m.handle, "clap_entry"));

        // The entry must be initialised before it is asked for a factory. A failure at any stage
        // leaves factory null, so callers need to test just that one pointer.
        if (m.entry != nullptr && m.entry->init (clapPath().c_str()))
            m.factory = static_cast<const clap_plugin_factory_t*> (m.entry->get_factory (CLAP_PLUGIN_FACTORY_ID));

        return m;
    }();

    return module;
}

//==============================================================================
InputEvents::InputEvents()
{
    // The callbacks are lambdas without captures, as C function pointers require, so they find the
    // object through ctx. The object must therefore stay at its address while a plug-in holds the
    // list.
    events.ctx = this;
    events.size = [] (const clap_input_events_t* list) -> uint32_t
    {
        return (uint32_t) static_cast<const InputEvents*> (list->ctx)->storage.size();
    };
    events.get = [] (const clap_input_events_t* list, uint32_t index) -> const clap_event_header_t*
    {
        const auto& self = *static_cast<const InputEvents*> (list->ctx);
        // An index past the end gives null rather than reading outside the storage.
        return index < self.storage.size() ? reinterpret_cast<const clap_event_header_t*> (self.storage[index].data()) : nullptr;
    };
}

InputEvents& InputEvents::raw (const void* event, size_t size)
{
    // Rounds up to whole 8-byte words, so 13 bytes take (13 + 7) / 8 = 2 words. Storing words
    // rather than bytes gives the copy the alignment that the doubles and pointers inside events
    // need.
    std::vector<std::uint64_t> copy ((size + 7) / 8);
    std::memcpy (copy.data(), event, size);
    // Events keep the order in which they were added and are not sorted by time. CLAP expects a
    // sorted list, so add them with rising times.
    storage.push_back (std::move (copy));
    return *this;
}

namespace
{
clap_event_header_t header (uint32_t size, uint32_t time, uint16_t type)
{
    return { size, time, CLAP_CORE_EVENT_SPACE_ID, type, 0 };
}
} // namespace

InputEvents& InputEvents::noteOn (uint32_t time, int channel, int key, double velocity)
{
    // The -1 is the note id, meaning none is given, and the 0 after it is the port index. The
    // header's size has to be that of the full event, not of the header alone.
    clap_event_note_t e { header (sizeof (clap_event_note_t), time, CLAP_EVENT_NOTE_ON), -1, 0, (int16_t) channel,
                          (int16_t) key, velocity };
    return raw (&e, sizeof (e));
}

InputEvents& InputEvents::noteOff (uint32_t time, int channel, int key, double velocity)
{
    clap_event_note_t e { header (sizeof (clap_event_note_t), time, CLAP_EVENT_NOTE_OFF), -1, 0, (int16_t) channel,
                          (int16_t) key, velocity };
    return raw (&e, sizeof (e));
}

InputEvents& InputEvents::midi (uint32_t time, uint8_t status, uint8_t data1, uint8_t data2)
{
    clap_event_midi_t e { header (sizeof (clap_event_midi_t), time, CLAP_EVENT_MIDI), 0, { status, data1, data2 } };
    return raw (&e, sizeof (e));
}

InputEvents& InputEvents::sysex (uint32_t time, const std::vector<uint8_t>& bytes)
{
    // The CLAP event carries a pointer to the bytes, not the bytes themselves, so they are copied
    // here and live until clear() or the end of this object. The caller's vector may go away at
    // once.
    sysexData.push_back (std::make_unique<std::vector<uint8_t>> (bytes));
    clap_event_midi_sysex_t e { header (sizeof (clap_event_midi_sysex_t), time, CLAP_EVENT_MIDI_SYSEX), 0,
                                sysexData.back()->data(), (uint32_t) bytes.size() };
    return raw (&e, sizeof (e));
}

InputEvents& InputEvents::paramValue (uint32_t time, clap_id id, double value)
{
    // Zeroing first also leaves the cookie null, so the plug-in has to find the parameter by its
    // id.
    clap_event_param_value_t e {};
    e.header = header (sizeof (e), time, CLAP_EVENT_PARAM_VALUE);
    e.param_id = id;
    // In CLAP, -1 is a wildcard for note, port, channel and key: the value applies to the
    // parameter as a whole and not to one voice.
    e.note_id = -1;
    e.port_index = -1;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    return raw (&e, sizeof (e));
}

OutputEvents::OutputEvents()
{
    events.ctx = this;
    events.try_push = [] (const clap_output_events_t* list, const clap_event_header_t* event) -> bool
    {
        auto& self = *static_cast<OutputEvents*> (list->ctx);

        // The type decides which struct the header belongs to, so it must be checked before the
        // cast. The fields are copied out because the event need not outlive this call.
        if (event->type == CLAP_EVENT_PARAM_VALUE)
        {
            const auto& v = *reinterpret_cast<const clap_event_param_value_t*> (event);
            self.recorded.push_back ({ event->type, v.param_id, v.value });
        }
        else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END)
        {
            const auto& g = *reinterpret_cast<const clap_event_param_gesture_t*> (event);
            // Gestures carry no value, so 0.0 is a filler; tell them apart by type.
            self.recorded.push_back ({ event->type, g.param_id, 0.0 });
        }
        else
        {
            self.recorded.push_back ({ event->type, CLAP_INVALID_ID, 0.0 });
        }

        return true;
    };
}

//==============================================================================
OutputStream::OutputStream (size_t chunk, int64_t failAfter) : chunkSize (chunk), failAfterBytes (failAfter)
{
    ostream.ctx = this;
    ostream.write = [] (const clap_ostream_t* s, const void* buffer, uint64_t size) -> int64_t
    {
        auto& self = *static_cast<OutputStream*> (s->ctx);

        // The limit is tested before a write and does not shorten one. With chunks of 16 and a
        // limit of 20, two writes succeed and leave 32 bytes, and the third fails. A limit of 0
        // fails the first call; a negative one turns failure off.
        if (self.failAfterBytes >= 0 && (int64_t) self.data.size() >= self.failAfterBytes)
            return -1;

        // Accepting less than was offered is legal for a CLAP stream; the writer has to call again
        // with the rest.
        const auto n = (size_t) std::min<uint64_t> (size, self.chunkSize);
        const auto* bytes = static_cast<const uint8_t*> (buffer);
        self.data.insert (self.data.end(), bytes, bytes + n);
        return (int64_t) n;
    };
}

InputStream::InputStream (std::vector<uint8_t> d, size_t chunk, int64_t failAfter)
    : data (std::move (d)), chunkSize (chunk), failAfterBytes (failAfter), virtualSize (data.size())
{
    istream.ctx = this;
    istream.read = [] (const clap_istream_t* s, void* buffer, uint64_t size) -> int64_t
    {
        auto& self = *static_cast<InputStream*> (s->ctx);

        // Tested before the end of the data is, so a limit equal to the stream's size gives -1
        // where a plain stream would give 0.
        if (self.failAfterBytes >= 0 && (int64_t) self.position >= self.failAfterBytes)
            return -1;

        // The smallest of three bounds: the request, the chunk and what is left. At the end this
        // is 0, which CLAP reads as end of stream. Position never passes virtualSize, so the
        // unsigned subtraction cannot wrap.
        const auto n = std::min<uint64_t> ({ size, (uint64_t) self.chunkSize, self.virtualSize - self.position });

        // No stored data means a stream of zeros, so a huge stream costs no memory for its
        // content.
        if (self.data.empty())
            std::memset (buffer, 0, (size_t) n);
        else
            std::memcpy (buffer, self.data.data() + self.position, (size_t) n);

        self.position += n;
        return (int64_t) n;
    };
}

InputStream InputStream::zeros (uint64_t size)
{
    InputStream s ({});
    s.virtualSize = size;
    return s;
}

//==============================================================================
TestHost::TestHost() : TestHost (Options {}) {}

TestHost::TestHost (Options o) : options (o)
{
    clapHost.clap_version = { CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION };
    // The static from() casts this back to the TestHost, so every callback depends on it.
    clapHost.host_data = this;
    clapHost.name = "quoravelGate test host";
    clapHost.vendor = "Korvel Tonworks";
    clapHost.url = "";
    clapHost.version = "1.0";
    clapHost.get_extension = getExtension;
    // These requests are counted and nothing else happens inside the call. Of the three, runLoop
    // acts on callback requests; restart and process requests are left for the test to look at.
    clapHost.request_restart = [] (const clap_host_t* h) { ++from (h).restartRequests; };
    clapHost.request_process = [] (const clap_host_t* h) { ++from (h).processRequests; };
    clapHost.request_callback = [] (const clap_host_t* h) { ++from (h).callbackRequests; };
}

TestHost::~TestHost() = default;

const void* TestHost::getExtension (const clap_host_t* h, const char* id)
{
    auto& self = from (h);
    const std::string name (id != nullptr ? id : "");

    // The extension tables are static and shared by all hosts, so they hold no state; each
    // callback finds its own host from the pointer it is given.
    static const clap_host_params_t params {
        [] (const clap_host_t* hh, clap_param_rescan_flags flags) { from (hh).rescans.push_back (flags); },
        [] (const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [] (const clap_host_t* hh) { ++from (hh).flushRequests; },
    };
    static const clap_host_state_t state { [] (const clap_host_t* hh) { ++from (hh).markDirtyCalls; } };
    static const clap_host_latency_t latency { [] (const clap_host_t*) {} };
    static const clap_host_gui_t gui {
        [] (const clap_host_t*) {},
        [] (const clap_host_t* hh, uint32_t, uint32_t) { ++from (hh).resizeRequests; return true; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*, bool) {},
    };
    static const clap_host_timer_support_t timerSupport {
        [] (const clap_host_t* hh, uint32_t period, clap_id* timerId) {
            auto& host = from (hh);
            *timerId = host.nextTimerId++;
            host.timers[*timerId] = period;
            return true;
        },
        [] (const clap_host_t* hh, clap_id timerId) { return from (hh).timers.erase (timerId) == 1; },
    };
    static const clap_host_posix_fd_support_t fdSupport {
        [] (const clap_host_t* hh, int fd, clap_posix_fd_flags_t) { return from (hh).fds.insert (fd).second; },
        [] (const clap_host_t* hh, int fd, clap_posix_fd_flags_t) { return from (hh).fds.count (fd) == 1; },
        [] (const clap_host_t* hh, int fd) { return from (hh).fds.erase (fd) == 1; },
    };

    // Comes before the name checks, so a bare host refuses every extension whatever the other
    // options say.
    if (! self.options.anyExtension)
        return nullptr;
    if (name == CLAP_EXT_PARAMS && self.options.params)
        return &params;
    if (name == CLAP_EXT_STATE)
        return &state;
    if (name == CLAP_EXT_LATENCY)
        return &latency;
    if (name == CLAP_EXT_GUI)
        return &gui;
    if (name == CLAP_EXT_TIMER_SUPPORT && self.options.timerSupport)
        return &timerSupport;
    if (name == CLAP_EXT_POSIX_FD_SUPPORT && self.options.fdSupport)
        return &fdSupport;

    return nullptr;
}

void TestHost::runLoop (int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto now = [] { return std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now().time_since_epoch()).count(); };
    // The steady clock keeps the duration right even if the system time is changed. With 0
    // milliseconds the loop body does not run.
    const auto end = now() + milliseconds;

    const auto* timerExt = plugin != nullptr ? static_cast<const clap_plugin_timer_support_t*> (plugin->get_extension (plugin, CLAP_EXT_TIMER_SUPPORT)) : nullptr;
    const auto* fdExt = plugin != nullptr ? static_cast<const clap_plugin_posix_fd_support_t*> (plugin->get_extension (plugin, CLAP_EXT_POSIX_FD_SUPPORT)) : nullptr;

    while (now() < end)
    {
        if (callbackRequests > 0 && plugin != nullptr)
        {
            // Cleared before the call, so a request made from inside on_main_thread survives and
            // is served on the next pass. Several requests made before a pass lead to one call.
            callbackRequests = 0;
            plugin->on_main_thread (plugin);
        }

       #ifdef _WIN32
        // The plug-in's windows and the framework's message window live on this thread's queue.
        (void) fdExt;
        // Waits up to 5 ms but wakes early for a message. The queue is then emptied, as this
        // function does not wake again for messages that were already seen and left there.
        MsgWaitForMultipleObjects (0, nullptr, FALSE, 5, QS_ALLINPUT);
        for (MSG message; PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE);)
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }
       #else
        // A fresh list per pass, since callbacks may register or remove descriptors. With none
        // registered, poll simply sleeps for 5 ms, which keeps the loop from spinning.
        std::vector<pollfd> polls;
        for (auto fd : fds)
            polls.push_back ({ fd, POLLIN, 0 });

        ::poll (polls.data(), (nfds_t) polls.size(), 5);

        for (const auto& p : polls)
        {
            // The count check skips a descriptor that an earlier callback in this same pass has
            // unregistered. Errors and hang-ups are also passed on as readable, so that the
            // plug-in can notice them.
            if ((p.revents & (POLLIN | POLLERR | POLLHUP)) != 0 && fdExt != nullptr && fds.count (p.fd) == 1)
            {
                ++fdCallbacks;
                fdExt->on_fd (plugin, p.fd, CLAP_POSIX_FD_READ);
            }
        }
       #endif

        const auto t = now();
        // Walks a copy, because on_timer may register or unregister timers and would otherwise
        // invalidate the iteration.
        for (auto [id, period] : std::map<clap_id, uint32_t> (timers))
        {
            auto& due = timerDue[id];

            // Zero, the map's default, marks a timer not yet scheduled. One with a period of 30
            // first seen at 1000 is due at 1030, not at once.
            if (due == 0)
                due = t + period;

            if (t >= due && timerExt != nullptr && timers.count (id) == 1)
            {
                // The next time counts from now, not from the missed due time, so a late pass
                // gives one call rather than a burst. If a timer due at 1030 is served at 1041, it
                // is next due at 1071.
                due = t + period;
                ++timerCallbacks;
                timerExt->on_timer (plugin, id);
            }
        }
    }
}

//==============================================================================
PluginInstance::PluginInstance (TestHost& host, const clap_plugin_factory_t* factory)
{
    if (factory == nullptr)
        factory = ClapModule::get().factory;

    if (factory == nullptr)
        throw std::runtime_error ("the CLAP file did not load: " + clapPath());

    plugin = factory->create_plugin (factory, host.host(), "com.korveltonworks.quoravelGate");

    if (plugin == nullptr || ! plugin->init (plugin))
        throw std::runtime_error ("the plug-in could not be created");

    // runLoop serves the plug-in set last, so a second instance on the same host takes over the
    // loop. Requests made during init are already counted and wait for the first runLoop.
    host.setPlugin (plugin);

    const auto ext = [this] (const char* id) { return plugin->get_extension (plugin, id); };
    params = static_cast<const clap_plugin_params_t*> (ext (CLAP_EXT_PARAMS));
    state = static_cast<const clap_plugin_state_t*> (ext (CLAP_EXT_STATE));
    audioPorts = static_cast<const clap_plugin_audio_ports_t*> (ext (CLAP_EXT_AUDIO_PORTS));
    notePorts = static_cast<const clap_plugin_note_ports_t*> (ext (CLAP_EXT_NOTE_PORTS));
    latency = static_cast<const clap_plugin_latency_t*> (ext (CLAP_EXT_LATENCY));
    tail = static_cast<const clap_plugin_tail_t*> (ext (CLAP_EXT_TAIL));
    gui = static_cast<const clap_plugin_gui_t*> (ext (CLAP_EXT_GUI));
}

PluginInstance::~PluginInstance()
{
    if (plugin == nullptr)
        return;

    // CLAP requires a plug-in to be deactivated before it is destroyed. This does nothing if it
    // was never activated.
    deactivate();
    plugin->destroy (plugin);
}

bool PluginInstance::activate (double sampleRate, uint32_t maxFrames)
{
    if (! plugin->activate (plugin, sampleRate, 1, maxFrames))
        return false;

    // Recorded separately from processing: if start_processing fails, activate returns false, yet
    // deactivate still knows that the plug-in must be deactivated.
    active = true;
    processing = plugin->start_processing (plugin);
    return processing;
}

void PluginInstance::deactivate()
{
    // Undoes activate in reverse order, each step just if its counterpart succeeded. Clearing both
    // flags makes a second call harmless.
    if (processing)
        plugin->stop_processing (plugin);

    if (active)
        plugin->deactivate (plugin);

    processing = active = false;
}

clap_id PluginInstance::paramId (uint32_t index) const
{
    clap_param_info_t info {};
    return params->get_info (plugin, index, &info) ? info.id : CLAP_INVALID_ID;
}

double PluginInstance::value (uint32_t index) const
{
    // NaN stays if the plug-in writes no value, and it compares unequal to everything, so an
    // equality check on it fails.
    double v = std::nan ("");
    params->get_value (plugin, paramId (index), &v);
    return v;
}

std::string PluginInstance::text (uint32_t index) const
{
    char buffer[256] {};
    params->value_to_text (plugin, paramId (index), value (index), buffer, sizeof (buffer));
    return buffer;
}

void PluginInstance::setValue (uint32_t index, double plainValue)
{
    InputEvents in;
    // Time 0 because a flush has no block to place events in. What the plug-in pushes in reply
    // goes to a local list and is dropped.
    in.paramValue (0, paramId (index), plainValue);
    OutputEvents out;
    params->flush (plugin, in.list(), out.list());
}

std::vector<uint8_t> PluginInstance::saveState() const
{
    OutputStream out;
    // A refused save gives an empty vector.
    if (! state->save (plugin, out.stream()))
        return {};
    return out.data;
}

bool PluginInstance::loadState (const std::vector<uint8_t>& data, size_t chunkSize) const
{
    InputStream in (data, chunkSize);
    return state->load (plugin, in.stream());
}

//==============================================================================
template <typename Sample>
BlockBuffers<Sample>::BlockBuffers (uint32_t f, bool p)
    : frames (f), inPlace (p), mainIn (2, std::vector<Sample> (f)), sideIn (2, std::vector<Sample> (f)),
      mainOut (2, std::vector<Sample> (f))
{
    for (int c = 0; c < 2; ++c)
    {
        mainInPtrs.push_back (mainIn[(size_t) c].data());
        sideInPtrs.push_back (sideIn[(size_t) c].data());
        // In place, the output pointers are the main input's own, so results appear in mainIn and
        // mainOut stays untouched. The pointers are taken once, so the channel vectors must not be
        // resized afterwards.
        mainOutPtrs.push_back (inPlace ? mainIn[(size_t) c].data() : mainOut[(size_t) c].data());
    }
}

template <typename Sample>
void BlockBuffers<Sample>::attach (clap_process_t& process)
{
    // Resetting clears the pointer for the other precision, the latency and the constant mask, so
    // nothing from an earlier block is left.
    for (auto* b : { &inputs[0], &inputs[1], &outputs[0] })
        *b = {};

    if constexpr (std::is_same_v<Sample, float>)
    {
        inputs[0].data32 = mainInPtrs.data();
        inputs[1].data32 = sideInPtrs.data();
        outputs[0].data32 = mainOutPtrs.data();
    }
    else
    {
        inputs[0].data64 = mainInPtrs.data();
        inputs[1].data64 = sideInPtrs.data();
        outputs[0].data64 = mainOutPtrs.data();
    }

    inputs[0].channel_count = inputs[1].channel_count = outputs[0].channel_count = 2;
    process.frames_count = frames;
    // The record points into this object, which must outlive the process call. Input 0 is the main
    // pair and input 1 the side pair.
    process.audio_inputs = inputs;
    process.audio_inputs_count = 2;
    process.audio_outputs = outputs;
    process.audio_outputs_count = 1;
}

// The members are defined in this source file, so other sources can link against just the
// precisions instantiated here.
template struct BlockBuffers<float>;
template struct BlockBuffers<double>;

clap_event_transport_t makeTransport (int64_t samplePosition, double sampleRate, double bpm, bool playing)
{
    clap_event_transport_t t {};
    t.header = { sizeof (t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    t.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE | CLAP_TRANSPORT_HAS_BEATS_TIMELINE
              | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | (playing ? (uint32_t) CLAP_TRANSPORT_IS_PLAYING : 0u);
    const auto seconds = (double) samplePosition / sampleRate;
    // CLAP positions are fixed-point integers, scaled by a factor and rounded. For sample 48000 at
    // 48000 Hz and 120 bpm, seconds is 1.0 and the beat position is 1.0 * 120 / 60 = 2 beats.
    t.song_pos_seconds = (clap_sectime) std::llround (seconds * (double) CLAP_SECTIME_FACTOR);
    t.song_pos_beats = (clap_beattime) std::llround (seconds * bpm / 60.0 * (double) CLAP_BEATTIME_FACTOR);
    t.tempo = bpm;
    t.tsig_num = 4;
    t.tsig_denom = 4;
    return t;
}

//==============================================================================
StdoutCapture::StdoutCapture()
{
    // Text already buffered goes to the real output first; otherwise it would end up in the
    // capture.
    std::fflush (stdout);
    file = std::tmpfile();
    savedFd = ::dup (STDOUT_FILENO);
    ::dup2 (::fileno (file), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    // Restores standard output even when a test leaves early without calling finish.
    finish();
}

std::string StdoutCapture::finish()
{
    // A second call returns nothing, and the descriptors are not closed twice.
    if (finished)
        return {};

    finished = true;
    // Must come before the descriptor is put back, or text still in the buffer would go to the
    // real output and be missing from the result.
    std::fflush (stdout);
    ::dup2 (savedFd, STDOUT_FILENO);
    ::close (savedFd);

    std::string text;
    // The duplicated descriptor shares its offset with the file, so the captured writes have left
    // it at the end.
    std::rewind (file);
    char buffer[512];

    while (const auto n = std::fread (buffer, 1, sizeof (buffer), file))
        text.append (buffer, n);

    std::fclose (file);
    return text;
}
} // namespace claptest
