// What a CLAP host sees of the built quoravelGate.clap: entry, factory, descriptor, the
// plug-in object and its extensions.
#include "ClapTestHost.h"
#include "MixTextCases.h"
#include "XmlDocumentCases.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#ifndef _WIN32
 #include <sys/resource.h>
 #include <unistd.h>
#endif

using namespace claptest;

namespace
{
// The id is matched exactly, case included: the descriptor must carry this text, and the same text
// with a small g in the last part is refused by create_plugin.
const char* const pluginId = "com.korveltonworks.quoravelGate";

// One expected row per parameter. The position of a row in the table is the index given to
// get_info, and id is the string that expectedId hashes into the clap_id.
struct ParameterRow
{
    std::string id, name;
    double minimum, maximum, defaultValue;
    // The two flags are separate: patternLength moves in whole steps but is no enum, because its
    // texts are plain numbers.
    bool stepped, isEnum;
    std::string defaultText;
};

// The order is part of the check. Rows 0 to 15 are the pattern steps and rows 16 to 21 follow the
// Param enum, 22 in all. Adding, removing or moving a parameter means changing this table, the
// enum and the literal 22 in the state tests together.
std::vector<ParameterRow> parameterTable()
{
    std::vector<ParameterRow> rows;
    // The id counts from 0 and the visible name from 1: i = 4 gives "pattern4" and "Pattern Step
    // 5".
    for (int i = 0; i < 16; ++i)
        rows.push_back ({ "pattern" + std::to_string (i), "Pattern Step " + std::to_string (i + 1), 0, 3, 1, true, true, "Half" });
    rows.push_back ({ "patternLength", "Pattern Length", 3, 16, 16, true, false, "16" });
    rows.push_back ({ "mode", "Mode", 0, 2, 0, true, true, "Free Run" });
    rows.push_back ({ "reset", "Reset pattern", 0, 1, 0, true, true, "Off" });
    rows.push_back ({ "attack", "Attack", 0.1, 200, 1, false, false, "1.0 ms" });
    rows.push_back ({ "decay", "Decay", 0.1, 200, 10, false, false, "10.0 ms" });
    rows.push_back ({ "mix_amount", "Mix Amount", 0, 100, 100, false, false, "0% Dry / 100% Wet" });
    return rows;
}

// The published id scheme: the 31-bit string hash (31 * h + c) of the parameter id.
clap_id expectedId (const std::string& id)
{
    // Unsigned, so that long ids wrap modulo 2^32 in a defined way, where a signed int would
    // overflow. "mode" stays small enough to follow by hand: 109, 3490, 108290, 3357091.
    uint32_t h = 0;
    for (unsigned char c : id)
        h = 31u * h + c;
    // Clearing the top bit keeps ids within 0 to 0x7fffffff, so no parameter can end up with
    // CLAP_INVALID_ID, which is 0xffffffff.
    return h & 0x7fffffffu;
}

// These are indices, not clap_ids; paramId turns one into the id that the params calls and events
// expect. Steps 1 to 15 have no name of their own and are written as pattern0 + n.
enum Param : uint32_t
{
    pattern0 = 0,
    patternLength = 16,
    mode = 17,
    reset = 18,
    attack = 19,
    decay = 20,
    mixAmount = 21
};

// Writes a sine to the main input and a constant to the sidechain. Callers pass block * frames as
// the offset, so the sine runs on from one block to the next without a jump.
template <typename Sample>
void fillInput (BlockBuffers<Sample>& b, uint32_t offset)
{
    for (int c = 0; c < 2; ++c)
        for (uint32_t i = 0; i < b.frames; ++i)
        {
            // Adding c puts the second channel one sample ahead, so swapped or doubled channels
            // would not compare equal. With offset 256, frame 0 is sin (12.8) on the first channel
            // and sin (12.85) on the second.
            b.mainIn[(size_t) c][i] = (Sample) std::sin (0.05 * (double) (offset + i + (uint32_t) c));
            b.sideIn[(size_t) c][i] = (Sample) 0.25;
        }
}
} // namespace

//==============================================================================
TEST (ClapEntry, VersionInitAndFactoryLookup)
{
    auto& module = ClapModule::get();
    // Asserts rather than expects, because the lines below go through the entry pointer and must
    // not run when the module failed to load.
    ASSERT_NE (module.handle, nullptr) << moduleError();
    ASSERT_NE (module.entry, nullptr);

    EXPECT_EQ (module.entry->clap_version.major, 1u);
    EXPECT_EQ (module.entry->clap_version.minor, 2u);
    EXPECT_EQ (module.entry->clap_version.revision, 7u);
    EXPECT_TRUE (module.entry->init (clapPath().c_str()));
    EXPECT_NE (module.entry->get_factory ("clap.plugin-factory"), nullptr);

    // Near misses: a trailing space, another case, a missing last letter, the id of another kind
    // of factory and nothing at all. A lookup that compared prefixes or ignored case would let
    // some of them through.
    for (const char* wrong : { "clap.plugin-factory ", "CLAP.PLUGIN-FACTORY", "clap.plugin-factor", "clap.preset-discovery-factory/2", "" })
        EXPECT_EQ (module.entry->get_factory (wrong), nullptr) << wrong;

    EXPECT_EQ (module.entry->get_factory (nullptr), nullptr);
}

TEST (ClapEntry, OnlyTheEntryIsExported)
{
    auto& module = ClapModule::get();
    ASSERT_NE (module.handle, nullptr);
    // The first name is how the Itanium C++ ABI spells createPluginFilter(), the second is the
    // entry function of a VST3 module. Either would be found here if the module exported more than
    // its CLAP entry.
    EXPECT_EQ (findSymbol (module.handle, "_Z18createPluginFilterv"), nullptr);
    EXPECT_EQ (findSymbol (module.handle, "GetPluginFactory"), nullptr);
}

