/*
 * Builds the gate's buses and its host-facing parameters, and answers the host's fixed questions
 * about the plug-in. Constructing the value tree calls createParameterLayout, which hands
 * ownership of each parameter to the layout and keeps a raw pointer to it. The sequencer reads its
 * settings through those pointers on the audio thread, so they must be filled before the first
 * block.
 */
#include "QuoravelGateAudioProcessor.h"
#include "UserFolders.h"
#include "ValueTexts.h"

namespace
{
// The order is a contract: buildTickTable uses the choice index as the row of stepPatterns, and
// saved states hold the index too.
const juce::StringArray stepChoices { "Off", "Half", "Full", "Ratchet" };
// processAudio switches on this index: 1 and 2 pick the MIDI modes, anything else runs free.
const juce::StringArray modeChoices { "Free Run", "MIDI Run", "MIDI Gate" };
constexpr int parameterVersion = 1;

// The 0.1 minimum keeps the envelope increments finite, as they divide by this value. An attack of
// 1.0 at 48000 Hz gives 500 / 1.0 / 24000, about 0.0208 a sample, so the gain rises from 0 to 1 in
// 48 samples, or 1 ms.
std::unique_ptr<juce::AudioParameterFloat> makeTimeParameter (const juce::String& id, const juce::String& name,
                                                               float defaultValue,
                                                               juce::String (*toText) (float, int))
{
    return std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, parameterVersion }, name, juce::NormalisableRange<float> (0.1f, 200.0f, 0.1f, 1.0f),
        defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (toText).withValueFromStringFunction (timeTextToValue));
}
} // namespace

juce::AudioProcessor::BusesProperties QuoravelGateAudioProcessor::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true);
}

// apvts is declared after the parameter pointers, so their nullptr initialisers have already run
// when createParameterLayout fills them. Declared earlier, it would have its pointers wiped again.
QuoravelGateAudioProcessor::QuoravelGateAudioProcessor()
    : ktw::Legacy::AudioProcessorBase (makeBuses()),
      apvts (*this, nullptr, juce::Identifier ("quoravelGate"), createParameterLayout())
{
    // Without a stored default the scale keeps its initial 0.666; a host state restored later
    // replaces either.
    if (const auto stored = ktw::Legacy::readUiDefault())
        uiScale = *stored;

    stepPosition = 0;
    envelopeLevel = 0.0;
    envelopeSlope = 0.0;
    midiActivity = false;
    meterLevelLeft = 0.0f;
    meterLevelRight = 0.0f;
    gateRunning = false;
}

QuoravelGateAudioProcessor::~QuoravelGateAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout QuoravelGateAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (size_t step = 0; step < patternStepParams.size(); ++step)
    {
        // IDs count from 0 but displayed names from 1. replaceTree matches saved values by ID, so
        // renaming one orphans its value in existing sessions and presets.
        auto param = std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID { "pattern" + juce::String (step), parameterVersion },
            "Pattern Step " + juce::String (step + 1), stepChoices, 1);
        // The pointer is taken before the move, which leaves param empty; the object itself stays
        // at the same address.
        patternStepParams[step] = param.get();
        layout.add (std::move (param));
    }

    // Four ticks a step make 12 to 64 ticks, which just fits the 64-entry tick table.
    auto length = std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "patternLength", parameterVersion },
                                                             "Pattern Length", 3, 16, 16);
    patternLengthParam = length.get();
    layout.add (std::move (length));

    auto mode = std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", parameterVersion }, "Mode",
                                                              modeChoices, 0);
    modeParam = mode.get();
    layout.add (std::move (mode));

    // Read at a note-on in MIDI Run: on restarts at tick 0, off falls back to the start of the
    // current step, such as tick 14 to 12.
    auto reset = std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "reset", parameterVersion },
                                                             "Reset pattern", false);
    resetParam = reset.get();
    layout.add (std::move (reset));

    auto attack = makeTimeParameter ("attack", "Attack", 1.0f, attackValueToText);
    attackParam = attack.get();
    layout.add (std::move (attack));

    auto decay = makeTimeParameter ("decay", "Decay", 10.0f, decayValueToText);
    decayParam = decay.get();
    layout.add (std::move (decay));

    // Held as a percentage; getMixTarget divides by 100, so 30 gives 0.3 gated and 0.7 dry signal.
    auto mix = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "mix_amount", parameterVersion }, "Mix Amount",
        juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f, 1.0f), 100.0f,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction (mixValueToText)
            .withValueFromStringFunction (mixTextToValue));
    mixAmountParam = mix.get();
    layout.add (std::move (mix));

    return layout;
}

const juce::String QuoravelGateAudioProcessor::getName() const { return "quoravelGate"; }

void QuoravelGateAudioProcessor::releaseResources() {}

bool QuoravelGateAudioProcessor::supportsDoublePrecisionProcessing() const { return true; }
double QuoravelGateAudioProcessor::getTailLengthSeconds() const { return 1.0; }
bool QuoravelGateAudioProcessor::acceptsMidi() const { return true; }
bool QuoravelGateAudioProcessor::producesMidi() const { return false; }
bool QuoravelGateAudioProcessor::isMidiEffect() const { return false; }

// createEditor lives with the window, in editor/, so the engine carries no GUI code.

bool QuoravelGateAudioProcessor::hasEditor() const { return true; }

int QuoravelGateAudioProcessor::getNumPrograms() { return 1; }
int QuoravelGateAudioProcessor::getCurrentProgram() { return 1; }
void QuoravelGateAudioProcessor::setCurrentProgram (int) {}
const juce::String QuoravelGateAudioProcessor::getProgramName (int) { return {}; }
void QuoravelGateAudioProcessor::changeProgramName (int, const juce::String&) {}

bool QuoravelGateAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    // Input and output must match because the gain is applied in place. Mono to mono passes, mono
    // to stereo and a disabled main bus do not; the sidechain's layout is not checked.
    return in == layouts.getMainOutputChannelSet() && in.size() > 0;
}
