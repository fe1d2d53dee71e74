/*
 * Declares the structs, function tables and constants through which a CLAP host and a plug-in talk
 * across a plain C boundary. The host starts at clap_plugin_entry, asks it for a factory by string
 * id, and has the factory create a clap_plugin; further abilities are then looked up by id through
 * get_extension on either side. Audio, events and transport reach the plug-in together in
 * clap_process. Since both sides are compiled separately, field order, field types and numeric
 * values are the contract: changing one here breaks the match without any compile error.
 */
#pragma once

// The parts of the CLAP 1.2.7 C ABI that the wrapper and the test host use, declared
// field for field as the ABI lays them out, so any CLAP host can load the plug-in.

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined _WIN32 || defined __CYGWIN__
 // Caller and callee must agree on who cleans the stack. Spelling the convention out keeps that
 // true on 32-bit Windows even when a build changes the compiler's default.
 #define CLAP_ABI __cdecl
 #ifdef __GNUC__
  #define CLAP_EXPORT __attribute__ ((dllexport))
 #else
  #define CLAP_EXPORT __declspec (dllexport)
 #endif
#else
 #define CLAP_ABI
 // Keeps the marked symbol visible to the host when the rest of the binary is built with hidden
 // visibility.
 #define CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

//==============================================================================
// Core types

typedef struct clap_version
{
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
} clap_version_t;

// These name the ABI revision the declarations follow; changing them moves no field.
#define CLAP_VERSION_MAJOR 1
#define CLAP_VERSION_MINOR 2
#define CLAP_VERSION_REVISION 7

typedef uint32_t clap_id;
// Reserved to mean no id, so no parameter or port may use 4294967295 as its own.
#define CLAP_INVALID_ID UINT32_MAX

typedef int64_t clap_beattime;
typedef int64_t clap_sectime;
// Times are fixed-point integers with 31 fractional bits: 4.5 beats are stored as 9663676416, and
// dividing by the factor as a double gives 4.5 back. The LL suffix matters, because 1 << 31 does
// not fit a 32-bit int.
#define CLAP_BEATTIME_FACTOR (1LL << 31)
#define CLAP_SECTIME_FACTOR (1LL << 31)

enum
{
    // Sizes of arrays embedded in the structs below, terminator included, so a name holds at most
    // 255 bytes of text. They are part of the layout.
    CLAP_NAME_SIZE = 256,
    CLAP_PATH_SIZE = 1024
};

//==============================================================================
// Events

typedef struct clap_event_header
{
    // Size of the whole event, this header included, which lets a receiver copy or step over an
    // event of a type it doesn't know.
    uint32_t size;
    // Offset in samples from the start of the block, not a song position.
    uint32_t time;
    // The type numbers below have their meaning only in the core space, so this has to be checked
    // before type is used to choose a cast.
    uint16_t space_id;
    uint16_t type;
    uint32_t flags;
} clap_event_header_t;

#define CLAP_CORE_EVENT_SPACE_ID ((uint16_t) 0)

enum clap_event_flags
{
    CLAP_EVENT_IS_LIVE = 1 << 0,
    CLAP_EVENT_DONT_RECORD = 1 << 1
};

enum
{
    // The type decides which struct the header pointer may be cast to: 0 to 3 are clap_event_note,
    // 5 is clap_event_param_value, 7 and 8 are clap_event_param_gesture.
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_CHOKE = 2,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI_SYSEX = 11,
    CLAP_EVENT_MIDI2 = 12
};

typedef struct clap_event_note
{
    // The header comes first in each event struct, so a pointer to the event and a pointer to its
    // header are the same address; lists pass the header and the receiver casts it back.
    clap_event_header_t header;
    // The note address is signed because -1 stands for unspecified, which acts as a wildcard when
    // events are matched to notes.
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // A fraction from 0 to 1, not a MIDI byte. On 64-bit targets six padding bytes precede it: key
    // ends at 26, velocity starts at 32, and the struct takes 40.
    double velocity;
} clap_event_note_t;

