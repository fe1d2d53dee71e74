#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ktw
{
// A component bound to one parameter. Every value the parameter takes reaches
// parameterValueChanged on the message thread (at once when it changed there, otherwise
// through the attachment's asynchronous update). The derived class asks for the current
// value with attachment.sendInitialUpdate() once it is built: from this constructor the
// call would not reach its override.
class ParameterComponent : public juce::Component
{
public:
    explicit ParameterComponent (juce::RangedAudioParameter& parameter);

    // The parameter's own (denormalised) value.
    virtual void parameterValueChanged (float newValue) = 0;

protected:
    juce::ParameterAttachment attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterComponent)
};
} // namespace ktw