TEST (ClapFactory, OneDescriptorWithTheIdentity)
{
    const auto* factory = ClapModule::get().factory;
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    // Index 0 is the only valid one, so 1 is the first past the end.
    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);

    const auto* d = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->clap_version.major, 1u);
    EXPECT_EQ (d->clap_version.minor, 2u);
    EXPECT_EQ (d->clap_version.revision, 7u);
    EXPECT_STREQ (d->id, pluginId);
    EXPECT_STREQ (d->name, "quoravelGate");
    EXPECT_STREQ (d->vendor, "Korvel Tonworks");
    EXPECT_STREQ (d->url, "");
    EXPECT_STREQ (d->manual_url, "");
    EXPECT_STREQ (d->support_url, "");
    EXPECT_STREQ (d->version, "1.2.1");
    EXPECT_STREQ (d->description, "quoravelGate");

    std::vector<std::string> features;
    // The feature list ends with a null pointer, not with a count. Copying it into strings lets
    // one comparison cover content, order and length, where comparing the pointers would say
    // nothing about the text.
    for (auto* const* f = d->features; *f != nullptr; ++f)
        features.emplace_back (*f);
    EXPECT_EQ (features, (std::vector<std::string> { "fx", "glitch", "random", "audio-effect", "stereo" }));
}

TEST (ClapFactory, IdDifferingInCaseIsRefusedWithTheWarningLine)
{
    const auto* factory = ClapModule::get().factory;
    ASSERT_NE (factory, nullptr);
    TestHost host;

    // The capture has to start before create_plugin and finish before the expectations, so that it
    // holds the warning and none of the messages the test framework prints.
    StdoutCapture capture;
    const auto* plugin = factory->create_plugin (factory, host.host(), "com.korveltonworks.quoravelgate");
    const auto output = capture.finish();

    EXPECT_EQ (plugin, nullptr);
    // The whole output is compared, so a second line or a missing newline fails as well.
    EXPECT_EQ (output, "Warning: CLAP asked for plugin_id 'com.korveltonworks.quoravelgate' and JuceCLAPWrapper ID is "
                       "'com.korveltonworks.quoravelGate'\n");
}

TEST (ClapFactory, CreatesFromEightThreadsAtOnce)
{
    // create_plugin is thread-safe by the CLAP rules; init and destroy follow on the main thread.
    const auto* factory = ClapModule::get().factory;
    ASSERT_NE (factory, nullptr);
    // Each round goes from no instance of this test to eight and back to none, so the first
    // creation and the last destruction are met afresh 100 times, 800 instances in all.
    constexpr int threadCount = 8, rounds = 100;

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE (round);
        std::vector<std::unique_ptr<TestHost>> hosts;
        for (int i = 0; i < threadCount; ++i)
            hosts.push_back (std::make_unique<TestHost>());

        // Sized before the threads start, so each thread writes only its own element and needs no
        // lock. Growing the vector meanwhile could move the elements away under a writer.
        std::vector<const clap_plugin_t*> plugins (threadCount, nullptr);
        std::atomic<int> waiting { threadCount };
        std::vector<std::thread> threads;

        for (int i = 0; i < threadCount; ++i)
            threads.emplace_back ([&, i]
            {
                // All start together.
                --waiting;
                // A spinning barrier: the counter starts at 8 and each thread lowers it once, so
                // none goes on before the eighth has arrived. Yielding lets the late ones run when
                // there are fewer cores than threads.
                while (waiting.load() > 0)
                    std::this_thread::yield();
                plugins[(size_t) i] = factory->create_plugin (factory, hosts[(size_t) i]->host(), pluginId);
            });

        // Joining is also what makes the pointers written by the threads visible here; reading
        // them earlier would be a data race.
        for (auto& t : threads)
            t.join();

        for (int i = 0; i < threadCount; ++i)
        {
            ASSERT_NE (plugins[(size_t) i], nullptr) << i;
            EXPECT_TRUE (plugins[(size_t) i]->init (plugins[(size_t) i])) << i;
        }

        for (auto* plugin : plugins)
            plugin->destroy (plugin);

        // The hosts are still alive at this point, after their plug-ins are gone. Each must have
        // got back the descriptors that its own plug-in registered with it.
        for (auto& host : hosts)
            EXPECT_TRUE (host->fds.empty());
    }

    // The framework started and stopped cleanly: a new instance works.
    TestHost host;
    PluginInstance p (host);
    ASSERT_TRUE (p.activate (48000.0, 64));
    BlockBuffers<float> buffers (64, true);
    // Value-initialised, so whatever attach does not fill in is null or 0 rather than leftover
    // stack content.
    clap_process_t process {};
    buffers.attach (process);
    EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
}

TEST (ClapFactory, OtherWrongRequestsGetNull)
{
    const auto* factory = ClapModule::get().factory;
    ASSERT_NE (factory, nullptr);
    TestHost host;

    // A refused id prints a warning, as the test above shows. The capture keeps such lines out of
    // the test report, and its text is dropped at the end.
    StdoutCapture capture;
    for (const char* wrong : { "", "com.korveltonworks.quoravelGate ", "com.korveltonworks.quoravelGat" })
        EXPECT_EQ (factory->create_plugin (factory, host.host(), wrong), nullptr) << wrong;

    EXPECT_EQ (factory->create_plugin (factory, host.host(), nullptr), nullptr);
    EXPECT_EQ (factory->create_plugin (factory, nullptr, pluginId), nullptr);
    capture.finish();
}

//==============================================================================
TEST (ClapPlugin, ObjectAndExtensions)
{
    TestHost host;
    PluginInstance p (host);

    // Compares addresses, not texts: the instance has to point at the very descriptor the factory
    // hands out.
    EXPECT_EQ (p.plugin->desc, ClapModule::get().factory->get_plugin_descriptor (ClapModule::get().factory, 0));

    for (const char* id : { "clap.audio-ports", "clap.note-ports", "clap.params", "clap.state", "clap.latency", "clap.tail",
                            "clap.gui" })
        EXPECT_NE (p.plugin->get_extension (p.plugin, id), nullptr) << id;

    // The framework's loop needs the host's timers and descriptors only on Linux; on Windows
    // the host's window message loop runs it.
    for (const char* id : { "clap.timer-support", "clap.posix-fd-support" })
       #ifdef _WIN32
        EXPECT_EQ (p.plugin->get_extension (p.plugin, id), nullptr) << id;
       #else
        EXPECT_NE (p.plugin->get_extension (p.plugin, id), nullptr) << id;
       #endif

    // clap.render is a real CLAP extension that this plug-in does not offer, so null is the right
    // answer to it. The next line checks that an offered name with a trailing space is not taken
    // for a match.
    EXPECT_EQ (p.plugin->get_extension (p.plugin, "clap.render"), nullptr);
    EXPECT_EQ (p.plugin->get_extension (p.plugin, "clap.params "), nullptr);
    EXPECT_EQ (p.plugin->get_extension (p.plugin, nullptr), nullptr);
    p.plugin->on_main_thread (p.plugin);
}