typedef struct clap_event_param_value
{
    clap_event_header_t header;
    clap_id param_id;
    // The pointer the plug-in gave out in clap_param_info, handed back to save a lookup. It may be
    // null, so param_id has to be enough on its own.
    void* cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // In the parameter's own units, between its min_value and max_value, not normalised to 0 to 1.
    double value;
} clap_event_param_value_t;

typedef struct clap_event_param_gesture
{
    clap_event_header_t header;
    // Begin and end events bracket one user edit of this parameter, so that the host can record it
    // as a single touch.
    clap_id param_id;
} clap_event_param_gesture_t;

enum clap_transport_flags
{
    // The HAS flags tell which transport fields hold real data; without HAS_TEMPO, for example,
    // the tempo must not be used.
    CLAP_TRANSPORT_HAS_TEMPO = 1 << 0,
    CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 1 << 1,
    CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 1 << 2,
    CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 1 << 3,
    CLAP_TRANSPORT_IS_PLAYING = 1 << 4,
    CLAP_TRANSPORT_IS_RECORDING = 1 << 5,
    CLAP_TRANSPORT_IS_LOOP_ACTIVE = 1 << 6,
    CLAP_TRANSPORT_IS_WITHIN_PRE_ROLL = 1 << 7
};

typedef struct clap_event_transport
{
    clap_event_header_t header;
    // Holds the clap_transport_flags; the flags inside the header are the general event flags.
    uint32_t flags;
    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;
    double tempo;
    // Change of tempo per sample, so a ramp can be followed within the block: 120 with an
    // increment of 0.001 reaches 120.1 after 100 samples.
    double tempo_inc;
    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;
    clap_beattime bar_start;
    int32_t bar_number;
    uint16_t tsig_num;
    uint16_t tsig_denom;
} clap_event_transport_t;

typedef struct clap_event_midi
{
    clap_event_header_t header;
    uint16_t port_index;
    // Room for one short message; system exclusive data, whose length varies, has its own event.
    uint8_t data[3];
} clap_event_midi_t;

typedef struct clap_event_midi_sysex
{
    clap_event_header_t header;
    uint16_t port_index;
    // Borrowed memory: copying the event by its header size copies this pointer and not the bytes,
    // so a receiver that keeps the message past the call has to copy the contents as well.
    const uint8_t* buffer;
    uint32_t size;
} clap_event_midi_sysex_t;

typedef struct clap_input_events
{
    void* ctx;
    // The list is passed back as the first argument so that the implementation can reach its own
    // ctx; plain C has no other way to carry state.
    uint32_t (CLAP_ABI* size) (const struct clap_input_events* list);
    // Events come in order of time, which allows a block to be split at each event in a single
    // pass. The returned event stays the property of the list.
    const clap_event_header_t* (CLAP_ABI* get) (const struct clap_input_events* list, uint32_t index);
} clap_input_events_t;

typedef struct clap_output_events
{
    void* ctx;
    // Events have to be pushed in time order. The receiver takes a copy, so a local variable will
    // do as the source; false means the event was not accepted.
    bool (CLAP_ABI* try_push) (const struct clap_output_events* list, const clap_event_header_t* event);
} clap_output_events_t;

//==============================================================================
// Audio buffers and the process call

typedef struct clap_audio_buffer
{
    // One pointer per channel. A buffer carries either 32-bit or 64-bit samples, so the pointer
    // that is set tells which to use.
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    // Bit n says that channel n holds one value for the whole block: 2 marks just the second
    // channel. It is a hint, and the samples must still be filled in.
    uint64_t constant_mask;
} clap_audio_buffer_t;

enum
{
    CLAP_PROCESS_ERROR = 0,
    CLAP_PROCESS_CONTINUE = 1,
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
    CLAP_PROCESS_TAIL = 3,
    CLAP_PROCESS_SLEEP = 4
};
// A fixed-width integer and not the enum itself, whose size the compiler may choose; the same
// holds for the flag types further down.
typedef int32_t clap_process_status;

