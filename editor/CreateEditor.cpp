// The processor's window, built when the host opens it; the wrapper owns and deletes it.
#include "QuoravelGateAudioProcessor.h"
#include "QuoravelGateAudioProcessorEditor.h"

juce::AudioProcessorEditor* QuoravelGateAudioProcessor::createEditor()
{
    return new QuoravelGateAudioProcessorEditor (*this, apvts);
}
