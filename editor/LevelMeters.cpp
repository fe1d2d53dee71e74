#include "LevelMeters.h"

#include "BinaryData.h"
#include "DrawCachedImage.h"
#include "QuoravelGateAudioProcessor.h"

namespace
{
// A tenth of full scale per tick: 2.5 per second.
constexpr double fallPerTick = 0.1;
} // namespace

LevelMeters::LevelMeters (QuoravelGateAudioProcessor& p) : processor (p)
{
    meterFilmstrip = juce::ImageFileFormat::loadFrom (BinaryData::meterFilmstripImage,
                                                      (size_t) BinaryData::meterFilmstripImageSize);

    for (int k = 0; k < frameCount; ++k)
    {
        if (meterFilmstrip.isValid())
            frames[k] = meterFilmstrip.getClippedImage ({ 0, k * frameHeight, frameWidth, frameHeight });

        frameNames[k] = "meterFrame" + juce::String (k);
    }

    startTimer (timerIntervalMs);
}

LevelMeters::~LevelMeters() = default;

int LevelMeters::frameFor (float level) noexcept
{
    const auto product = level * static_cast<float> (frameCount);

    // Compared before the conversion, so no level (not even an infinite one) overflows it.
    if (product >= static_cast<float> (frameCount - 1))
        return frameCount - 1;

    return static_cast<int> (product);
}

float LevelMeters::nextLevel (float shown, float enginePeak) noexcept
{
    // A negative or NaN peak never compares higher, so it is never taken.
    if (enginePeak > shown)
        shown = enginePeak;

    if (shown > 0.0f)
    {
        shown = static_cast<float> (static_cast<double> (shown) - fallPerTick);

        if (shown < 0.0f)
            shown = 0.0f;
    }

    return shown;
}

void LevelMeters::timerCallback()
{
    // Out of sight nothing is polled or painted; the first tick back lets the levels fall as
    // far as the missed ticks would have.
    if (! ticks.onScreen())
        return;

    for (auto missed = juce::jmin (ticks.takeTicksMissed(), ticksMissedCounted);
         missed > 0 && (levelLeft > 0.0f || levelRight > 0.0f); --missed)
    {
        levelLeft = nextLevel (levelLeft, 0.0f);
        levelRight = nextLevel (levelRight, 0.0f);
    }

    levelLeft = nextLevel (levelLeft, processor.meterLevelLeft.load (std::memory_order_relaxed));
    levelRight = nextLevel (levelRight, processor.meterLevelRight.load (std::memory_order_relaxed));
    repaint();
}

void LevelMeters::paintMeter (juce::Graphics& g, float level, juce::Rectangle<int> area)
{
    const auto frame = frameFor (level);

    if (frame >= 0)
        ktw::UIKit::drawCachedImage (g, *imageCache, frames[frame], frameNames[frame], area.toFloat());
}

void LevelMeters::paint (juce::Graphics& g)
{
    // With an odd height the last row stays undrawn.
    const auto half = getHeight() / 2;
    paintMeter (g, levelLeft, { 0, 0, getWidth(), half });
    paintMeter (g, levelRight, { 0, half, getWidth(), half });
}
