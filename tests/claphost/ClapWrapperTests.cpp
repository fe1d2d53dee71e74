// The wrapper linked into the test itself, where the processor behind the CLAP object can
// be looked at: its wrapper type, the play head it is given, and edits made inside it.
#include "ClapJuceWrapper.h"
#include "ClapTestHost.h"
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace claptest;

// Linked into the test rather than opened with dlopen, so the objects behind the C interface are
// of the classes compiled here. The casts in wrapperOf and processorOf depend on that.
extern "C" const clap_plugin_entry_t clap_entry;

namespace
{
// Each PluginInstance below must be given this factory: without it the instance comes from the
// loaded module, and wrapperOf would cast an object from another binary.
const clap_plugin_factory_t* factory()
{
    return static_cast<const clap_plugin_factory_t*> (clap_entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
}

// Valid only for instances made by factory(), whose plugin_data is the wrapper. The cast is
// unchecked, and the reference lasts no longer than the instance.
ClapJuceWrapper& wrapperOf (const PluginInstance& p)
{
    return *static_cast<ClapJuceWrapper*> (p.plugin->plugin_data);
}

// A processor of another class makes this reference cast throw std::bad_cast, so the test fails
// there instead of reading wrong memory.
QuoravelGateAudioProcessor& processorOf (const PluginInstance& p)
{
    return dynamic_cast<QuoravelGateAudioProcessor&> (wrapperOf (p).getProcessor());
}

// Used both as an index into getParameters() and as the position given to paramId(), so the two
// orders have to agree.
constexpr int attackIndex = 19;

// The plug-in's window through the gui extension, for the platform's embedding.
bool createEditor (const PluginInstance& p)
{
   #if JUCE_WINDOWS
    // The last argument is CLAP's is_floating flag; false asks for a window embedded in the
    // host's.
    return p.gui->create (p.plugin, CLAP_WINDOW_API_WIN32, false);
   #else
    return p.gui->create (p.plugin, CLAP_WINDOW_API_X11, false);
   #endif
}
} // namespace

TEST (ClapWrapper, TheWrapperTypeStaysUndefined)
{
    TestHost host;
    PluginInstance p (host, factory());
    EXPECT_EQ (wrapperOf (p).getProcessor().wrapperType, juce::AudioProcessor::wrapperType_Undefined);
    EXPECT_EQ ((int) wrapperOf (p).getProcessor().wrapperType, 0);
}

// An edit has two ways out: flush while the plug-in is inactive, process while it is active. Both
// must carry gesture begin, value and gesture end, in that order.
TEST (ClapWrapper, EditsInsideThePluginReachTheHostWithGestures)
{
    TestHost host;
    PluginInstance p (host, factory());
    auto* attack = processorOf (p).getParameters()[attackIndex];
    const auto attackId = p.paramId (attackIndex);

    // Not processing: the plug-in asks for a flush and sends the edit from there.
    attack->beginChangeGesture();
    // This call takes the normalised value, while the recorded event carries the plain one.
    attack->setValueNotifyingHost (0.5f);
    attack->endChangeGesture();
    // At least one, since three calls may ask once each or share a request.
    EXPECT_GE (host.flushRequests, 1);

    OutputEvents out;
    // With a null input list, everything recorded comes from the queued edit.
    p.params->flush (p.plugin, nullptr, out.list());
    // ASSERT stops the test here, because the lines below index three entries.
    ASSERT_EQ (out.recorded.size(), 3u);
    EXPECT_EQ (out.recorded[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (out.recorded[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (out.recorded[2].type, CLAP_EVENT_PARAM_GESTURE_END);
    for (const auto& e : out.recorded)
        EXPECT_EQ (e.paramId, attackId);
    EXPECT_NEAR (out.recorded[1].value, p.value (attackIndex), 1.0e-6);
    // The middle of 0.1 to 200 is 100.05. The tolerance of 0.06 accepts a value rounded to tenths,
    // 100.0 or 100.1.
    EXPECT_NEAR (out.recorded[1].value, 0.1 + 0.5 * 199.9, 0.06);

    // Processing: the next block carries the edit, no flush is asked for.
    ASSERT_TRUE (p.activate (48000.0, 64));
    // Read after activation, so that only the edit below can change the count.
    const auto flushesBefore = host.flushRequests;
    attack->beginChangeGesture();
    attack->setValueNotifyingHost (0.25f);
    attack->endChangeGesture();
    EXPECT_EQ (host.flushRequests, flushesBefore);

    // As many frames as activate() allowed; a longer block would break the promise made to the
    // plug-in.
    BlockBuffers<float> buffers (64, true);
    clap_process_t process {};
    buffers.attach (process);
    OutputEvents blockOut;
    process.out_events = blockOut.list();
    ASSERT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
    ASSERT_EQ (blockOut.recorded.size(), 3u);
    EXPECT_EQ (blockOut.recorded[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_NEAR (blockOut.recorded[1].value, p.value (attackIndex), 1.0e-6);
}

TEST (ClapWrapper, HostChangesAndStateLoadsAreNotEchoed)
{
    TestHost host;
    // Both instances share one host, so the final flushRequests check covers the source's changes
    // as well as those of p.
    PluginInstance source (host, factory()), p (host, factory());
    source.setValue (attackIndex, 77.0);
    // Position 17 is the mode, read back below through modeParam.
    source.setValue (17, 2.0);
    const auto state = source.saveState();

    InputEvents in;
    in.paramValue (0, p.paramId (attackIndex), 33.0);
    OutputEvents out;
    p.params->flush (p.plugin, in.list(), out.list());
    EXPECT_NEAR (processorOf (p).attackParam->get(), 33.0f, 1.0e-4);

    // The load moves attack from 33 to 77, a real change that an echoing wrapper would report.
    ASSERT_TRUE (p.loadState (state));
    EXPECT_NEAR (processorOf (p).attackParam->get(), 77.0f, 1.0e-4);
    EXPECT_EQ (processorOf (p).modeParam->getIndex(), 2);

    // The same recorder served the first flush, so an echo of either the host's event or the load
    // would show here.
    p.params->flush (p.plugin, nullptr, out.list());
    EXPECT_TRUE (out.recorded.empty());
    EXPECT_EQ (host.flushRequests, 0);
}

TEST (ClapWrapper, NotesAndMidiReachTheProcessor)
{
    TestHost host;
    PluginInstance p (host, factory());
    ASSERT_TRUE (p.activate (48000.0, 64));
    auto& processor = processorOf (p);

    const auto run = [&] (const InputEvents* events)
    {
        // Cleared before each block, so the result speaks for this block alone and not for an
        // earlier one.
        processor.midiActivity = false;
        BlockBuffers<float> buffers (64, true);
        clap_process_t process {};
        buffers.attach (process);
        process.in_events = events != nullptr ? events->list() : nullptr;
        EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
        return processor.midiActivity.load();
    };

    // A process record without an event list has to be accepted and count as silence.
    EXPECT_FALSE (run (nullptr));

    InputEvents note;
    // Velocity 0 is the edge case: in MIDI bytes such a note-on means note-off, yet the block must
    // still show activity.
    note.noteOn (3, 0, 60, 0.0);
    EXPECT_TRUE (run (&note));

    InputEvents controller;
    // Status 0xb3 is a control change on the fourth channel.
    controller.midi (10, 0xb3, 1, 64);
    EXPECT_TRUE (run (&controller));

    InputEvents ignored;
    // Three events to drop: 0x40 is below 0x80 and so no status byte, channel -1 is CLAP's
    // wildcard, and key 128 is past the last key, 127. They share a block, so one slipping through
    // fails the check.
    ignored.midi (0, 0x40, 1, 2).noteOn (0, -1, 60).noteOn (0, 0, 128);
    EXPECT_FALSE (run (&ignored));
}

TEST (ClapWrapper, TransportBecomesThePlayHead)
{
    TestHost host;
    PluginInstance p (host, factory());
    ASSERT_TRUE (p.activate (48000.0, 64));
    auto& processor = wrapperOf (p).getProcessor();

    // The position is asked for after process() has returned, so the play head has to stay
    // attached and keep the block's position.
    const auto runWith = [&] (const clap_event_transport_t* transport)
    {
        BlockBuffers<float> buffers (64, true);
        clap_process_t process {};
        buffers.attach (process);
        process.transport = transport;
        EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
        return processor.getPlayHead()->getPosition();
    };

    // Without a transport there is no position at all, which differs from a position of 0.
    EXPECT_FALSE (runWith (nullptr).hasValue());

    // CLAP gives the time in fixed-point seconds, so the sample number has to survive a
    // conversion. 1 and 48001 fall off whole seconds at 48000 Hz, and 123456789 is about 43
    // minutes in, where a small error would show.
    for (const juce::int64 sample : { juce::int64 { 0 }, juce::int64 { 1 }, juce::int64 { 48001 }, juce::int64 { 123456789 } })
    {
        const auto transport = makeTransport (sample, 48000.0, 133.0, true);
        const auto position = runWith (&transport);
        ASSERT_TRUE (position.hasValue());
        EXPECT_EQ (*position->getTimeInSamples(), sample);
        EXPECT_DOUBLE_EQ (*position->getBpm(), 133.0);
        EXPECT_TRUE (position->getIsPlaying());
        EXPECT_EQ (position->getTimeSignature()->numerator, 4);
    }

    auto stopped = makeTransport (480, 48000.0, 90.0, false);
    EXPECT_FALSE (runWith (&stopped)->getIsPlaying());

    // Before zero the position reads 0, as through the VST3 client; a missing tempo stays missing.
    auto preRoll = makeTransport (-4800, 48000.0, 120.0, true);
    // Clears the tempo bit alone, so the flag has to decide whether there is a tempo.
    preRoll.flags &= ~(uint32_t) CLAP_TRANSPORT_HAS_TEMPO;
    const auto early = runWith (&preRoll);
    EXPECT_EQ (*early->getTimeInSamples(), 0);
    EXPECT_FALSE (early->getBpm().hasValue());

    // Only a beat timeline: the position in samples follows from the tempo.
    auto beatsOnly = makeTransport (96000, 48000.0, 120.0, true);
    beatsOnly.flags &= ~(uint32_t) CLAP_TRANSPORT_HAS_SECONDS_TIMELINE;
    // 96000 samples are 2 seconds, or 4 beats at 120 bpm; 4 beats of 24000 samples lead back to
    // 96000.
    EXPECT_EQ (*runWith (&beatsOnly)->getTimeInSamples(), 96000);
}

TEST (ClapWrapper, AnEditorThatResizesItselfAsksTheHost)
{
    TestHost host;
    PluginInstance p (host, factory());
    ASSERT_TRUE (createEditor (p));

    auto* editor = wrapperOf (p).getProcessor().getActiveEditor();
    ASSERT_NE (editor, nullptr);
    // Opening the window must not count as a resize, or the check for exactly one request below
    // would mean nothing.
    EXPECT_EQ (host.resizeRequests, 0);

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &width, &height));
    // Resizes the component directly, as the editor would itself, without going through the gui
    // extension.
    editor->setSize ((int) width + 40, (int) height + 20);
    EXPECT_EQ (host.resizeRequests, 1);

    uint32_t newWidth = 0, newHeight = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &newWidth, &newHeight));
    EXPECT_EQ (newWidth, width + 40);
    EXPECT_EQ (newHeight, height + 20);

    // The editor belongs to the wrapper, which deletes it before the processor.
    p.gui->destroy (p.plugin);
    // Checks that the processor no longer points at the deleted editor.
    EXPECT_EQ (wrapperOf (p).getProcessor().getActiveEditor(), nullptr);
}

TEST (ClapWrapper, TheWindowsAboutTextLeavesTheTrademarkLineEmpty)
{
    TestHost host;
    PluginInstance p (host, factory());
    ASSERT_TRUE (createEditor (p));

    auto* editor = dynamic_cast<QuoravelGateAudioProcessorEditor*> (wrapperOf (p).getProcessor().getActiveEditor());
    ASSERT_NE (editor, nullptr) << "the plug-in's own window";
    const auto& text = editor->about.window.scroller.text;
    const auto lines = juce::StringArray::fromLines (text);
    ASSERT_EQ (lines.size(), 22);
    EXPECT_EQ (lines[0], "quoravelGate v1.2.1");
    EXPECT_EQ (lines[8], "") << "no trademark sentence outside the VST3";
    // Searches the whole text, in case the sentence sits on another line.
    EXPECT_FALSE (text.contains ("VST is a trademark"));
    p.gui->destroy (p.plugin);
}
