#include "QuoravelGateAudioProcessor.h"

// The gate sequencer runs on the audio thread: no allocation, no lock, no I/O.

void QuoravelGateAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = newSampleRate;
    halfSampleRate = newSampleRate * 0.5;
}

void QuoravelGateAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processAudio (buffer, midi);
}

void QuoravelGateAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    processAudio (buffer, midi);
}

template <typename Sample>
void QuoravelGateAudioProcessor::processAudio (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        if (channel < buffer.getNumChannels())
            buffer.clear (channel, 0, numSamples);

    if (! midi.isEmpty())
        midiActivity.store (true, std::memory_order_relaxed);

    switch (modeParam->getIndex())
    {
        case 1: processMidiRun (buffer, midi); break;
        case 2: processMidiGate (buffer, midi); break;
        default: processFreeRun (buffer); break;
    }

    midi.clear();

    const auto peak = [&] (int channel)
    {
        return channel < buffer.getNumChannels() && numSamples > 0
                   ? static_cast<float> (buffer.getMagnitude (channel, 0, numSamples))
                   : 0.0f;
    };

    meterLevelLeft.store (peak (0), std::memory_order_relaxed);
    meterLevelRight.store (peak (1), std::memory_order_relaxed);
}

template <typename Sample>
void QuoravelGateAudioProcessor::processFreeRun (juce::AudioBuffer<Sample>&)
{
}

template <typename Sample>
void QuoravelGateAudioProcessor::processMidiRun (juce::AudioBuffer<Sample>&, juce::MidiBuffer&)
{
}

template <typename Sample>
void QuoravelGateAudioProcessor::processMidiGate (juce::AudioBuffer<Sample>&, juce::MidiBuffer&)
{
}

void QuoravelGateAudioProcessor::buildTickTable()
{
}

double QuoravelGateAudioProcessor::getAttackIncrement() const
{
    return 500.0 / static_cast<double> (attackParam->get()) / halfSampleRate;
}

double QuoravelGateAudioProcessor::getDecayIncrement() const
{
    return -(500.0 / static_cast<double> (decayParam->get()) / halfSampleRate);
}

void QuoravelGateAudioProcessor::resetPattern()
{
    gateRunning.store (false, std::memory_order_relaxed);
    envelopeSlope.store (-0.01, std::memory_order_relaxed);
    stepPosition.store (0, std::memory_order_relaxed);
}
