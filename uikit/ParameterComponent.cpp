/*
 * Forwards the attachment's value callback to the derived class through a virtual call.
 */
#include "ParameterComponent.h"

namespace ktw
{
ParameterComponent::ParameterComponent (juce::RangedAudioParameter& parameter)
    : attachment (parameter, [this] (float newValue) { parameterValueChanged (newValue); })
{
}
} // namespace ktw
