#pragma once

// A processor that only holds parameters, so that widgets can be attached to parameters
// that belong to a processor (gestures need one), plus a listener that records what the
// host would see: values and gesture starts and ends.

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace qgtest
{
class ParameterHost final : public juce::AudioProcessor
{
public:
    template <typename Param>
    Param& add (std::unique_ptr<Param> param)
    {
        auto& p = *param;
        addParameter (param.release());
        return p;
    }

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

struct HostEvent
{
    enum class Kind { value, gestureStart, gestureEnd };
    Kind kind;
    float value; // normalised, for value events

    bool operator== (const HostEvent& other) const { return kind == other.kind && (kind != Kind::value || value == other.value); }
};

class ParameterRecorder final : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterRecorder (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~ParameterRecorder() override { param.removeListener (this); }

    void parameterValueChanged (int, float newValue) override { events.push_back ({ HostEvent::Kind::value, newValue }); }
    void parameterGestureChanged (int, bool starting) override
    {
        events.push_back ({ starting ? HostEvent::Kind::gestureStart : HostEvent::Kind::gestureEnd, 0.0f });
    }

    // The values set, in order, without the gesture edges between them.
    std::vector<float> values() const
    {
        std::vector<float> v;
        for (auto& e : events)
            if (e.kind == HostEvent::Kind::value)
                v.push_back (e.value);
        return v;
    }

    int count (HostEvent::Kind kind) const
    {
        int n = 0;
        for (auto& e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }

    std::vector<HostEvent> events;

private:
    juce::AudioProcessorParameter& param;
};
} // namespace qgtest
