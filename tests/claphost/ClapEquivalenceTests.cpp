// The two deliverables side by side: the VST3 bundle through the framework's hosting and the
// CLAP file through our host get the same audio, notes, transport and parameter values and
// must give the same output, bit for bit; a state saved by one restores in the other.
#include "ClapTestHost.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace claptest;

namespace
{
constexpr double sampleRate = 48000.0;
// 480 samples at 48 kHz are 10 ms, so the 48 blocks cover 0.48 s.
constexpr int blockSize = 480;
constexpr int numBlocks = 48;
constexpr double bpm = 133.0;
// Not a multiple of the block size (5000 = 10 * 480 + 200), so block starts and multiples of 480
// on the timeline do not coincide.
constexpr juce::int64 startPosition = 5000;

struct Range
{
    double minimum, maximum;
};

// Plain-value limits by parameter index. The VST3 side normalises with them while the CLAP side
// sends plain values, so a limit that differs from the plug-in's own makes the two runs play
// different settings.
Range rangeOf (int index)
{
    if (index < 16) return { 0, 3 };
    switch (index)
    {
        case 16: return { 3, 16 };
        case 17: return { 0, 2 };
        case 18: return { 0, 1 };
        case 19:
        case 20: return { 0.1, 200 };
        default: return { 0, 100 };
    }
}

// One parameter change in plain units, the form both runs start from.
struct Setting
{
    int index;
    double plain;
};

// Sets all 22 parameters, indices 0 to 21, so that neither run depends on a default. Only the mode
// varies between the parametrised tests.
std::vector<Setting> initialSettings (int mode)
{
    const int steps[] = { 2, 0, 3, 1, 2, 2, 0, 3, 1, 2, 0, 3, 2, 1, 0, 2 };
    std::vector<Setting> settings;
    for (int i = 0; i < 16; ++i)
        settings.push_back ({ i, (double) steps[i] });
    settings.push_back ({ 16, 13 });
    settings.push_back ({ 17, (double) mode });
    settings.push_back ({ 18, 1 });
    settings.push_back ({ 19, 2.0 });
    settings.push_back ({ 20, 30.0 });
    settings.push_back ({ 21, 80.0 });
    return settings;
}

// Applied at the start of block 20 in both runs: by setValue before processBlock in the VST3, as
// events at time 0 in the CLAP.
const std::vector<Setting> laterSettings { { 21, 35.0 }, { 19, 0.5 }, { 3, 3.0 } };
constexpr int laterSettingsBlock = 20;

// The sample is an offset within its block, 0 to blockSize - 1.
struct NoteEvent
{
    int block, sample;
    bool on;
    int key;
};

// Offsets 0 and 479 are the first and last sample of a block, and key 64 overlaps key 60 from
// block 14 to 18. No block holds more than one note; a second one would have to be listed in time
// order, because runClap adds them as they stand here.
const std::vector<NoteEvent> notes { { 2, 100, true, 60 },  { 9, 300, false, 60 }, { 12, 0, true, 60 },  { 14, 479, true, 64 },
                                     { 18, 10, false, 60 }, { 25, 200, false, 64 }, { 35, 250, true, 48 }, { 44, 1, false, 48 } };

bool transportPlaying (int block)
{
    return block < 30 || block >= 34;
}

// Block 29 starts at 5000 + 29 * 480 = 18920. Blocks 30 to 33 all report 19400, and block 34
// resumes there because the 4 stopped blocks are subtracted. The stop range must agree with
// transportPlaying.
juce::int64 transportPosition (int block)
{
    // Stopped between blocks 30 and 33: the position stands still.
    const auto playedBlocks = block < 30 ? block : block < 34 ? 30 : block - 4;
    return startPosition + (juce::int64) playedBlocks * blockSize;
}

// A pure function of channel and index, so both runs and changedSomething can recompute the same
// signal without storing it. The low 16 bits are scaled to the range -0.9 to 0.9.
float inputSample (int channel, juce::int64 index)
{
    auto x = (uint32_t) (index * 2654435761u + (uint32_t) channel * 40503u + 12345u);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return ((float) (x & 0xffff) / 65535.0f - 0.5f) * 1.8f;
}

// Reports whatever position and playing state runVst3 stored before the block; tempo and sample
// rate are the shared constants.
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setTimeInSamples (position);
        info.setTimeInSeconds ((double) position / sampleRate);
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        return info;
    }

    juce::int64 position = 0;
    bool playing = false;
};

using Output = std::vector<std::vector<float>>; // per block, channels 0 and 1 interleaved by block

