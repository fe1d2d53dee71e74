#include "MIDILight.h"

#include "BinaryData.h"
#include "DrawCachedImage.h"
#include "QuoravelGateAudioProcessor.h"

MIDILight::MIDILight (QuoravelGateAudioProcessor& p) : processor (p)
{
    offLamp = juce::ImageFileFormat::loadFrom (BinaryData::lampOffImage, (size_t) BinaryData::lampOffImageSize);
    onLamp = juce::ImageFileFormat::loadFrom (BinaryData::lampOnImage, (size_t) BinaryData::lampOnImageSize);
    startTimer (timerIntervalMs);
}

MIDILight::~MIDILight() = default;

void MIDILight::fade() noexcept
{
    if (brightness > 0.0f)
        brightness -= fadePerTick;
    else
        brightness = 0.0f;
}

void MIDILight::timerCallback()
{
    // Out of sight nothing is polled or painted; the first tick back fades the light as far
    // as the missed ticks would have.
    if (! ticks.onScreen())
        return;

    for (auto missed = juce::jmin (ticks.takeTicksMissed(), ticksToGoDark); missed > 0; --missed)
        fade();

    // Cleared only when seen set, so a flag raised between the read and a blind store is
    // never lost.
    if (processor.midiActivity.load (std::memory_order_relaxed))
    {
        brightness = flashBrightness;
        processor.midiActivity.store (false);
    }

    fade();
    repaint();
}

void MIDILight::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    ktw::UIKit::drawCachedImage (g, *imageCache, offLamp, "midiLampOff", area);
    // Set after the dark lamp is drawn, so only the lit one fades.
    g.setOpacity (juce::jmax (brightness, 0.0f));
    ktw::UIKit::drawCachedImage (g, *imageCache, onLamp, "midiLampOn", area);
}
