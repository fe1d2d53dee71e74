#include "QuoravelGateAudioProcessor.h"
#include "MixRamp.h"
#include "TickGrid.h"

// The gate sequencer runs on the audio thread: no allocation, no lock, no I/O.
// Everything per sample happens in the short loops below; ticks and MIDI events only
// split those loops into runs, so the per-sample work stays a handful of multiplies.

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// What the editor and resetPattern share with the audio thread must be plain words.
static_assert (std::atomic<double>::is_always_lock_free);
static_assert (std::atomic<float>::is_always_lock_free);
static_assert (std::atomic<std::int32_t>::is_always_lock_free);
static_assert (std::atomic<bool>::is_always_lock_free);

// Gate open (1) or closed (0) for the four ticks of each step choice.
constexpr std::uint8_t stepPatterns[4][4] = {
    { 0, 0, 0, 0 }, // Off
    { 1, 1, 0, 0 }, // Half
    { 1, 1, 1, 1 }, // Full
    { 1, 0, 1, 0 }, // Ratchet
};

double clampUnit (double value) noexcept { return juce::jlimit (0.0, 1.0, value); }
float clampUnit (float value) noexcept { return juce::jlimit (0.0f, 1.0f, value); }

// The gain as the sample type sees it: float in the 32-bit path, double in the 64-bit path.
template <typename Sample>
Sample gainOf (double level) noexcept
{
    return static_cast<Sample> (clampUnit (level));
}

// x * gain * wet + x * (1 - wet); wet and dry are always formed in float.
template <typename Sample>
Sample mixSample (Sample x, Sample gain, float mix) noexcept
{
    const auto wet = clampUnit (mix);
    return x * gain * static_cast<Sample> (wet) + x * static_cast<Sample> (1.0f - wet);
}

// One sample of the envelope. A NaN level (from a NaN slope) is treated as below the floor
// so that it cannot stick.
void envelopeStep (double& level, double& slope) noexcept
{
    level += slope;

    if (! (level >= 0.0))
    {
        level = 0.0;
        slope = 0.0;
    }
    else if (level > 1.0)
    {
        level = 1.0;
        slope = 0.0;
    }
}

// x * gain * wet + x * dry over [from, to), four at a time so that the compiler can keep
// them in vector registers.
template <typename Sample>
void applyConstantGain (Sample* samples, int from, int to, Sample gain, Sample wetShare, Sample dryShare) noexcept
{
    auto i = from;

    for (; i + 4 <= to; i += 4)
    {
        const auto a = samples[i], b = samples[i + 1], c = samples[i + 2], d = samples[i + 3];
        samples[i] = a * gain * wetShare + a * dryShare;
        samples[i + 1] = b * gain * wetShare + b * dryShare;
        samples[i + 2] = c * gain * wetShare + c * dryShare;
        samples[i + 3] = d * gain * wetShare + d * dryShare;
    }

    for (; i < to; ++i)
        samples[i] = samples[i] * gain * wetShare + samples[i] * dryShare;
}

// Writes samples [from, to) of one channel and steps the envelope after each. Once the
// slope is 0 the gain holds, and the rest of the run is a plain multiply.
template <typename Sample>
void runEnvelope (Sample* samples, int from, int to, double& level, double& slope, MixRamp& mix) noexcept
{
    auto i = from;

    for (; i < to && slope != 0.0; ++i)
    {
        samples[i] = mixSample (samples[i], gainOf<Sample> (level), mix.getNextValue());
        envelopeStep (level, slope);
    }

    if (i >= to)
        return;

    const auto gain = gainOf<Sample> (level);

    for (; i < to && mix.isRamping(); ++i)
        samples[i] = mixSample (samples[i], gain, mix.getNextValue());

    const auto wet = clampUnit (mix.getCurrentValue());
    const auto wetShare = static_cast<Sample> (wet);
    const auto dryShare = static_cast<Sample> (1.0f - wet);

    applyConstantGain (samples, i, to, gain, wetShare, dryShare);
}

enum class NoteEvent
{
    none,
    on,
    off
};

NoteEvent noteEventOf (const juce::MidiMessageMetadata& event) noexcept
{
    if (event.numBytes < 1)
        return NoteEvent::none;

    const auto kind = event.data[0] >> 4;

    if (kind == 0x8)
        return NoteEvent::off;

    if (kind == 0x9 && event.numBytes >= 3)
        return event.data[2] != 0 ? NoteEvent::on : NoteEvent::off;

    return NoteEvent::none;
}