// Plays the whole schedule through the VST3. An empty result means that no instance could be
// created, which the caller detects by the block count.
Output runVst3 (int mode)
{
    auto instance = qgtest::createVst3Instance (sampleRate, blockSize);
    if (instance == nullptr)
        return {};

    FixedPlayHead playHead;
    instance->setPlayHead (&playHead);
    const auto& params = instance->getParameters();

    const auto apply = [&] (const std::vector<Setting>& settings)
    {
        for (const auto& s : settings)
        {
            const auto r = rangeOf (s.index);
            // Pattern length 13 becomes (13 - 3) / (16 - 3) = 0.769.
            params[s.index]->setValue ((float) ((s.plain - r.minimum) / (r.maximum - r.minimum)));
        }
    };

    apply (initialSettings (mode));
    Output output;
    juce::AudioBuffer<float> buffer (4, blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        if (block == laterSettingsBlock)
            apply (laterSettings);

        // Refilled for every block because processBlock works in place and leaves its output here.
        // Channels 0 and 1 are the main input, 2 and 3 the sidechain, matching the c + 2 in
        // runClap.
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, inputSample (c, (juce::int64) block * blockSize + i));

        juce::MidiBuffer midi;
        for (const auto& n : notes)
            if (n.block == block)
                midi.addEvent (n.on ? juce::MidiMessage::noteOn (1, n.key, (juce::uint8) 100)
                                    : juce::MidiMessage::noteOff (1, n.key, (juce::uint8) 0),
                               n.sample);

        // Must be set before processBlock, since the play head is queried during that call.
        playHead.position = transportPosition (block);
        playHead.playing = transportPlaying (block);
        instance->processBlock (buffer, midi);

        // Channel 0's 480 samples, then channel 1's, 960 in all; runClap stores the same layout so
        // the blocks can be compared directly.
        std::vector<float> out;
        for (int c = 0; c < 2; ++c)
            out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);
        output.push_back (std::move (out));
    }

    // The play head is a local declared after the instance and is destroyed before it, so the
    // pointer is cleared first.
    instance->setPlayHead (nullptr);
    return output;
}

// Plays the same schedule through the CLAP, with notes either as CLAP note events or as raw MIDI.
// An empty result means that activation or one of the blocks failed.
Output runClap (int mode, bool rawMidi)
{
    TestHost host;
    PluginInstance p (host);
    if (! p.activate (sampleRate, blockSize))
        return {};

    Output output;
    BlockBuffers<float> buffers (blockSize, true);

    for (int block = 0; block < numBlocks; ++block)
    {
        InputEvents events;
        const auto addSettings = [&] (const std::vector<Setting>& settings)
        {
            for (const auto& s : settings)
                events.paramValue (0, p.paramId ((uint32_t) s.index), s.plain);
        };

        // Settings go in before the notes: they carry time 0, which keeps the event list ordered
        // by time.
        if (block == 0)
            addSettings (initialSettings (mode));
        if (block == laterSettingsBlock)
            addSettings (laterSettings);

        for (const auto& n : notes)
        {
            if (n.block != block)
                continue;

            // Status 0x90 and 0x80 address MIDI channel 0, which JUCE's messages in runVst3 call
            // channel 1. Velocity 100 equals 100 / 127 in the CLAP note's 0 to 1 scale.
            if (rawMidi)
                events.midi ((uint32_t) n.sample, (uint8_t) (n.on ? 0x90 : 0x80), (uint8_t) n.key, n.on ? 100 : 0);
            else if (n.on)
                events.noteOn ((uint32_t) n.sample, 0, n.key, 100.0 / 127.0);
            else
                events.noteOff ((uint32_t) n.sample, 0, n.key, 0.0);
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                buffers.mainIn[(size_t) c][(size_t) i] = inputSample (c, (juce::int64) block * blockSize + i);
                buffers.sideIn[(size_t) c][(size_t) i] = inputSample (c + 2, (juce::int64) block * blockSize + i);
            }

        // The process structure only points at the transport and the event list, so both have to
        // live until process returns.
        const auto transport = makeTransport (transportPosition (block), sampleRate, bpm, transportPlaying (block));
        clap_process_t process {};
        buffers.attach (process);
        process.transport = &transport;
        process.in_events = events.list();
        if (p.plugin->process (p.plugin, &process) != CLAP_PROCESS_CONTINUE)
            return {};

        std::vector<float> out;
        for (int c = 0; c < 2; ++c)
            out.insert (out.end(), buffers.mainOutPtrs[(size_t) c], buffers.mainOutPtrs[(size_t) c] + blockSize);
        output.push_back (std::move (out));
    }

    return output;
}

// Guards the comparison: if the effect merely passed its input through, equal outputs would prove
// little. Channel 1 starts at index 480 of each block.
bool changedSomething (const Output& output)
{
    for (size_t block = 0; block < output.size(); ++block)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                if (output[block][(size_t) (c * blockSize + i)] != inputSample (c, (juce::int64) block * blockSize + i))
                    return true;
    return false;
}