TEST (ClapPlugin, AudioPorts)
{
    TestHost host;
    PluginInstance p (host);
    ASSERT_EQ (p.audioPorts->count (p.plugin, true), 2u);
    ASSERT_EQ (p.audioPorts->count (p.plugin, false), 1u);

    struct Expected
    {
        bool isInput;
        uint32_t index;
        const char* name;
        bool main;
        // The id of the port on the other side that may share this port's buffer. Input and Output
        // name each other, which lets a host process in place; the sidechain has no partner.
        clap_id pair;
    };

    for (const auto& e : { Expected { true, 0, "Input", true, 0 }, Expected { true, 1, "Sidechain", false, CLAP_INVALID_ID },
                           Expected { false, 0, "Output", true, 0 } })
    {
        SCOPED_TRACE (e.name);
        clap_audio_port_info_t info {};
        ASSERT_TRUE (p.audioPorts->get (p.plugin, e.index, e.isInput, &info));
        // Ids need to be unique only within a direction: Input and Output both have id 0.
        EXPECT_EQ (info.id, e.index);
        EXPECT_STREQ (info.name, e.name);
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, "stereo");
        EXPECT_EQ ((info.flags & CLAP_AUDIO_PORT_IS_MAIN) != 0, e.main);
        EXPECT_NE (info.flags & CLAP_AUDIO_PORT_SUPPORTS_64BITS, 0u);
        EXPECT_EQ (info.in_place_pair, e.pair);
    }

    clap_audio_port_info_t info {};
    // Two inputs and one output make 2 and 1 the first indices past the end.
    EXPECT_FALSE (p.audioPorts->get (p.plugin, 2, true, &info));
    EXPECT_FALSE (p.audioPorts->get (p.plugin, 1, false, &info));
    EXPECT_FALSE (p.audioPorts->get (p.plugin, 0, true, nullptr));
}

TEST (ClapPlugin, OneNoteInputInClapAndMidiDialects)
{
    TestHost host;
    PluginInstance p (host);
    ASSERT_EQ (p.notePorts->count (p.plugin, true), 1u);
    EXPECT_EQ (p.notePorts->count (p.plugin, false), 0u);

    clap_note_port_info_t info {};
    ASSERT_TRUE (p.notePorts->get (p.plugin, 0, true, &info));
    // The mask leaves room for further dialects such as MPE; only the two named bits have to be
    // there.
    EXPECT_EQ (info.supported_dialects & (CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI),
               (uint32_t) (CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI));
    // The preferred dialect has to be one of the supported ones, whichever of them it is.
    EXPECT_NE (info.supported_dialects & info.preferred_dialect, 0u);
    EXPECT_FALSE (p.notePorts->get (p.plugin, 1, true, &info));
    EXPECT_FALSE (p.notePorts->get (p.plugin, 0, false, &info));
}

TEST (ClapPlugin, LatencyZeroAndOneSecondTail)
{
    TestHost host;
    PluginInstance p (host);
    ASSERT_TRUE (p.activate (48000.0, 256));
    EXPECT_EQ (p.latency->get (p.plugin), 0u);
    // The tail is counted in frames, so one second is 48000 at this rate and must become 96000
    // once the instance is activated again at the higher rate.
    EXPECT_EQ (p.tail->get (p.plugin), 48000u);
    // CLAP allows activation only from the inactive state, so the rate cannot change without this
    // call.
    p.deactivate();
    ASSERT_TRUE (p.activate (96000.0, 256));
    EXPECT_EQ (p.tail->get (p.plugin), 96000u);
}

//==============================================================================
TEST (ClapParams, TwentyTwoInOrderWithRangesDefaultsAndFlags)
{
    TestHost host;
    PluginInstance p (host);
    const auto rows = parameterTable();
    // Stops on a wrong count, since the loop would otherwise compare rows with parameters that do
    // not belong to them.
    ASSERT_EQ (p.params->count (p.plugin), (uint32_t) rows.size());

    for (uint32_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.id);
        clap_param_info_t info {};
        ASSERT_TRUE (p.params->get_info (p.plugin, i, &info));
        EXPECT_EQ (info.id, expectedId (row.id));
        EXPECT_STREQ (info.name, row.name.c_str());
        EXPECT_STREQ (info.module, "");
        // The tolerance accepts numbers that have passed through a float: 0.1 stored as a float is
        // off by about 1.5e-9.
        EXPECT_NEAR (info.min_value, row.minimum, 1.0e-6);
        EXPECT_NEAR (info.max_value, row.maximum, 1.0e-6);
        EXPECT_NEAR (info.default_value, row.defaultValue, 1.0e-6);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, row.stepped);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_ENUM) != 0, row.isEnum);
        EXPECT_NE (info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
        EXPECT_EQ (info.flags & (CLAP_PARAM_IS_READONLY | CLAP_PARAM_IS_HIDDEN | CLAP_PARAM_IS_BYPASS), 0u);
        // Nothing has been set on this instance yet, so its current value and text must be those
        // of the default.
        EXPECT_NEAR (p.value (i), row.defaultValue, 1.0e-6);
        EXPECT_EQ (p.text (i), row.defaultText);
    }

    clap_param_info_t info {};
    EXPECT_FALSE (p.params->get_info (p.plugin, (uint32_t) rows.size(), &info));
    EXPECT_FALSE (p.params->get_info (p.plugin, 0, nullptr));
}

