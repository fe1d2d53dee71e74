#pragma once

// A small CLAP host for the tests: loads the built quoravelGate.clap with dlopen, as a DAW
// does, and offers the host side of every extension the plug-in uses.

#include "ClapAbi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace claptest
{
// The path of the built plug-in (QG_CLAP_PATH overrides it).
std::string clapPath();

// The platform's loader: opens a module, finds a symbol in it, says why the last open failed.
void* openModule (const std::string& path);
void* findSymbol (void* module, const char* name);
std::string moduleError();

// The loaded module; loaded once and kept for the life of the process.
struct ClapModule
{
    static ClapModule& get();

    void* handle = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;
};

//==============================================================================
// Input events built by the test, in the order added.
class InputEvents
{
public:
    InputEvents();

    InputEvents& noteOn (uint32_t time, int channel, int key, double velocity = 0.8);
    InputEvents& noteOff (uint32_t time, int channel, int key, double velocity = 0.0);
    InputEvents& midi (uint32_t time, uint8_t status, uint8_t data1, uint8_t data2);
    InputEvents& sysex (uint32_t time, const std::vector<uint8_t>& bytes);
    InputEvents& paramValue (uint32_t time, clap_id id, double value);
    InputEvents& raw (const void* event, size_t size);

    const clap_input_events_t* list() const { return &events; }
    void clear() { storage.clear(); sysexData.clear(); }

private:
    clap_input_events_t events {};
    std::vector<std::vector<std::uint64_t>> storage; // aligned copies of each event
    std::vector<std::unique_ptr<std::vector<uint8_t>>> sysexData;
};

// Records what the plug-in pushes.
class OutputEvents
{
public:
    OutputEvents();

    const clap_output_events_t* list() const { return &events; }

    struct Recorded
    {
        uint16_t type;
        clap_id paramId;
        double value;
    };

    std::vector<Recorded> recorded;

private:
    clap_output_events_t events {};
};

// Streams that move at most chunkSize bytes per call.
class OutputStream
{
public:
    explicit OutputStream (size_t chunkSize = SIZE_MAX, int64_t failAfterBytes = -1);
    const clap_ostream_t* stream() const { return &ostream; }
    std::vector<uint8_t> data;

private:
    clap_ostream_t ostream {};
    size_t chunkSize;
    int64_t failAfterBytes;
};

class InputStream
{
public:
    explicit InputStream (std::vector<uint8_t> data, size_t chunkSize = SIZE_MAX, int64_t failAfterBytes = -1);
    const clap_istream_t* stream() const { return &istream; }

    // A stream of this many zero bytes, produced as it is read.
    static InputStream zeros (uint64_t size);

private:
    clap_istream_t istream {};
    std::vector<uint8_t> data;
    size_t chunkSize;
    int64_t failAfterBytes;
    uint64_t position = 0;
    uint64_t virtualSize = 0;
};

//==============================================================================
// The host object with its extensions; records what the plug-in asks of it.
class TestHost
{
public:
    struct Options
    {
        bool timerSupport = true;
        bool fdSupport = true;
        bool params = true;
        // Off: a bare host offering no extension at all, as some hosts scan with.
        bool anyExtension = true;
    };

    TestHost();
    explicit TestHost (Options options);
    ~TestHost();

    const clap_host_t* host() const { return &clapHost; }
    void setPlugin (const clap_plugin_t* p) { plugin = p; }

    // Runs the main-thread loop: the plug-in's file descriptors, timers and callbacks.
    void runLoop (int milliseconds);

    std::map<clap_id, uint32_t> timers;
    std::set<int> fds;
    std::vector<uint32_t> rescans;
    int flushRequests = 0;
    int callbackRequests = 0;
    int restartRequests = 0;
    int processRequests = 0;
    int resizeRequests = 0;
    int markDirtyCalls = 0;
    int timerCallbacks = 0;
    int fdCallbacks = 0;

private:
    static const void* CLAP_ABI getExtension (const clap_host_t*, const char*);
    static TestHost& from (const clap_host_t* h) { return *static_cast<TestHost*> (h->host_data); }

    Options options;
    clap_host_t clapHost {};
    const clap_plugin_t* plugin = nullptr;
    clap_id nextTimerId = 1;
    std::map<clap_id, int64_t> timerDue;
};

//==============================================================================
// One plug-in instance, created through the factory and initialised; destroyed with the object.
class PluginInstance
{
public:
    // From the loaded module's factory, or from the one given.
    explicit PluginInstance (TestHost& host, const clap_plugin_factory_t* factory = nullptr);
    ~PluginInstance();

    const clap_plugin_t* plugin = nullptr;
    const clap_plugin_params_t* params = nullptr;
    const clap_plugin_state_t* state = nullptr;
    const clap_plugin_audio_ports_t* audioPorts = nullptr;
    const clap_plugin_note_ports_t* notePorts = nullptr;
    const clap_plugin_latency_t* latency = nullptr;
    const clap_plugin_tail_t* tail = nullptr;
    const clap_plugin_gui_t* gui = nullptr;

    bool activate (double sampleRate = 48000.0, uint32_t maxFrames = 512);
    void deactivate();

    // The id of a parameter by its position (0 to 21).
    clap_id paramId (uint32_t index) const;
    double value (uint32_t index) const;
    std::string text (uint32_t index) const;
    // Sets a parameter through flush, as a host does while the plug-in is not processing.
    void setValue (uint32_t index, double plainValue);

    std::vector<uint8_t> saveState() const;
    bool loadState (const std::vector<uint8_t>& data, size_t chunkSize = SIZE_MAX) const;

private:
    bool active = false;
    bool processing = false;
};

// Audio for one block: 2 main in + 2 side in, 2 out, either precision.
template <typename Sample>
struct BlockBuffers
{
    BlockBuffers (uint32_t frames, bool inPlace);

    // Points the process record at these buffers.
    void attach (clap_process_t& process);

    uint32_t frames;
    bool inPlace;
    std::vector<std::vector<Sample>> mainIn, sideIn, mainOut;
    std::vector<Sample*> mainInPtrs, sideInPtrs, mainOutPtrs;
    clap_audio_buffer_t inputs[2] {};
    clap_audio_buffer_t outputs[1] {};
};

// A transport record at a sample position.
clap_event_transport_t makeTransport (int64_t samplePosition, double sampleRate, double bpm, bool playing);

// Captures what the calls in between write to standard output.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    std::string finish();

private:
    int savedFd = -1;
    std::FILE* file = nullptr;
    bool finished = false;
};
} // namespace claptest