typedef struct clap_process
{
    // A running sample count, or -1 when the host has none.
    int64_t steady_time;
    uint32_t frames_count;
    // Null when the host runs free without a timeline, so it needs a test before use.
    const clap_event_transport_t* transport;
    const clap_audio_buffer_t* audio_inputs;
    // Not const, unlike the inputs, because the plug-in also writes the constant mask. An output
    // may share its memory with an input when the ports were declared as an in-place pair.
    clap_audio_buffer_t* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events_t* in_events;
    const clap_output_events_t* out_events;
} clap_process_t;

//==============================================================================
// Host, plug-in, factory and entry

typedef struct clap_host
{
    clap_version_t clap_version;
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // Returns null for an extension the host doesn't offer. It may not be called until the
    // plug-in's init is running.
    const void* (CLAP_ABI* get_extension) (const struct clap_host* host, const char* extension_id);
    void (CLAP_ABI* request_restart) (const struct clap_host* host);
    void (CLAP_ABI* request_process) (const struct clap_host* host);
    // The request functions just ask and return; this one leads to a later call of on_main_thread,
    // which is how work moves off the audio thread.
    void (CLAP_ABI* request_callback) (const struct clap_host* host);
} clap_host_t;

typedef struct clap_plugin_descriptor
{
    clap_version_t clap_version;
    // Hosts store this in projects to find the plug-in again, so it has to stay the same between
    // releases.
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    // An array of strings ended by a null pointer; there is no count.
    const char* const* features;
} clap_plugin_descriptor_t;

typedef struct clap_plugin
{
    const clap_plugin_descriptor_t* desc;
    // Belongs to the plug-in, which finds its own object here from the pointer passed to each
    // call.
    void* plugin_data;
    // Comes first after creation. The calls then nest: activate, start_processing, process,
    // stop_processing, deactivate, and finally destroy. After a false result the host goes
    // straight to destroy.
    bool (CLAP_ABI* init) (const struct clap_plugin* plugin);
    void (CLAP_ABI* destroy) (const struct clap_plugin* plugin);
    // The rate and the frame limits hold until deactivate, so buffers can be allocated here and
    // process needs no allocation.
    bool (CLAP_ABI* activate) (const struct clap_plugin* plugin, double sample_rate, uint32_t min_frames_count,
                               uint32_t max_frames_count);
    void (CLAP_ABI* deactivate) (const struct clap_plugin* plugin);
    bool (CLAP_ABI* start_processing) (const struct clap_plugin* plugin);
    void (CLAP_ABI* stop_processing) (const struct clap_plugin* plugin);
    void (CLAP_ABI* reset) (const struct clap_plugin* plugin);
    clap_process_status (CLAP_ABI* process) (const struct clap_plugin* plugin, const clap_process_t* process);
    const void* (CLAP_ABI* get_extension) (const struct clap_plugin* plugin, const char* id);
    void (CLAP_ABI* on_main_thread) (const struct clap_plugin* plugin);
} clap_plugin_t;

#define CLAP_PLUGIN_FACTORY_ID "clap.plugin-factory"

typedef struct clap_plugin_factory
{
    uint32_t (CLAP_ABI* get_plugin_count) (const struct clap_plugin_factory* factory);
    // The index runs from 0 to one below the count, and the descriptor remains the property of the
    // plug-in library.
    const clap_plugin_descriptor_t* (CLAP_ABI* get_plugin_descriptor) (const struct clap_plugin_factory* factory,
                                                                        uint32_t index);
    // Returns null on failure. The new instance may keep the host pointer, but must leave the
    // host's functions alone until init.
    const clap_plugin_t* (CLAP_ABI* create_plugin) (const struct clap_plugin_factory* factory,
                                                    const clap_host_t* host, const char* plugin_id);
} clap_plugin_factory_t;

typedef struct clap_plugin_entry
{
    clap_version_t clap_version;
    // Has to succeed before get_factory is used; deinit balances it.
    bool (CLAP_ABI* init) (const char* plugin_path);
    void (CLAP_ABI* deinit) (void);
    const void* (CLAP_ABI* get_factory) (const char* factory_id);
} clap_plugin_entry_t;

//==============================================================================
// Extensions

#define CLAP_EXT_AUDIO_PORTS "clap.audio-ports"
#define CLAP_PORT_MONO "mono"
#define CLAP_PORT_STEREO "stereo"