// Visits a block's MIDI events in buffer order. An event is handled at the sample equal to
// its position; one that lies behind the current sample, before 0 or past the block stops
// the visit for the rest of the block.
class EventCursor
{
public:
    EventCursor (const juce::MidiBuffer& midi, int numSamplesInBlock) noexcept
        : next (midi.cbegin()), end (midi.cend()), numSamples (numSamplesInBlock)
    {
    }

    // The sample at which the next event is due, searching from 'sample'; the block length
    // when no further event will be handled.
    int nextDue (int sample) const noexcept
    {
        if (next == end)
            return numSamples;

        const auto position = (*next).samplePosition;
        return position >= sample && position < numSamples ? position : numSamples;
    }

    template <typename Handler>
    void handleAt (int sample, Handler&& handler)
    {
        for (; next != end && (*next).samplePosition == sample; ++next)
            handler (noteEventOf (*next));
    }

private:
    juce::MidiBufferIterator next, end;
    int numSamples;
};

struct PatternState
{
    double level;
    double slope;
    int step;
    std::int64_t lastTick;
};
} // namespace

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
        midiActivity.store (true, relaxed);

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

    meterLevelLeft.store (peak (0), relaxed);
    meterLevelRight.store (peak (1), relaxed);
}

template <typename Sample>
void QuoravelGateAudioProcessor::processFreeRun (juce::AudioBuffer<Sample>& buffer)
{
    preparePatternBlock();

    const auto blockStart = positionInfo.timeInSamples;
    const auto tickCount = getTickCount();
    const auto numSamples = buffer.getNumSamples();
    MixRamp blockMix;
    const auto target = startBlockMix (blockMix, numSamples);

    const TickGrid grid (blockStart, samplesPerTick);
    const PatternState before { envelopeLevel, envelopeSlope.load (relaxed), stepPosition.load (relaxed), lastTickIndex };
    auto state = before;
    const auto numChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        MixRamp mix;
        mix.start (blockMix.getCurrentValue(), target, numSamples);
        blockMix.getNextValue();

        // Every channel runs from the same state, so all of them get the same gains.
        state = before;
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < numSamples;)
        {
            const auto runEnd = static_cast<int> (grid.nextChange (i, numSamples));

            samples[i] = mixSample (samples[i], gainOf<Sample> (state.level), mix.getNextValue());

            if (const auto tick = grid.tickAt (i); tick != state.lastTick)
            {
                const auto entry = TickGrid::wrapTick (tick, tickCount);
                state.slope = getTickSlope (entry);
                state.step = entry;
                state.lastTick = tick;
            }

            envelopeStep (state.level, state.slope);
            runEnvelope (samples, i + 1, runEnd, state.level, state.slope, mix);
            i = runEnd;
        }
    }

    if (numChannels > 0)
    {
        envelopeLevel = state.level;
        envelopeSlope.store (state.slope, relaxed);
        stepPosition.store (state.step, relaxed);
        lastTickIndex = state.lastTick;
    }

    if (numSamples == 0)
        catchUpWalk (tickCount);

    lastHostSamplePosition = blockStart;
}