TEST (ClapParams, TextsBothWays)
{
    TestHost host;
    PluginInstance p (host);

    struct Case
    {
        uint32_t index;
        double value;
        const char* text;
    };

    for (const auto& c : { Case { pattern0, 0, "Off" }, Case { pattern0, 3, "Ratchet" }, Case { patternLength, 7, "7" },
                           Case { mode, 2, "MIDI Gate" }, Case { reset, 1, "On" }, Case { attack, 0.1, "0.1 ms" },
                           Case { decay, 200, "200.0 ms" }, Case { mixAmount, 37, "63% Dry / 37% Wet" },
                           Case { mixAmount, 0, "100% Dry / 0% Wet" } })
    {
        SCOPED_TRACE (c.text);
        char buffer[64] {};
        // The value is the plain one in the parameter's own range, not a fraction from 0 to 1. For
        // the mix it is the wet share, and the dry share is the rest: 37 gives 100 - 37 = 63% dry.
        ASSERT_TRUE (p.params->value_to_text (p.plugin, p.paramId (c.index), c.value, buffer, sizeof (buffer)));
        EXPECT_STREQ (buffer, c.text);
    }

    // Texts back to values: the parameters' own parsers; the times read the leading number.
    for (const auto& c : { Case { pattern0, 2, "Full" }, Case { mode, 1, "MIDI Run" }, Case { patternLength, 12, "12" },
                           Case { reset, 1, "On" }, Case { attack, 12.5, "12.5 ms" }, Case { decay, 0.1, "0" } })
    {
        SCOPED_TRACE (c.text);
        // -1 lies below the range of all the parameters, so a call that reports success without
        // writing a result cannot pass by luck.
        double back = -1.0;
        ASSERT_TRUE (p.params->text_to_value (p.plugin, p.paramId (c.index), c.text, &back));
        // Parsed values end up inside the range: "0" typed for the decay lies below its minimum
        // and comes back as 0.1.
        EXPECT_NEAR (back, c.value, 1.0e-4);
    }
}

TEST (ClapParams, TypedMixTextsGiveTheWetAmount)
{
    TestHost host;
    PluginInstance p (host);
    const auto id = p.paramId (mixAmount);

    for (const auto& c : qgtest::mixTextCases)
    {
        double wet = -1.0;
        ASSERT_TRUE (p.params->text_to_value (p.plugin, id, c.text, &wet)) << c.text;
        EXPECT_NEAR (wet, c.wet, 1.0e-4) << c.text;
    }

    // Every text the host shows reads back as the value it shows.
    for (int shown = 0; shown <= 100; ++shown)
    {
        char text[64] {};
        ASSERT_TRUE (p.params->value_to_text (p.plugin, id, shown, text, sizeof (text)));
        double wet = -1.0;
        // The mix text starts with the dry share, so reading just the leading number, as the times
        // do, would be wrong: "63% Dry / 37% Wet" has to give 37, not 63.
        ASSERT_TRUE (p.params->text_to_value (p.plugin, id, text, &wet));
        EXPECT_NEAR (wet, shown, 1.0e-4) << text;
    }
}

TEST (ClapParams, UnknownIdsTinyBuffersAndNulls)
{
    TestHost host;
    PluginInstance p (host);
    const clap_id unknown = 12345;
    double value = 0.0;
    char buffer[32] {};

    EXPECT_FALSE (p.params->get_value (p.plugin, unknown, &value));
    EXPECT_FALSE (p.params->get_value (p.plugin, CLAP_INVALID_ID, &value));
    EXPECT_FALSE (p.params->value_to_text (p.plugin, unknown, 1.0, buffer, sizeof (buffer)));
    EXPECT_FALSE (p.params->text_to_value (p.plugin, unknown, "1", &value));
    EXPECT_FALSE (p.params->get_value (p.plugin, p.paramId (attack), nullptr));
    EXPECT_FALSE (p.params->text_to_value (p.plugin, p.paramId (attack), nullptr, &value));
    EXPECT_FALSE (p.params->value_to_text (p.plugin, p.paramId (attack), 1.0, nullptr, 16));
    // NaN lies in no range and has no meaningful text, so the call must fail rather than print
    // something.
    EXPECT_FALSE (p.params->value_to_text (p.plugin, p.paramId (attack), std::nan (""), buffer, sizeof (buffer)));

    // Capacity 0 has no room even for the terminator; smaller buffers get a terminated prefix.
    buffer[0] = 'x';
    EXPECT_FALSE (p.params->value_to_text (p.plugin, p.paramId (mixAmount), 37.0, buffer, 0));
    EXPECT_EQ (buffer[0], 'x');

    for (uint32_t capacity : { 1u, 2u, 5u, 17u })
    {
        // The filler shows where writing stopped. The largest index looked at below is 17, well
        // inside the 32 bytes.
        std::memset (buffer, 'x', sizeof (buffer));
        ASSERT_TRUE (p.params->value_to_text (p.plugin, p.paramId (mixAmount), 37.0, buffer, capacity)) << capacity;
        // The capacity includes the terminator: 1 gives an empty string and 5 gives "63% ". The
        // full text has 17 characters, so even a capacity of 17 loses the last one.
        EXPECT_EQ (std::string (buffer), std::string ("63% Dry / 37% Wet").substr (0, capacity - 1)) << capacity;
        EXPECT_EQ (buffer[capacity], 'x') << capacity;
    }

    // Events for parameters that do not exist are ignored.
    InputEvents in;
    // The unknown id comes first, so the mix value behind it arrives only if the rest of the list
    // is still read after an ignored event.
    in.paramValue (0, unknown, 0.5).paramValue (0, p.paramId (mixAmount), 42.0);
    OutputEvents out;
    p.params->flush (p.plugin, in.list(), out.list());
    EXPECT_NEAR (p.value (mixAmount), 42.0, 1.0e-6);
    // Both lists may be null; the call then has nothing to apply and must simply return.
    p.params->flush (p.plugin, nullptr, nullptr);
}

