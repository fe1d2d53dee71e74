#pragma once

#include "AudioProcessorBase.h"

#include <array>
#include <atomic>
#include <cstdint>

class MixRamp;

// The rhythmic gate: sixteen steps against the host tempo, or driven by MIDI notes.
class QuoravelGateAudioProcessor : public ktw::Legacy::AudioProcessorBase
{
public:
    QuoravelGateAudioProcessor();
    ~QuoravelGateAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Stops the running pattern: gate off, step 0, the gain falling 0.01 a sample.
    void resetPattern();

    // Writes the parameter tree as a user preset file; returns the writer's success flag.
    bool writePresetFile (const juce::File& file);

    // Loads a preset document given as XML text; the interface scale is never applied.
    void loadPresetXml (const juce::String& xmlText);

    juce::AudioParameterInt* patternLengthParam = nullptr;
    juce::AudioParameterChoice* modeParam = nullptr;
    juce::AudioParameterBool* resetParam = nullptr;
    juce::AudioParameterFloat* attackParam = nullptr;
    juce::AudioParameterFloat* decayParam = nullptr;
    juce::AudioParameterFloat* mixAmountParam = nullptr;

    // Published to the editor; relaxed single-word atomics.
    std::atomic<std::int32_t> stepPosition { 0 };
    std::atomic<bool> midiActivity { false };
    std::atomic<float> meterLevelLeft { 0.0f };
    std::atomic<float> meterLevelRight { 0.0f };

    std::array<juce::AudioParameterChoice*, 16> patternStepParams {};

    std::atomic<float> uiScale { 0.666f };

private:
    static constexpr int maxTicks = 64;

    static BusesProperties makeBuses();

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    template <typename Sample>
    void processAudio (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);
    template <typename Sample>
    void processFreeRun (juce::AudioBuffer<Sample>& buffer);
    template <typename Sample>
    void processMidiRun (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);
    template <typename Sample>
    void processMidiGate (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);

    void buildTickTable();
    double getAttackIncrement() const;
    double getDecayIncrement() const;

    // The pattern modes' start of a block: host position, tick length and tick table.
    void preparePatternBlock();
    // Starts the block's mix ramp from the previous block's mix; returns this block's target.
    float startBlockMix (MixRamp& ramp, int numSamples);
    void fetchPosition();
    void updateSamplesPerTick();
    int getTickCount() const;
    float getMixTarget() const;
    double getTickSlope (int tickTableEntry) const;
    void catchUpWalk (int tickCount);

    // Sequencer state
    juce::AudioPlayHead::CurrentPositionInfo positionInfo;
    double envelopeLevel = 0.0;
    std::atomic<double> envelopeSlope { 0.0 };
    double sampleRate = 44100.0;
    double halfSampleRate = 22050.0;
    std::int64_t lastTickIndex = 0;
    std::int64_t lastHostSamplePosition = 0;
    float previousMix = 0.0f;
    float samplesPerTick = 0.0f;
    std::array<std::uint8_t, maxTicks> tickTable {};
    std::atomic<bool> gateRunning { false };

public:
    // Declared last: built after every other member and destroyed first.
    juce::AudioProcessorValueTreeState apvts;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuoravelGateAudioProcessor)
};