template <typename Sample>
void QuoravelGateAudioProcessor::processMidiRun (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    preparePatternBlock();

    if (! positionInfo.isPlaying)
        stepPosition.store (0, relaxed);

    const auto blockStart = positionInfo.timeInSamples;
    const auto tickCount = getTickCount();
    const auto numSamples = buffer.getNumSamples();
    MixRamp mix;
    startBlockMix (mix, numSamples);

    if (numSamples == 0)
    {
        catchUpWalk (tickCount);
        lastHostSamplePosition = blockStart;
        return;
    }

    // Channels 0 and 1 together; a mono buffer has only the left one.
    auto* left = buffer.getNumChannels() > 0 ? buffer.getWritePointer (0) : nullptr;
    auto* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;

    // The slope, step and gate flag are shared with resetPattern and so are read and
    // written as they are used; the level belongs to this thread alone.
    auto level = envelopeLevel;

    const auto writeFrame = [&] (int i)
    {
        const auto gain = gainOf<Sample> (level);
        const auto wet = clampUnit (mix.getNextValue());
        const auto wetShare = static_cast<Sample> (wet);
        const auto dryShare = static_cast<Sample> (1.0f - wet);

        if (left != nullptr)
            left[i] = left[i] * gain * wetShare + left[i] * dryShare;
        if (right != nullptr)
            right[i] = right[i] * gain * wetShare + right[i] * dryShare;
    };

    const auto stepEnvelope = [&]
    {
        auto slope = envelopeSlope.load (relaxed);
        const auto slopeBefore = slope;
        envelopeStep (level, slope);

        if (slope != slopeBefore)
            envelopeSlope.store (slope, relaxed);
    };

    const TickGrid grid (blockStart, samplesPerTick);
    EventCursor events (midi, numSamples);

    for (int i = 0; i < numSamples;)
    {
        const auto tickEnd = static_cast<int> (grid.nextChange (i, numSamples));

        writeFrame (i);

        events.handleAt (i, [this] (NoteEvent event)
        {
            if (event == NoteEvent::on)
            {
                gateRunning.store (true, relaxed);

                if (resetParam->get())
                    stepPosition.store (0, relaxed);

                const auto step = stepPosition.load (relaxed);
                stepPosition.store (step - step % 4, relaxed);
            }
            else if (event == NoteEvent::off)
            {
                gateRunning.store (false, relaxed);
                envelopeSlope.store (getDecayIncrement(), relaxed);
            }
        });

        if (gateRunning.load (relaxed))
        {
            if (const auto tick = grid.tickAt (i); tick != lastTickIndex)
            {
                lastTickIndex = tick;
                const auto step = stepPosition.load (relaxed);
                envelopeSlope.store (getTickSlope (step), relaxed);
                stepPosition.store ((step + 1) % tickCount, relaxed);
            }
        }

        stepEnvelope();

        // Until the next tick or event nothing but the envelope moves.
        const auto runEnd = juce::jmin (tickEnd, events.nextDue (i + 1));

        for (auto j = i + 1; j < runEnd;)
        {
            if (mix.isRamping() || envelopeSlope.load (relaxed) != 0.0)
            {
                writeFrame (j++);
                stepEnvelope();
                continue;
            }

            // The level holds while the slope stays 0 (only a reset can change it here).
            const auto gain = gainOf<Sample> (level);
            const auto wet = clampUnit (mix.getCurrentValue());
            const auto wetShare = static_cast<Sample> (wet);
            const auto dryShare = static_cast<Sample> (1.0f - wet);

            if (left != nullptr && right != nullptr)
            {
                for (; j < runEnd && envelopeSlope.load (relaxed) == 0.0; ++j)
                {
                    left[j] = left[j] * gain * wetShare + left[j] * dryShare;
                    right[j] = right[j] * gain * wetShare + right[j] * dryShare;
                }
            }
            else
            {
                for (; j < runEnd && envelopeSlope.load (relaxed) == 0.0; ++j)
                    if (left != nullptr)
                        left[j] = left[j] * gain * wetShare + left[j] * dryShare;
            }
        }

        i = runEnd;
    }

    envelopeLevel = level;
    lastHostSamplePosition = blockStart;
}

template <typename Sample>
void QuoravelGateAudioProcessor::processMidiGate (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    MixRamp blockMix;
    const auto target = startBlockMix (blockMix, numSamples);

    const auto levelBefore = envelopeLevel;
    const auto slopeBefore = envelopeSlope.load (relaxed);
    auto level = levelBefore;
    auto slope = slopeBefore;
    const auto numChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        MixRamp mix;
        mix.start (blockMix.getCurrentValue(), target, numSamples);
        blockMix.getNextValue();

        level = levelBefore;
        slope = slopeBefore;
        auto* samples = buffer.getWritePointer (channel);
        EventCursor events (midi, numSamples);

        for (int i = 0; i < numSamples;)
        {
            samples[i] = mixSample (samples[i], gainOf<Sample> (level), mix.getNextValue());

            events.handleAt (i, [this, &slope] (NoteEvent event)
            {
                if (event == NoteEvent::on)
                    slope = getAttackIncrement();
                else if (event == NoteEvent::off)
                    slope = getDecayIncrement();
            });

            envelopeStep (level, slope);

            const auto runEnd = events.nextDue (i + 1);
            runEnvelope (samples, i + 1, runEnd, level, slope, mix);
            i = runEnd;
        }
    }

    if (numChannels > 0)
    {
        envelopeLevel = level;
        envelopeSlope.store (slope, relaxed);
    }
}