enum
{
    CLAP_AUDIO_PORT_IS_MAIN = 1 << 0,
    CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1 << 1,
    CLAP_AUDIO_PORT_PREFERS_64BITS = 1 << 2,
    CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1 << 3
};

typedef struct clap_audio_port_info
{
    clap_id id;
    // Stored inline, so the callee writes into the caller's struct and no string changes owner.
    char name[CLAP_NAME_SIZE];
    uint32_t flags;
    uint32_t channel_count;
    const char* port_type;
    // The id of the port in the other direction that may share its buffer, or CLAP_INVALID_ID for
    // none.
    clap_id in_place_pair;
} clap_audio_port_info_t;

typedef struct clap_plugin_audio_ports
{
    // Inputs and outputs are numbered separately, each from 0, so an index means nothing without
    // is_input.
    uint32_t (CLAP_ABI* count) (const clap_plugin_t* plugin, bool is_input);
    bool (CLAP_ABI* get) (const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_audio_port_info_t* info);
} clap_plugin_audio_ports_t;

#define CLAP_EXT_NOTE_PORTS "clap.note-ports"

enum clap_note_dialect
{
    CLAP_NOTE_DIALECT_CLAP = 1 << 0,
    CLAP_NOTE_DIALECT_MIDI = 1 << 1,
    CLAP_NOTE_DIALECT_MIDI_MPE = 1 << 2,
    CLAP_NOTE_DIALECT_MIDI2 = 1 << 3
};

typedef struct clap_note_port_info
{
    clap_id id;
    // An OR of dialect bits, for instance 3 for CLAP and MIDI, whereas preferred_dialect holds a
    // single one of them.
    uint32_t supported_dialects;
    uint32_t preferred_dialect;
    char name[CLAP_NAME_SIZE];
} clap_note_port_info_t;

typedef struct clap_plugin_note_ports
{
    uint32_t (CLAP_ABI* count) (const clap_plugin_t* plugin, bool is_input);
    bool (CLAP_ABI* get) (const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_note_port_info_t* info);
} clap_plugin_note_ports_t;

#define CLAP_EXT_PARAMS "clap.params"

enum
{
    // Flags combine by OR: a stepped parameter that can be automated is 1 + 32 = 33.
    CLAP_PARAM_IS_STEPPED = 1 << 0,
    CLAP_PARAM_IS_PERIODIC = 1 << 1,
    CLAP_PARAM_IS_HIDDEN = 1 << 2,
    CLAP_PARAM_IS_READONLY = 1 << 3,
    CLAP_PARAM_IS_BYPASS = 1 << 4,
    CLAP_PARAM_IS_AUTOMATABLE = 1 << 5,
    CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1 << 6,
    CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1 << 7,
    CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1 << 8,
    CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1 << 9,
    CLAP_PARAM_IS_MODULATABLE = 1 << 10,
    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1 << 11,
    CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1 << 12,
    CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1 << 13,
    CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1 << 14,
    CLAP_PARAM_REQUIRES_PROCESS = 1 << 15,
    CLAP_PARAM_IS_ENUM = 1 << 16
};
typedef uint32_t clap_param_info_flags;

typedef struct clap_param_info
{
    // Automation and saved projects refer to this id and not to the index, so parameters may be
    // reordered but must keep their ids.
    clap_id id;
    clap_param_info_flags flags;
    void* cookie;
    char name[CLAP_NAME_SIZE];
    char module[CLAP_PATH_SIZE];
    double min_value;
    double max_value;
    double default_value;
} clap_param_info_t;

typedef struct clap_plugin_params
{
    uint32_t (CLAP_ABI* count) (const clap_plugin_t* plugin);
    bool (CLAP_ABI* get_info) (const clap_plugin_t* plugin, uint32_t param_index, clap_param_info_t* param_info);
    bool (CLAP_ABI* get_value) (const clap_plugin_t* plugin, clap_id param_id, double* out_value);
    // The capacity counts the terminating null, so the text has to be cut one byte earlier.
    bool (CLAP_ABI* value_to_text) (const clap_plugin_t* plugin, clap_id param_id, double value, char* out_buffer,
                                    uint32_t out_buffer_capacity);
    bool (CLAP_ABI* text_to_value) (const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text,
                                    double* out_value);
    // Carries parameter changes both ways when no audio is being processed. It never overlaps with
    // process, so both can share the same event handling.
    void (CLAP_ABI* flush) (const clap_plugin_t* plugin, const clap_input_events_t* in,
                            const clap_output_events_t* out);
} clap_plugin_params_t;