TEST (ClapParams, FlushAppliesPlainValuesClampedAndWithoutEcho)
{
    TestHost host;
    PluginInstance p (host);

    struct Case
    {
        uint32_t index;
        double sent, expected;
    };

    InputEvents in;
    // Values outside the range go to the nearer end: a length of 99 becomes 16 and a decay of -5
    // becomes 0.1. The others lie inside their ranges and must arrive as sent.
    const Case cases[] = { { pattern0, 2.0, 2.0 }, { pattern0 + 1, 2.9999999, 3.0 }, { patternLength, 99.0, 16.0 },
                           { mode, 1.0, 1.0 }, { attack, 12.3, 12.3 }, { decay, -5.0, 0.1 }, { mixAmount, 55.0, 55.0 } };
    // All seven events travel in one list, so a flush that applied only the first or the last
    // would be noticed.
    for (const auto& c : cases)
        in.paramValue (0, p.paramId (c.index), c.sent);

    OutputEvents out;
    p.params->flush (p.plugin, in.list(), out.list());

    for (const auto& c : cases)
        EXPECT_NEAR (p.value (c.index), c.expected, 1.0e-4) << c.index;

    // The host already knows the values it sent. Reporting them back as output events could be
    // recorded as new automation, and asking for another flush would be pointless.
    EXPECT_TRUE (out.recorded.empty());
    EXPECT_EQ (host.flushRequests, 0);
}

TEST (ClapParams, IdsAreStableAcrossInstances)
{
    TestHost host;
    PluginInstance a (host), b (host);
    std::set<clap_id> seen;

    for (uint32_t i = 0; i < a.params->count (a.plugin); ++i)
    {
        EXPECT_EQ (a.paramId (i), b.paramId (i));
        // Ids are hashes, and two names could hash to the same number. The insertion reports false
        // on a repeated id, which would make two parameters indistinguishable to a host.
        EXPECT_TRUE (seen.insert (a.paramId (i)).second);
    }
}

//==============================================================================
TEST (ClapState, SavedInSmallPiecesRestoresInAnotherInstance)
{
    TestHost host;
    PluginInstance first (host), second (host);

    // All eight values differ from their defaults, so the second instance, which starts at the
    // defaults, cannot match without a working load.
    first.setValue (pattern0, 0);
    first.setValue (pattern0 + 5, 3);
    first.setValue (patternLength, 5);
    first.setValue (mode, 1);
    first.setValue (reset, 1);
    first.setValue (attack, 50.0);
    first.setValue (decay, 150.0);
    first.setValue (mixAmount, 37.0);

    OutputStream out (1);
    // A stream may take fewer bytes than it is offered, so save has to keep writing until
    // everything is out. The bytes must be the same as those of an ordinary save.
    ASSERT_TRUE (first.state->save (first.plugin, out.stream()));
    ASSERT_GT (out.data.size(), 8u);
    EXPECT_EQ (out.data, first.saveState());

    const auto rescansBefore = host.rescans.size();
    ASSERT_TRUE (second.loadState (out.data, 3));
    // Both instances share this host, so the count is taken relative to the moment before the
    // load. Without a rescan the host would go on showing the old values; one per load is
    // expected.
    ASSERT_EQ (host.rescans.size(), rescansBefore + 1);
    EXPECT_NE (host.rescans.back() & CLAP_PARAM_RESCAN_VALUES, 0u);

    for (uint32_t i = 0; i < 22; ++i)
        EXPECT_EQ (second.text (i), first.text (i)) << i;
}

TEST (ClapState, HarmlessDocumentsRestoreAndReaderHazardsChangeNothing)
{
    TestHost host;

    for (const auto& c : qgtest::harmlessDocuments())
    {
        SCOPED_TRACE (c.name);
        // A new instance for each document, so values restored from the one before cannot make
        // this one pass.
        PluginInstance p (host);
        ASSERT_TRUE (p.loadState (qgtest::binaryStateBytes (c.text)));
        // Mode 2 and mix 25 both differ from the defaults 0 and 100, so a document that was
        // quietly dropped would fail here.
        EXPECT_NEAR (p.value (mode), 2.0, 1.0e-6);
        EXPECT_NEAR (p.value (mixAmount), 25.0, 1.0e-6);
    }

    for (const auto& c : qgtest::readerHazards())
    {
        SCOPED_TRACE (c.name);
        PluginInstance p (host);
        // 40 is not the default, so a load that resets the parameters shows up as 100, just as one
        // that takes a value from the document shows up as a change.
        p.setValue (mixAmount, 40.0);
        p.loadState (qgtest::binaryStateBytes (c.text)); // whether the load reports success is the wrapper's affair
        EXPECT_NEAR (p.value (mode), 0.0, 1.0e-6);
        EXPECT_NEAR (p.value (mixAmount), 40.0, 1.0e-6);
    }
}

TEST (ClapState, StreamErrorsFailCleanly)
{
    TestHost host;
    PluginInstance p (host);
    p.setValue (mixAmount, 20.0);

    // A failed write must surface as false, or the host would keep an incomplete state in the
    // belief that it is whole.
    OutputStream failing (SIZE_MAX, 0);
    EXPECT_FALSE (p.state->save (p.plugin, failing.stream()));

    const auto state = p.saveState();
    p.setValue (mixAmount, 80.0);
    // The saved state holds a mix of 20 while the instance now stands at 80. Finding 80 afterwards
    // means that nothing of the half that did arrive was applied.
    InputStream breaksHalfWay (state, 16, (int64_t) state.size() / 2);
    EXPECT_FALSE (p.state->load (p.plugin, breaksHalfWay.stream()));
    EXPECT_NEAR (p.value (mixAmount), 80.0, 1.0e-6);

    EXPECT_FALSE (p.state->save (p.plugin, nullptr));
    EXPECT_FALSE (p.state->load (p.plugin, nullptr));
}