void QuoravelGateAudioProcessor::fetchPosition()
{
    auto* head = getPlayHead();

    if (head == nullptr)
        return;

    const auto position = head->getPosition();

    if (! position.hasValue())
        return;

    positionInfo.resetToDefault();

    if (const auto signature = position->getTimeSignature())
    {
        positionInfo.timeSigNumerator = signature->numerator;
        positionInfo.timeSigDenominator = signature->denominator;
    }

    if (const auto loop = position->getLoopPoints())
    {
        positionInfo.ppqLoopStart = loop->ppqStart;
        positionInfo.ppqLoopEnd = loop->ppqEnd;
    }

    if (const auto frameRate = position->getFrameRate())
        positionInfo.frameRate = *frameRate;
    if (const auto seconds = position->getTimeInSeconds())
        positionInfo.timeInSeconds = *seconds;
    if (const auto barStart = position->getPpqPositionOfLastBarStart())
        positionInfo.ppqPositionOfLastBarStart = *barStart;
    if (const auto ppq = position->getPpqPosition())
        positionInfo.ppqPosition = *ppq;
    if (const auto origin = position->getEditOriginTime())
        positionInfo.editOriginTime = *origin;
    if (const auto bpm = position->getBpm())
        positionInfo.bpm = *bpm;
    if (const auto samples = position->getTimeInSamples())
        positionInfo.timeInSamples = *samples;

    positionInfo.isPlaying = position->getIsPlaying();
    positionInfo.isRecording = position->getIsRecording();
    positionInfo.isLooping = position->getIsLooping();
}

void QuoravelGateAudioProcessor::updateSamplesPerTick()
{
    const auto length = sampleRate * 3.75 / positionInfo.bpm;
    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());

    // Beyond the float range (a tempo near 0) the length is infinite: every position is tick 0.
    if (length > largest)
        samplesPerTick = std::numeric_limits<float>::infinity();
    else if (length < -largest)
        samplesPerTick = -std::numeric_limits<float>::infinity();
    else
        samplesPerTick = static_cast<float> (length);
}

int QuoravelGateAudioProcessor::getTickCount() const
{
    const auto length = juce::jlimit (3, 16, patternLengthParam->get());
    return static_cast<int> (static_cast<double> (length) * 4.0);
}

float QuoravelGateAudioProcessor::getMixTarget() const
{
    return mixAmountParam->get() / 100.0f;
}

double QuoravelGateAudioProcessor::getTickSlope (int entry) const
{
    jassert (entry >= 0 && entry < maxTicks);
    return tickTable[static_cast<size_t> (entry)] == 1 ? getAttackIncrement() : getDecayIncrement();
}

void QuoravelGateAudioProcessor::preparePatternBlock()
{
    fetchPosition();
    updateSamplesPerTick();
    buildTickTable();
}

float QuoravelGateAudioProcessor::startBlockMix (MixRamp& ramp, int numSamples)
{
    const auto target = getMixTarget();
    ramp.start (previousMix, target, numSamples);
    previousMix = target;
    return target;
}

void QuoravelGateAudioProcessor::catchUpWalk (int tickCount)
{
    // Only the first and last positions of the walk matter: the tick index is monotonic.
    const auto blockStart = positionInfo.timeInSamples;
    const auto gap = TickGrid::distance (blockStart, lastHostSamplePosition);

    if (gap <= 0)
        return;

    const auto firstTick = TickGrid::tickIndexOf (blockStart, samplesPerTick);
    const auto lastTick = TickGrid::tickIndexOf (TickGrid::offsetPosition (blockStart, gap - 1), samplesPerTick);

    if (firstTick != lastTickIndex || lastTick != lastTickIndex)
        stepPosition.store (TickGrid::wrapTick (lastTick, tickCount), relaxed);

    lastTickIndex = lastTick;
}

void QuoravelGateAudioProcessor::buildTickTable()
{
    for (size_t step = 0; step < patternStepParams.size(); ++step)
    {
        const auto choice = static_cast<size_t> (juce::jlimit (0, 3, patternStepParams[step]->getIndex()));

        for (size_t tick = 0; tick < 4; ++tick)
            tickTable[step * 4 + tick] = stepPatterns[choice][tick];
    }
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
    gateRunning.store (false, relaxed);
    envelopeSlope.store (-0.01, relaxed);
    stepPosition.store (0, relaxed);
}