// The processor's own state block inside the VST3 instance's host state.
std::vector<uint8_t> ownBlockOf (juce::AudioPluginInstance& vst3)
{
    const auto component = qgtest::componentStateOf (vst3);

    // The VST3 client appends its own private data after the processor's block: a header of
    // eight bytes, the XML text and its terminating zero.
    if (component.getSize() < 8)
        return {};
    const auto* bytes = static_cast<const uint8_t*> (component.getData());
    // Bytes 4 to 7 hold the text length in little-endian order; a length of 100 gives 8 + 100 + 1
    // = 109 bytes.
    const auto size = 8 + (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + 1;
    // A length that runs past the data, or a missing terminator, gives an empty block, which the
    // state tests report as a failure.
    if (size > component.getSize() || bytes[size - 1] != 0)
        return {};
    return { bytes, bytes + size };
}
} // namespace

// The test parameter is the plain value of the mode, 0 to 2.
class ClapVst3Equivalence : public testing::TestWithParam<int>
{
};

TEST_P (ClapVst3Equivalence, SameInputSameOutputBitForBit)
{
    const int mode = GetParam();
    // One VST3 run serves as the reference for both CLAP dialects.
    const auto vst3 = runVst3 (mode);
    ASSERT_EQ (vst3.size(), (size_t) numBlocks) << "VST3 bundle did not run";
    EXPECT_TRUE (changedSomething (vst3)) << "the gate left the audio untouched";

    for (const bool rawMidi : { false, true })
    {
        SCOPED_TRACE (rawMidi ? "MIDI dialect" : "CLAP note dialect");
        const auto clap = runClap (mode, rawMidi);
        ASSERT_EQ (clap.size(), (size_t) numBlocks) << "CLAP file did not run";

        for (int block = 0; block < numBlocks; ++block)
        {
            const auto& a = vst3[(size_t) block];
            const auto& b = clap[(size_t) block];
            // memcmp also tells -0.0 from 0.0, which the == in std::mismatch does not; if only
            // such a sign differs, the reported index is the block's length, 960. Otherwise index
            // 500 means channel 1, sample 20.
            ASSERT_EQ (std::memcmp (a.data(), b.data(), a.size() * sizeof (float)), 0)
                << "block " << block << " differs, first at index "
                << std::distance (a.begin(), std::mismatch (a.begin(), a.end(), b.begin()).first);
        }
    }
}

// The names become part of the test names, so they must be unique and hold no spaces.
std::string modeName (const testing::TestParamInfo<int>& info)
{
    switch (info.param)
    {
        case 0: return "FreeRun";
        case 1: return "MidiRun";
        default: return "MidiGate";
    }
}

INSTANTIATE_TEST_SUITE_P (AllModes, ClapVst3Equivalence, testing::Values (0, 1, 2), modeName);

TEST (ClapVst3State, ClapStateRestoresInTheVst3AndTheBlocksMatch)
{
    TestHost host;
    PluginInstance clap (host);
    for (const auto& s : initialSettings (2))
        clap.setValue ((uint32_t) s.index, s.plain);
    const auto clapBlock = clap.saveState();
    ASSERT_FALSE (clapBlock.empty());

    auto vst3 = qgtest::createVst3Instance();
    ASSERT_NE (vst3, nullptr);
    const auto hostState = qgtest::hostStateHolding ({ clapBlock.data(), clapBlock.size() });
    vst3->setStateInformation (hostState.getData(), (int) hostState.getSize());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    // Texts are compared because the two formats hold values on different scales, normalised in
    // the VST3 and plain in the CLAP.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ (vst3->getParameters()[i]->getCurrentValueAsText().toStdString(), clap.text ((uint32_t) i)) << i;

    // Saving again after the restore must reproduce the block byte for byte.
    EXPECT_EQ (ownBlockOf (*vst3), clapBlock);
}

// The opposite direction, with mode 1 instead of 2, so the two tests do not restore the same mode.
TEST (ClapVst3State, Vst3StateRestoresInTheClap)
{
    auto vst3 = qgtest::createVst3Instance();
    ASSERT_NE (vst3, nullptr);
    for (const auto& s : initialSettings (1))
    {
        const auto r = rangeOf (s.index);
        vst3->getParameters()[s.index]->setValueNotifyingHost ((float) ((s.plain - r.minimum) / (r.maximum - r.minimum)));
    }
    qgtest::deliverParameterChanges (*vst3);

    const auto ownBlock = ownBlockOf (*vst3);
    ASSERT_FALSE (ownBlock.empty());

    TestHost host;
    PluginInstance clap (host);
    ASSERT_TRUE (clap.loadState (ownBlock, 5));

    for (int i = 0; i < 22; ++i)
        EXPECT_EQ (clap.text ((uint32_t) i), vst3->getParameters()[i]->getCurrentValueAsText().toStdString()) << i;

    EXPECT_EQ (clap.saveState(), ownBlock);
}
