// renderDemo <plug-in.vst3> <out.wav|out.f32> [report.txt]: loads the plug-in the way a DAW
// does, plays eight bars of a chord through it at 120 bpm with a Free Run pattern, and writes
// the result: a 24-bit WAV file, or with the extension .f32 the raw interleaved 32-bit float
// samples. The optional report lists the plug-in's identity, parameters and state after the
// render; two builds of the plug-in that behave alike give identical reports and samples.
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;

// Gives the plug-in its transport position. All times are derived from position, which the render
// loop sets before each block, so sample, second and beat cannot drift apart.
class TimelinePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (position);
        info.setTimeInSeconds ((double) position / sampleRate);
        // Seconds times beats per second: sample 48000 is 1 second, which at 120 bpm is 2 quarter
        // notes.
        info.setPpqPosition ((double) position / sampleRate * bpm / 60.0);
        info.setIsPlaying (true);
        return info;
    }

    juce::int64 position = 0;
};

// A sine-like wave from plain arithmetic, so that the test signal is the same bit for bit
// whichever C library the renderer is built with.
double sineLike (double cycles)
{
    // The fraction of the cycle is spread over -1 to 1 and bent into two parabolas. For cycles
    // 0.25, y is -0.5 and the result 1; at 0.5 it is 0 and at 0.75 it is -1. Taking the fraction
    // first makes whole cycles drop out.
    const auto y = 2.0 * (cycles - std::floor (cycles)) - 1.0;
    return -4.0 * y * (1.0 - std::abs (y));
}

// Writes no header, just the samples frame by frame with the channels side by side, so a reader
// has to know the channel count and the sample rate.
bool writeRaw (const juce::AudioBuffer<float>& buffer, const juce::File& outFile)
{
    juce::FileOutputStream out (outFile);
    if (! out.openedOk())
        return false;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            if (! out.writeFloat (buffer.getSample (c, i)))
                return false;

    // The stream buffers its writes, so a full disk may show up only when the rest is flushed; the
    // status is therefore read afterwards.
    out.flush();
    return out.getStatus().wasOk();
}

bool writeWav (const juce::AudioBuffer<float>& buffer, const juce::File& outFile)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (outFile), sampleRate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));
    // The writer owns the stream and completes the WAV header when it is destroyed on return.
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

// Everything a host learns about the plug-in, in a form that does not depend on where the
// file lies or on the platform.
juce::String describe (const juce::PluginDescription& d, juce::AudioPluginInstance& plugin)
{
    juce::String report;
    report << "name: " << d.name << "\n"
           << "descriptive name: " << d.descriptiveName << "\n"
           << "format: " << d.pluginFormatName << "\n"
           << "category: " << d.category << "\n"
           << "manufacturer: " << d.manufacturerName << "\n"
           << "version: " << d.version << "\n"
           << "unique id: " << juce::String::toHexString (d.uniqueId) << "\n"
           << "instrument: " << (d.isInstrument ? "yes" : "no") << "\n"
           << "channels in/out: " << d.numInputChannels << "/" << d.numOutputChannels << "\n"
           << "accepts MIDI: " << (plugin.acceptsMidi() ? "yes" : "no")
           << ", produces MIDI: " << (plugin.producesMidi() ? "yes" : "no") << "\n"
           << "latency: " << plugin.getLatencySamples() << ", tail: " << plugin.getTailLengthSeconds() << "\n";

    // A bus the plug-in does not have comes back as null and is left out of the report. The three
    // asked for are the first two inputs and the first output.
    for (auto* bus : { plugin.getBus (true, 0), plugin.getBus (true, 1), plugin.getBus (false, 0) })
        if (bus != nullptr)
            report << "bus: " << bus->getName() << " " << bus->getCurrentLayout().getDescription()
                   << (bus->isEnabled() ? " enabled" : " disabled") << "\n";

    for (auto* p : plugin.getParameters())
    {
        report << "parameter " << p->getParameterIndex() << ": " << p->getName (100)
               << " | label " << p->getLabel() << " | default " << juce::String (p->getDefaultValue(), 9)
               << " | steps " << p->getNumSteps() << " | automatable " << (p->isAutomatable() ? 1 : 0)
               << " | value " << juce::String (p->getValue(), 9) << " |";
        // The text at a few fixed normalised values shows how a parameter maps and formats its
        // range, which its current value alone would not reveal.
        for (auto v : { 0.0f, 0.25f, 0.5f, 1.0f })
            report << " " << p->getText (v, 100);
        report << "\n";
    }

    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    report << "state: " << state.toBase64Encoding() << "\n";
    return report;
}