TEST (ClapState, EmptyJunkTruncatedAndOversizedStatesLeaveAWorkingPlugin)
{
    TestHost host;
    PluginInstance p (host);
    const auto valid = p.saveState();
    ASSERT_FALSE (valid.empty());

    std::vector<uint8_t> junk (300);
    // Junk that is the same on each run: 11, 48, 85 and so on. As 37 is odd, the low byte goes
    // through all 256 values before it repeats.
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = (uint8_t) (i * 37 + 11);

    std::vector<uint8_t> truncated (valid.begin(), valid.begin() + (long) valid.size() / 2);
    std::vector<uint8_t> withTrailingBytes (valid);
    withTrailingBytes.resize (valid.size() + 1024 * 1024, 0xab);

    EXPECT_FALSE (p.loadState ({}));
    // Whether this load and the next two report success is left open; what counts is the state of
    // the plug-in, checked further down.
    p.loadState (junk, 7);
    p.loadState (truncated);
    p.loadState (std::vector<uint8_t> (10, 0xff));
    // A complete state followed by 1 MiB of other bytes still has to load, so the reader must find
    // the end of the state from its content and not from the end of the stream.
    EXPECT_TRUE (p.loadState (withTrailingBytes, 4096));

    // One byte more than 64 MiB. Load has to give up on a stream of this length instead of
    // collecting whatever it delivers.
    auto endless = InputStream::zeros (64ull * 1024 * 1024 + 1);
    EXPECT_FALSE (p.state->load (p.plugin, endless.stream()));

    // Whatever arrived, every value is one the parameter can hold and the plug-in still runs.
    for (uint32_t i = 0; i < 22; ++i)
    {
        clap_param_info_t info {};
        ASSERT_TRUE (p.params->get_info (p.plugin, i, &info));
        const auto v = p.value (i);
        EXPECT_TRUE (std::isfinite (v)) << i;
        EXPECT_GE (v, info.min_value) << i;
        EXPECT_LE (v, info.max_value) << i;
    }

    ASSERT_TRUE (p.activate (48000.0, 64));
    BlockBuffers<float> buffers (64, true);
    clap_process_t process {};
    buffers.attach (process);
    EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
}

//==============================================================================
TEST (ClapProcess, AudioPassesThroughTheMainBusAtZeroMix)
{
    for (const bool inPlace : { true, false })
    {
        SCOPED_TRACE (inPlace ? "in place" : "separate buffers");
        TestHost host;
        PluginInstance p (host);
        p.setValue (mixAmount, 0.0);
        ASSERT_TRUE (p.activate (48000.0, 256));

        BlockBuffers<float> buffers (256, inPlace);
        for (uint32_t block = 0; block < 3; ++block)
        {
            fillInput (buffers, block * 256);
            // A copy, taken before processing, because in place the output overwrites the input it
            // has to be compared with.
            const auto expected = buffers.mainIn;
            clap_process_t process {};
            buffers.attach (process);
            ASSERT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);

            // Only the third block is compared, which leaves the first two, 512 frames, for
            // anything that still settles after activation.
            if (block == 2)
                for (int c = 0; c < 2; ++c)
                    for (uint32_t i = 0; i < 256; ++i)
                        ASSERT_FLOAT_EQ (buffers.mainOutPtrs[(size_t) c][i], expected[(size_t) c][i]) << c << " " << i;
        }
    }
}

TEST (ClapProcess, SixtyFourBitBuffersTakeTheDoublePath)
{
    TestHost host;
    PluginInstance p (host);
    p.setValue (mixAmount, 0.0);
    ASSERT_TRUE (p.activate (48000.0, 128));

    BlockBuffers<double> buffers (128, false);
    for (uint32_t block = 0; block < 3; ++block)
    {
        fillInput (buffers, block * 128);
        clap_process_t process {};
        buffers.attach (process);
        ASSERT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
    }

    // Checks the last block, whose input is intact because the buffers are separate. The
    // comparison allows only a few units in the last place of a double, so samples that went
    // through float on the way would fail.
    for (int c = 0; c < 2; ++c)
        for (uint32_t i = 0; i < 128; ++i)
            ASSERT_DOUBLE_EQ (buffers.mainOut[(size_t) c][i], buffers.mainIn[(size_t) c][i]);
}

