#pragma once

#include "ClapAbi.h"
#include "ClapJuceInitialiser.h"
#include "ClapMessagePump.h"
#include "ClapParameterEventQueue.h"
#include "ClapPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

// Only declared here, so the wrapper's destructor must stay in the .cpp, where the type is
// complete; unique_ptr cannot delete an incomplete type.
class ClapEditorHost;

// The CLAP plug-in object around one framework processor. The host's calls arrive through
// clap_plugin_t and the extension tables; everything reaches the processor through the
// framework's AudioProcessor interface, as the framework's own format clients do.
class ClapJuceWrapper : private juce::AudioProcessorListener
{
public:
    ClapJuceWrapper (const clap_host_t* host, const clap_plugin_descriptor_t* descriptor,
                     std::unique_ptr<juce::AudioProcessor> processor);
    ~ClapJuceWrapper() override;

    // Points into this object, so it is valid until destroy.
    const clap_plugin_t* getClapPlugin() const noexcept { return &clapPlugin; }
    juce::AudioProcessor& getProcessor() const noexcept { return *processor; }

    // The stable CLAP id of a parameter: a 31-bit hash of its string id.
    static clap_id parameterIdFor (const juce::String& parameterId);

    // The largest block a host may announce: about 22 s at 48 kHz, far beyond any block a
    // host renders in one call, and the scratch for it (48 MiB) is still affordable. A larger
    // maximum is refused rather than reserved.
    static constexpr uint32_t maxBlockFrames = 1u << 20;
    // Screens run at 1x to 3x; beyond 4 the window's images outgrow what can be painted.
    static constexpr double maxHostScale = 4.0;

private:
    // What the host is told about one parameter, beside the framework object it stands for. The
    // pointers do not own: the parameters belong to the processor. An entry left at its defaults
    // has no valid id and a continuous range from 0 to 1.
    struct ParameterEntry
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        juce::RangedAudioParameter* ranged = nullptr;
        clap_id id = CLAP_INVALID_ID;
        clap_param_info_flags flags = 0;
        double minimum = 0.0, maximum = 1.0, defaultValue = 0.0;
        bool stepped = false;
    };

    static ClapJuceWrapper& from (const clap_plugin_t* plugin) noexcept;

    // Runs a host call that may allocate: memory running out fails the call and never
    // throws into the host.
    template <typename Result, typename Call>
    static Result failingOnAllocationFailure (Result failure, Call&& call) noexcept
    {
        try
        {
            return call();
        }
        catch (const std::bad_alloc&)
        {
            return failure;
        }
    }

    template <typename Call>
    static void ignoringAllocationFailure (Call&& call) noexcept
    {
        try
        {
            call();
        }
        catch (const std::bad_alloc&)
        {
        }
    }

    // An event of the given type, or nullptr when the host's event is too short to be one.
    template <typename EventType>
    static const EventType* eventAs (const clap_event_header_t& header) noexcept
    {
        // The cast relies on every CLAP event struct beginning with its header. Size is tested
        // with >= so that an event longer than the known struct is still accepted.
        return header.size >= sizeof (EventType) ? reinterpret_cast<const EventType*> (&header) : nullptr;
    }

    // Plug-in object
    bool init();
    void destroy();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t* process);
    const void* getExtension (const char* id) const;
    void onMainThread();

    // Process
    template <typename Sample>
    void processAudio (const clap_process_t& process);
    // The transport is a reference to a pointer, so the method can point the caller's variable at
    // another transport.
    void collectInputEvents (const clap_input_events_t* events, const clap_event_transport_t*& transport);
    void addNoteEvent (const clap_event_note_t& note, bool isOn);
    void addMidiBytes (const juce::uint8* bytes, int numBytes, uint32_t time);

    // Audio ports and note ports
    uint32_t audioPortCount (bool isInput) const;
    bool audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t* info) const;
    uint32_t notePortCount (bool isInput) const;
    bool notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t* info) const;

    // Parameters
    void buildParameterList();
    const ParameterEntry* findParameter (clap_id id) const noexcept;
    double plainFromNormalised (const ParameterEntry& entry, float normalised) const;
    float normalisedFromPlain (const ParameterEntry& entry, double plain) const;
    uint32_t paramsCount() const;
    bool paramsInfo (uint32_t index, clap_param_info_t* info) const;
    bool paramsValue (clap_id id, double* value) const;
    bool paramsValueToText (clap_id id, double value, char* buffer, uint32_t capacity) const;
    bool paramsTextToValue (clap_id id, const char* text, double* value) const;
    void paramsFlush (const clap_input_events_t* in, const clap_output_events_t* out);
    void applyParameterEvent (const clap_event_header_t& header);
    void sendOutgoingParameterEvents (const clap_output_events_t* out);
    void requestParameterFlush();

    // State
    bool stateSave (const clap_ostream_t* stream);
    bool stateLoad (const clap_istream_t* stream);

    // Latency and tail
    uint32_t latencySamples() const;
    uint32_t tailSamples() const;

    // GUI
    bool guiIsApiSupported (const char* api, bool isFloating) const;
    bool guiGetPreferredApi (const char** api, bool* isFloating) const;
    bool guiCreate (const char* api, bool isFloating);
    void guiDestroy();
    bool guiSetScale (double scale);
    bool guiGetSize (uint32_t* width, uint32_t* height) const;
    bool guiAdjustSize (uint32_t* width, uint32_t* height) const;
    bool guiSetSize (uint32_t width, uint32_t height);
    bool guiSetParent (const clap_window_t* window);
    bool guiShow();
    bool guiHide();

    // Processor listener: changes made inside the plug-in
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void queueOutgoing (ClapParameterEventQueue::Kind kind, int index, float value);
    void requestMainThreadCallback();

    // One set of tables serves all instances, as they hold no object: the instance comes with each
    // call as the clap_plugin_t argument.
    static const clap_plugin_audio_ports_t audioPortsExtension;
    static const clap_plugin_note_ports_t notePortsExtension;
    static const clap_plugin_params_t paramsExtension;
    static const clap_plugin_state_t stateExtension;
    static const clap_plugin_latency_t latencyExtension;
    static const clap_plugin_tail_t tailExtension;
    static const clap_plugin_gui_t guiExtension;
    static const clap_plugin_timer_support_t timerExtension;
    static const clap_plugin_posix_fd_support_t fdExtension;

    // Declared first: the framework's GUI support outlives everything below.
    ClapJuceInitialiser juceGui;

    const clap_host_t* host = nullptr;
    // This and the next three stay null until init has run, and after it where the host lacks the
    // extension. The host owns the tables.
    const clap_host_params_t* hostParams = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_latency_t* hostLatency = nullptr;
    const clap_host_gui_t* hostGui = nullptr;

    // Its address is handed to the host and its plugin_data points back here, so the wrapper must
    // stay where it was created.
    clap_plugin_t clapPlugin {};
    std::unique_ptr<juce::AudioProcessor> processor;
    std::vector<ParameterEntry> parameters;
    std::vector<std::pair<clap_id, size_t>> parameterIndexById;

    // Declared after the processor, so it would be destroyed before it. That is why the destructor
    // clears the processor's pointer to it and frees the processor in its body.
    ClapPlayHead playHead;
    ClapParameterEventQueue outgoing;
    ClapMessagePump messagePump;
    std::unique_ptr<ClapEditorHost> editorHost;
    double editorScale = 1.0;

    // Audio thread scratch, sized in activate
    juce::AudioBuffer<float> scratch32;
    juce::AudioBuffer<double> scratch64;
    std::vector<float*> channels32;
    std::vector<double*> channels64;
    juce::MidiBuffer midi;
    int midiBytesUsed = 0;
    // 65536 bytes, reserved by activate.
    static constexpr int midiCapacityBytes = 1 << 16;

    // The starting value lets tailSamples answer before the first activate: a tail of one second
    // is then 44100 samples.
    double sampleRate = 44100.0;
    uint32_t maxFramesCount = 0;
    bool initialised = false;
    // Set at the end of activate and cleared at the start of the release in deactivate. It also
    // decides how a new latency is announced: by a restart request while true, directly while
    // false.
    std::atomic<bool> active { false };
    // startProcessing raises this only while active is true, and deactivate clears it as well, so
    // a host that skips stop_processing does not leave it set.
    std::atomic<bool> processing { false };
    // Taken by onMainThread, which then calls requestParameterFlush.
    std::atomic<bool> flushRequested { false };
    // This and the next three are raised in audioProcessorChanged and taken in onMainThread. They
    // say that something changed, not how often.
    std::atomic<bool> rescanValuesPending { false };
    std::atomic<bool> rescanInfoPending { false };
    std::atomic<bool> markDirtyPending { false };
    std::atomic<bool> latencyChangedPending { false };
    std::atomic<bool> loadingState { false };
    // The thread handing a host value to the parameter's listeners, if any.
    std::atomic<std::thread::id> hostChangeThread {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapJuceWrapper)
};