enum
{
    // Says how much the host must read again; RESCAN_ALL covers changes to the parameter list
    // itself and needs a deactivated plug-in.
    CLAP_PARAM_RESCAN_VALUES = 1 << 0,
    CLAP_PARAM_RESCAN_TEXT = 1 << 1,
    CLAP_PARAM_RESCAN_INFO = 1 << 2,
    CLAP_PARAM_RESCAN_ALL = 1 << 3
};
typedef uint32_t clap_param_rescan_flags;
typedef uint32_t clap_param_clear_flags;

typedef struct clap_host_params
{
    void (CLAP_ABI* rescan) (const clap_host_t* host, clap_param_rescan_flags flags);
    void (CLAP_ABI* clear) (const clap_host_t* host, clap_id param_id, clap_param_clear_flags flags);
    void (CLAP_ABI* request_flush) (const clap_host_t* host);
} clap_host_params_t;

typedef struct clap_istream
{
    void* ctx;
    // Returns the bytes read, 0 at the end and -1 on error. It may deliver less than asked, so
    // callers loop: after 400 of 1000 bytes, ask for the other 600.
    int64_t (CLAP_ABI* read) (const struct clap_istream* stream, void* buffer, uint64_t size);
} clap_istream_t;

typedef struct clap_ostream
{
    void* ctx;
    // Partial writes are allowed as well, so the caller has to continue from where the count left
    // off.
    int64_t (CLAP_ABI* write) (const struct clap_ostream* stream, const void* buffer, uint64_t size);
} clap_ostream_t;

#define CLAP_EXT_STATE "clap.state"

typedef struct clap_plugin_state
{
    bool (CLAP_ABI* save) (const clap_plugin_t* plugin, const clap_ostream_t* stream);
    bool (CLAP_ABI* load) (const clap_plugin_t* plugin, const clap_istream_t* stream);
} clap_plugin_state_t;

typedef struct clap_host_state
{
    void (CLAP_ABI* mark_dirty) (const clap_host_t* host);
} clap_host_state_t;

#define CLAP_EXT_LATENCY "clap.latency"

typedef struct clap_plugin_latency
{
    // Counted in samples, so the same delay in seconds gives another number at another rate.
    uint32_t (CLAP_ABI* get) (const clap_plugin_t* plugin);
} clap_plugin_latency_t;

typedef struct clap_host_latency
{
    void (CLAP_ABI* changed) (const clap_host_t* host);
} clap_host_latency_t;

#define CLAP_EXT_TAIL "clap.tail"

typedef struct clap_plugin_tail
{
    // Also in samples; values from INT32_MAX upwards mean a tail without end.
    uint32_t (CLAP_ABI* get) (const clap_plugin_t* plugin);
} clap_plugin_tail_t;

#define CLAP_EXT_GUI "clap.gui"
// Window systems are told apart by string contents, so compare with strcmp and not by pointer.
#define CLAP_WINDOW_API_WIN32 "win32"
#define CLAP_WINDOW_API_COCOA "cocoa"
#define CLAP_WINDOW_API_X11 "x11"
#define CLAP_WINDOW_API_WAYLAND "wayland"

typedef void* clap_hwnd;
typedef void* clap_nsview;
typedef unsigned long clap_xwnd;

typedef struct clap_window
{
    const char* api;
    // The handles share one storage slot, and api says which member is the valid one.
    union
    {
        clap_nsview cocoa;
        clap_xwnd x11;
        clap_hwnd win32;
        void* ptr;
    };
} clap_window_t;

typedef struct clap_gui_resize_hints
{
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    // The two ratio numbers count only while preserve_aspect_ratio is true.
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
} clap_gui_resize_hints_t;