// Returns the exit code: 0 when all that was asked for has been written, 1 after a message on the
// error stream.
int run (const juce::String& pluginPath, const juce::File& outFile, const juce::File& reportFile)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, pluginPath);

    if (types.isEmpty())
    {
        std::cerr << "No VST3 plug-in found in " << pluginPath << "\n";
        return 1;
    }

    juce::String error;
    // One file may hold several plug-ins; the first one found is rendered.
    auto plugin = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

    if (plugin == nullptr)
    {
        std::cerr << "Could not create the plug-in: " << error << "\n";
        return 1;
    }

    TimelinePlayHead playHead;
    plugin->setPlayHead (&playHead);
    // The buses are set before prepareToPlay, because a processor sizes its buffers there for the
    // layout in force.
    plugin->enableAllBuses();
    plugin->prepareToPlay (sampleRate, blockSize);

    // A syncopated pattern: Full, Off, Half, Ratchet, repeated.
    const char* steps[] = { "Full", "Off", "Half", "Ratchet" };
    for (int step = 0; step < 16; ++step)
    {
        // The first sixteen parameters are taken by index to be the pattern steps, so the
        // plug-in's parameter order matters here. The text is turned into the normalised value
        // that setValueNotifyingHost expects; step 5 gets "Off", as 5 % 4 is 1.
        auto* p = plugin->getParameters()[step];
        p->setValueNotifyingHost (p->getValueForText (steps[step % 4]));
    }

    // processBlock works in place, so the one buffer needs room for whichever side has more
    // channels.
    const auto channels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    // A beat is 48000 * 60 / 120 = 24000 samples, and 4 beats times 8 bars make 768000 samples, or
    // 16 seconds.
    const auto totalSamples = (int) (sampleRate * 60.0 / bpm * 4.0 * 8.0);
    juce::AudioBuffer<float> output (2, totalSamples);
    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;

    const double chord[] = { 110.0, 164.81, 220.0, 277.18 };

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, totalSamples - start);
        // The last argument keeps the memory already allocated when the block gets shorter. With
        // these constants 768000 / 512 is exactly 1500, so a shorter last block appears only if a
        // constant changes.
        block.setSize (channels, n, false, false, true);
        // The buffer still holds the previous output. Channels beyond the first two get no signal
        // below, so this is what keeps further inputs silent.
        block.clear();

        for (int i = 0; i < n; ++i)
        {
            // Time counts from the start of the render, not of the block, so the waves run on
            // without a jump at block borders.
            const auto t = (double) (start + i) / sampleRate;
            double s = 0.0;
            for (auto f : chord)
                s += sineLike (f * t);
            // Four waves of at most 1 add up to at most 4, and 0.2 brings that to 0.8, below full
            // scale.
            block.setSample (0, i, (float) (0.2 * s));
            block.setSample (1, i, (float) (0.2 * s));
        }

        playHead.position = start;
        plugin->processBlock (block, midi);
        // Events the plug-in has put into the buffer would otherwise be fed back to it as input
        // with the next block.
        midi.clear();

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, n);
    }

    plugin->releaseResources();

    // An empty File means that no report was asked for. The description is taken here, after the
    // render, so the state it contains is the one the render has left.
    if (reportFile != juce::File() && ! reportFile.replaceWithText (describe (*types[0], *plugin)))
    {
        std::cerr << "Could not write " << reportFile.getFullPathName() << "\n";
        return 1;
    }

    // juce::FileOutputStream appends to an existing file, so an old result has to go first.
    outFile.deleteFile();
    const auto written = outFile.hasFileExtension ("f32") ? writeRaw (output, outFile) : writeWav (output, outFile);

    if (! written)
    {
        std::cerr << "Could not write " << outFile.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "Rendered " << totalSamples / sampleRate << " s through " << types[0]->name << " "
              << types[0]->version << " to " << outFile.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::cerr << "usage: renderDemo <plug-in.vst3> <out.wav|out.f32> [report.txt]\n";
        return 2;
    }

    // JUCE takes a process with this function set to be a standalone application rather than a
    // plug-in. It is set before the initialiser below starts the framework.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // getChildFile resolves a relative argument against the working directory and leaves an
    // absolute path as it is.
    return run (cwd.getChildFile (argv[1]).getFullPathName(), cwd.getChildFile (argv[2]),
                argc == 4 ? cwd.getChildFile (argv[3]) : juce::File());
}
