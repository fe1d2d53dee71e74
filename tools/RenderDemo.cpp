// renderDemo <plug-in.vst3> <out.wav>: loads the plug-in the way a DAW does, plays eight
// bars of a chord through it at 120 bpm with a Free Run pattern, and writes the result.
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;

class TimelinePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (position);
        info.setTimeInSeconds ((double) position / sampleRate);
        info.setPpqPosition ((double) position / sampleRate * bpm / 60.0);
        info.setIsPlaying (true);
        return info;
    }

    juce::int64 position = 0;
};


int run (const juce::String& pluginPath, const juce::File& outFile)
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
    auto plugin = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

    if (plugin == nullptr)
    {
        std::cerr << "Could not create the plug-in: " << error << "\n";
        return 1;
    }

    TimelinePlayHead playHead;
    plugin->setPlayHead (&playHead);
    plugin->enableAllBuses();
    plugin->prepareToPlay (sampleRate, blockSize);

    // A syncopated pattern: Full, Off, Half, Ratchet, repeated.
    const char* steps[] = { "Full", "Off", "Half", "Ratchet" };
    for (int step = 0; step < 16; ++step)
    {
        auto* p = plugin->getParameters()[step];
        p->setValueNotifyingHost (p->getValueForText (steps[step % 4]));
    }

    const auto channels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    const auto totalSamples = (int) (sampleRate * 60.0 / bpm * 4.0 * 8.0);
    juce::AudioBuffer<float> output (2, totalSamples);
    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;

    const double chord[] = { 110.0, 164.81, 220.0, 277.18 };

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, totalSamples - start);
        block.setSize (channels, n, false, false, true);
        block.clear();

        for (int i = 0; i < n; ++i)
        {
            const auto t = (double) (start + i) / sampleRate;
            double s = 0.0;
            for (auto f : chord)
                s += std::sin (juce::MathConstants<double>::twoPi * f * t);
            block.setSample (0, i, (float) (0.2 * s));
            block.setSample (1, i, (float) (0.2 * s));
        }

        playHead.position = start;
        plugin->processBlock (block, midi);
        midi.clear();

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, n);
    }

    plugin->releaseResources();

    outFile.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (outFile), sampleRate, 2, 24, {}, 0));

    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (output, 0, output.getNumSamples()))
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
    if (argc != 3)
    {
        std::cerr << "usage: renderDemo <plug-in.vst3> <out.wav>\n";
        return 2;
    }

    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;
    return run (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getFullPathName(),
                juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
}