typedef struct clap_plugin_gui
{
    bool (CLAP_ABI* is_api_supported) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    bool (CLAP_ABI* get_preferred_api) (const clap_plugin_t* plugin, const char** api, bool* is_floating);
    // Precedes the sizing and window calls. An embedded view is then given its parent with
    // set_parent; a floating window uses set_transient.
    bool (CLAP_ABI* create) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    void (CLAP_ABI* destroy) (const clap_plugin_t* plugin);
    bool (CLAP_ABI* set_scale) (const clap_plugin_t* plugin, double scale);
    bool (CLAP_ABI* get_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (CLAP_ABI* can_resize) (const clap_plugin_t* plugin);
    bool (CLAP_ABI* get_resize_hints) (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
    // Width and height go in as the wish and come out as the nearest size the plug-in can take,
    // ready for set_size.
    bool (CLAP_ABI* adjust_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (CLAP_ABI* set_size) (const clap_plugin_t* plugin, uint32_t width, uint32_t height);
    bool (CLAP_ABI* set_parent) (const clap_plugin_t* plugin, const clap_window_t* window);
    bool (CLAP_ABI* set_transient) (const clap_plugin_t* plugin, const clap_window_t* window);
    void (CLAP_ABI* suggest_title) (const clap_plugin_t* plugin, const char* title);
    bool (CLAP_ABI* show) (const clap_plugin_t* plugin);
    bool (CLAP_ABI* hide) (const clap_plugin_t* plugin);
} clap_plugin_gui_t;

typedef struct clap_host_gui
{
    void (CLAP_ABI* resize_hints_changed) (const clap_host_t* host);
    bool (CLAP_ABI* request_resize) (const clap_host_t* host, uint32_t width, uint32_t height);
    bool (CLAP_ABI* request_show) (const clap_host_t* host);
    bool (CLAP_ABI* request_hide) (const clap_host_t* host);
    // With was_destroyed true the host answers by calling the plug-in's gui destroy.
    void (CLAP_ABI* closed) (const clap_host_t* host, bool was_destroyed);
} clap_host_gui_t;

#define CLAP_EXT_TIMER_SUPPORT "clap.timer-support"

typedef struct clap_plugin_timer_support
{
    void (CLAP_ABI* on_timer) (const clap_plugin_t* plugin, clap_id timer_id);
} clap_plugin_timer_support_t;

typedef struct clap_host_timer_support
{
    // The host picks the id and writes it through timer_id; on_timer receives the same id, which
    // tells several timers apart.
    bool (CLAP_ABI* register_timer) (const clap_host_t* host, uint32_t period_ms, clap_id* timer_id);
    bool (CLAP_ABI* unregister_timer) (const clap_host_t* host, clap_id timer_id);
} clap_host_timer_support_t;

#define CLAP_EXT_POSIX_FD_SUPPORT "clap.posix-fd-support"

enum
{
    CLAP_POSIX_FD_READ = 1 << 0,
    CLAP_POSIX_FD_WRITE = 1 << 1,
    CLAP_POSIX_FD_ERROR = 1 << 2
};
typedef uint32_t clap_posix_fd_flags_t;

typedef struct clap_plugin_posix_fd_support
{
    void (CLAP_ABI* on_fd) (const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
} clap_plugin_posix_fd_support_t;

typedef struct clap_host_posix_fd_support
{
    // The flags choose which events to watch, and on_fd reports those that occurred. The
    // descriptor stays the plug-in's own and should be unregistered before it is closed.
    bool (CLAP_ABI* register_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (CLAP_ABI* modify_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (CLAP_ABI* unregister_fd) (const clap_host_t* host, int fd);
} clap_host_posix_fd_support_t;

#define CLAP_EXT_THREAD_CHECK "clap.thread-check"

typedef struct clap_host_thread_check
{
    // Lets either side of a threading rule be asserted: the window calls belong to the main
    // thread, process to the audio thread.
    bool (CLAP_ABI* is_main_thread) (const clap_host_t* host);
    bool (CLAP_ABI* is_audio_thread) (const clap_host_t* host);
} clap_host_thread_check_t;

#ifdef __cplusplus
}
#endif