TEST (ClapProcess, NullAndEmptyBuffersAndEventsAreSurvived)
{
    TestHost host;
    PluginInstance p (host);
    ASSERT_TRUE (p.activate (48000.0, 64));

    clap_process_t nothing {};
    EXPECT_EQ (p.plugin->process (p.plugin, &nothing), CLAP_PROCESS_CONTINUE);

    // The instance is activated for blocks of up to 64 frames, so the length is valid and only the
    // buffers are missing.
    nothing.frames_count = 64; // frames but no buffers at all
    EXPECT_EQ (p.plugin->process (p.plugin, &nothing), CLAP_PROCESS_CONTINUE);

    BlockBuffers<float> buffers (64, false);
    clap_process_t missingChannels {};
    buffers.attach (missingChannels);
    // Three different gaps at once: a main input without a channel array, a sidechain without
    // channels and an output whose second channel is null. Only the first output channel can be
    // written.
    buffers.inputs[0].data32 = nullptr;
    buffers.inputs[1].channel_count = 0;
    buffers.mainOutPtrs[1] = nullptr;
    EXPECT_EQ (p.plugin->process (p.plugin, &missingChannels), CLAP_PROCESS_CONTINUE);
    // A missing input counts as silence, so the remaining output channel has to hold zeros.
    for (uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ (buffers.mainOut[0][i], 0.0f);

    clap_process_t zeroFrames {};
    BlockBuffers<float> empty (0, true);
    empty.attach (zeroFrames);
    EXPECT_EQ (p.plugin->process (p.plugin, &zeroFrames), CLAP_PROCESS_CONTINUE);

    // One frame more than the 64 announced at activation. That number is a promise by the host,
    // and breaking it has to give an error instead of a longer run through the buffers.
    BlockBuffers<float> tooLong (65, true);
    clap_process_t overlong {};
    tooLong.attach (overlong);
    EXPECT_EQ (p.plugin->process (p.plugin, &overlong), CLAP_PROCESS_ERROR);
    EXPECT_EQ (p.plugin->process (p.plugin, nullptr), CLAP_PROCESS_ERROR);

    // Odd events: sizes too small, foreign spaces, bad MIDI, out-of-range notes and times.
    InputEvents in;
    // The header claims a size of 8 bytes, less than the header itself, while its type says
    // note-on. Reading a key from it would run past the end, so the size has to be checked before
    // the type is trusted.
    clap_event_header_t shortNote { 8, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_NOTE_ON, 0 };
    in.raw (&shortNote, sizeof (shortNote));
    // A proper note in every field but the event space: 7 is not the core space, so the type
    // number must not be read as a note-on.
    clap_event_note_t foreign { { sizeof (clap_event_note_t), 0, 7, CLAP_EVENT_NOTE_ON, 0 }, -1, 0, 0, 60, 1.0 };
    in.raw (&foreign, sizeof (foreign));
    // Key 200 is above 127 and channel 40 above 15; -1 is CLAP's wildcard. 0x12 lacks the top bit
    // of a MIDI status byte, and 0xf0 opens a sysex, which does not fit a three-byte message.
    in.noteOn (1, 0, 200).noteOn (2, 40, 60).noteOn (3, -1, 60).noteOff (4, -1, -1).midi (5, 0x12, 1, 2).midi (6, 0xf0, 1, 2);
    // The note at 1000 lies far outside the 64 frames, and the message after it goes back to frame
    // 63, so the list is not in time order either.
    in.sysex (7, { 0xf0, 1, 2, 3, 0xf7 }).sysex (8, {}).noteOn (1000, 0, 60).midi (63, 0xb0, 7, 100);
    BlockBuffers<float> ok (64, true);
    clap_process_t withEvents {};
    ok.attach (withEvents);
    withEvents.in_events = in.list();
    EXPECT_EQ (p.plugin->process (p.plugin, &withEvents), CLAP_PROCESS_CONTINUE);

    // Many events in one block: the plug-in keeps what fits and never fails.
    InputEvents flood;
    // The times stay inside the block but start again at 0 after 63, so the list is unsorted:
    // event 64 has time 0 and key 64.
    for (uint32_t i = 0; i < 20000; ++i)
        flood.noteOn (i % 64, 0, (int) (i % 128));
    withEvents.in_events = flood.list();
    EXPECT_EQ (p.plugin->process (p.plugin, &withEvents), CLAP_PROCESS_CONTINUE);
}

TEST (ClapProcess, ActivateDeactivateCycles)
{
    TestHost host;
    PluginInstance p (host);
    // A sample rate of 0 and a largest block of 0 frames are refused, and neither refusal may
    // spoil the activations that follow.
    EXPECT_FALSE (p.plugin->activate (p.plugin, 0.0, 1, 512));
    EXPECT_FALSE (p.plugin->activate (p.plugin, 48000.0, 1, 0));

    for (const auto [rate, frames] : { std::pair { 44100.0, 32u }, std::pair { 48000.0, 512u }, std::pair { 96000.0, 4096u },
                                       std::pair { 22050.0, 1u } })
    {
        ASSERT_TRUE (p.activate (rate, frames));
        EXPECT_FALSE (p.plugin->activate (p.plugin, rate, 1, frames)); // already active
        BlockBuffers<float> buffers (frames, true);
        clap_process_t process {};
        buffers.attach (process);
        EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
        // Called between activate and deactivate, since CLAP allows reset only on an active
        // plug-in.
        p.plugin->reset (p.plugin);
        p.deactivate();
    }
}

TEST (ClapProcess, ActivationRefusesBlocksNoHostRenders)
{
    // Up to 2^20 frames (about 22 s at 48 kHz) is taken; more is refused, not reserved.
    const struct
    {
        // The cases sit right at the limit and at sizes where narrower arithmetic goes wrong:
        // 0x7fffffff is the largest signed 32-bit number, and 0xffffffff turns into -1 when
        // converted to one.
        uint32_t maxFrames;
        bool taken;
    } cases[] = {
        { 1u << 20, true }, { (1u << 20) + 1, false }, { 0x10000000u, false }, { 0x7fffffffu, false }, { 0xffffffffu, false },
    };

    TestHost host;
    PluginInstance p (host);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.maxFrames);
        EXPECT_EQ (p.plugin->activate (p.plugin, 48000.0, 1, c.maxFrames), c.taken);
        // Only an accepted activation has to be undone; the ordinary one below needs an inactive
        // instance in both cases.
        if (c.taken)
            p.plugin->deactivate (p.plugin);

        // Refused or not, the instance still activates and runs with an ordinary block.
        ASSERT_TRUE (p.activate (48000.0, 512));
        BlockBuffers<float> buffers (512, true);
        clap_process_t process {};
        buffers.attach (process);
        EXPECT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
        p.deactivate();
    }
}

// The sanitizers reserve far more address space than they use.
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define QG_SANITIZED 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  // GCC announces its sanitizers with macros, Clang through __has_feature. The inner test stands
  // on its own line because a preprocessor without __has_feature could not parse the call, even
  // behind a defined() in the same condition.
  #define QG_SANITIZED 1
 #endif
#endif
#if ! defined (_WIN32) && ! defined (QG_SANITIZED)
 // Where this stays undefined, #if reads the name as 0, which removes the helper below and the
 // test body that calls it together.
 #define QG_CAN_LIMIT_ADDRESS_SPACE 1
#endif

#if QG_CAN_LIMIT_ADDRESS_SPACE
// Ends the process: 0 when the activation said no, 1 when it took the block, 2 when the
// address space could not be limited. Anything thrown into the host ends it otherwise.
[[noreturn]] void activateWithAddressSpaceRunningOut()
{
    // Created before the limit is set, so that activation is the step that runs short of memory.
    TestHost host;
    PluginInstance p (host);
    long pages = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        // The first field of statm is the total virtual size in pages, the same quantity RLIMIT_AS
        // limits. Zero stands for a failed read and leads to exit code 2.
        if (std::fscanf (statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose (statm);
    }

    // 24 MiB beyond what is in use; the largest block it may announce needs twice that.
    const auto used = (rlim_t) pages * (rlim_t) sysconf (_SC_PAGESIZE);
    // RLIMIT_AS counts bytes, hence the multiplication by the page size. The first member is the
    // soft limit, the one the system enforces.
    const rlimit limit { used + (rlim_t) (24u << 20), RLIM_INFINITY };
    if (pages == 0 || setrlimit (RLIMIT_AS, &limit) != 0)
        std::_Exit (2);

    const auto taken = p.plugin->activate (p.plugin, 48000.0, 1, 1u << 20);
    // _Exit runs no destructors and no exit handlers. These might need memory themselves under the
    // limit and replace the exit code the test waits for.
    std::_Exit (taken ? 1 : 0);
}
#endif

TEST (ClapProcess, ActivationThatRunsOutOfMemoryFailsInsteadOfThrowing)
{
   #if QG_CAN_LIMIT_ADDRESS_SPACE
    // This style runs the test program anew for the child instead of only forking. A plain fork
    // carries over just the calling thread, so a lock held by another one would stay locked.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // Only code 0 passes, which means activate returned false. An exception leaving the plug-in
    // ends the child in another way and fails the test, as do codes 1 and 2.
    EXPECT_EXIT (activateWithAddressSpaceRunningOut(), testing::ExitedWithCode (0), "");
   #else
    GTEST_SKIP() << "the address space cannot be limited here";
   #endif
}

TEST (ClapProcess, HundredCreateDestroyCycles)
{
    TestHost host;

    for (int i = 0; i < 100; ++i)
    {
        PluginInstance p (host);
        // Rounds 0, 10 and so on up to 90 also activate and process; the other 90 destroy an
        // instance that was never active.
        if (i % 10 == 0)
        {
            ASSERT_TRUE (p.activate (48000.0, 64));
            BlockBuffers<float> buffers (64, true);
            clap_process_t process {};
            buffers.attach (process);
            ASSERT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);
        }
    }
}

TEST (ClapProcess, RegistersTheFrameworkDescriptorsForItsLifetime)
{
   #ifdef _WIN32
    GTEST_SKIP() << "the framework watches no descriptors on Windows";
   #endif
    TestHost host;
    {
        // The inner block ends the instance while the host lives on, so that the host can be asked
        // afterwards what is still registered.
        PluginInstance p (host);
        EXPECT_FALSE (host.fds.empty());
        EXPECT_TRUE (host.timers.empty()); // the timer only runs while the editor exists
    }
    EXPECT_TRUE (host.fds.empty());
    EXPECT_TRUE (host.timers.empty());
}

TEST (ClapProcess, DestroyWhileActiveCleansUp)
{
    const auto* factory = ClapModule::get().factory;
    ASSERT_NE (factory, nullptr);
    TestHost host;

    for (int i = 0; i < 3; ++i)
    {
        // Uses the factory directly, so that the test alone decides which calls of the usual life
        // cycle are left out.
        const auto* plugin = factory->create_plugin (factory, host.host(), pluginId);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->init (plugin));
        ASSERT_TRUE (plugin->activate (plugin, 44100.0, 1, 128));
        ASSERT_TRUE (plugin->start_processing (plugin));
        // No stop_processing, no deactivate: a careless host.
        plugin->destroy (plugin);
    }

    // Created but never initialised.
    const auto* plugin = factory->create_plugin (factory, host.host(), pluginId);
    ASSERT_NE (plugin, nullptr);
    plugin->destroy (plugin);
    // Covers all four plug-ins of this test: three destroyed while processing and one that never
    // saw init.
    EXPECT_TRUE (host.fds.empty());
}

TEST (ClapProcess, NotesDriveTheGateInBothDialects)
{
    // MIDI Gate, instant attack, fully wet: the output is the input only while a note is held.
    struct Case
    {
        const char* name;
        // Whether the gate should be open at the end of the block, after all events of the case
        // have taken effect.
        bool openAfter;
        std::function<void (InputEvents&)> events;
    };

    const Case cases[] = {
        { "no note", false, [] (InputEvents&) {} },
        { "CLAP note-on", true, [] (InputEvents& e) { e.noteOn (0, 3, 60, 0.5); } },
        // In CLAP a note-on of velocity 0 is still a note-on.
        { "CLAP note-on of velocity 0", true, [] (InputEvents& e) { e.noteOn (0, 3, 60, 0.0); } },
        { "MIDI note-on", true, [] (InputEvents& e) { e.midi (0, 0x93, 60, 90); } },
        // In MIDI it is a note-off.
        { "MIDI note-on of velocity 0", false, [] (InputEvents& e) { e.midi (0, 0x90, 60, 90).midi (10, 0x90, 60, 0); } },
        { "CLAP note-on then off", false, [] (InputEvents& e) { e.noteOn (0, 0, 60).noteOff (10, 0, 60); } },
        { "wildcard note-off", false, [] (InputEvents& e) { e.noteOn (0, 0, 60).noteOff (10, -1, -1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestHost host;
        PluginInstance p (host);
        p.setValue (mode, 2);
        // The shortest attack and decay: 0.1 ms is 4.8 frames at 48 kHz. Even a change at frame 10
        // has long settled by frame 511, where the output is read.
        p.setValue (attack, 0.1);
        p.setValue (decay, 0.1);
        p.setValue (mixAmount, 100);
        ASSERT_TRUE (p.activate (48000.0, 512));

        InputEvents events;
        c.events (events);
        BlockBuffers<float> buffers (512, true);
        // A constant input makes the level of any single frame depend on the gate alone; a sine
        // could be near zero just where it is read.
        for (auto& channel : buffers.mainIn)
            std::fill (channel.begin(), channel.end(), 0.5f);
        clap_process_t process {};
        buffers.attach (process);
        process.in_events = events.list();
        ASSERT_EQ (p.plugin->process (p.plugin, &process), CLAP_PROCESS_CONTINUE);

        // An open gate passes about 0.5 and a closed one leaves about 0, so half the input level
        // separates them. Reading the last frame gives the state after all the events.
        const float last = buffers.mainOutPtrs[0][511];
        EXPECT_EQ (last > 0.25f, c.openAfter) << last;
    }
}
