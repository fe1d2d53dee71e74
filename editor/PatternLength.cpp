#include "PatternLength.h"

#include "BinaryData.h"
#include "DrawCachedImage.h"
#include "QuoravelGateAudioProcessor.h"
#include "RecolourImage.h"

namespace
{
juce::Image decode (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

// Hue turns of the lit lamps: orange-red inside the length, green for the playing step.
constexpr float onLampHue = -30.0f;
constexpr float currentLampHue = 100.0f;
} // namespace

PatternLength::PatternLength (QuoravelGateAudioProcessor& p) : processor (p)
{
    offLamp = decode (BinaryData::lampOffImage, BinaryData::lampOffImageSize);
    // Decoded once; each colouring gets a copy of its own, since recolouring works in place.
    const auto lit = decode (BinaryData::lampOnImage, BinaryData::lampOnImageSize);
    onLamp = lit.createCopy();
    ktw::UIKit::recolourImage (onLamp, onLampHue, 100.0f, 0.0f);
    currentLamp = lit.createCopy();
    ktw::UIKit::recolourImage (currentLamp, currentLampHue, 100.0f, 0.0f);

    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderSnapsToMousePosition (false);
    startTimer (timerIntervalMs);
}

PatternLength::~PatternLength() = default;

int PatternLength::playingStep (int tickPosition, int patternLength) noexcept
{
    return (tickPosition / 4) % patternLength;
}

int PatternLength::dragSensitivityFor (int width) noexcept
{
    return static_cast<int> (static_cast<float> (width) * 0.8125f);
}

void PatternLength::timerCallback()
{
    // Out of sight nothing is polled or painted; the first tick back shows the step playing then.
    if (! ticks.onScreen())
        return;

    // The parameter's range keeps the length at 3 or more.
    const auto length = processor.patternLengthParam->get();
    currentStep = playingStep (processor.stepPosition.load (std::memory_order_relaxed), length);
    repaint();
}

void PatternLength::resized()
{
    if (getWidth() > 0)
        setMouseDragSensitivity (dragSensitivityFor (getWidth()));
}

void PatternLength::paint (juce::Graphics& g)
{
    if (! offLamp.isValid())
        return;

    // The slider's value, not the parameter, says how many lamps are lit.
    const auto lastLit = static_cast<int> (getValue() - 1.0);
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto cell = w * 0.0625f;

    g.setOrigin ({ static_cast<int> (cell * 0.5f), static_cast<int> (h * 0.5f) });

    // Each lamp is as high as the bar, centred on its cell.
    const auto k = h / static_cast<float> (offLamp.getHeight());
    const auto half = static_cast<float> (offLamp.getHeight()) * k * 0.5f;
    auto x = 0.0f;

    for (int i = 0; i < lampCount; ++i)
    {
        // The off test first: a playing step beyond the shown length stays dark.
        const bool off = i > lastLit;
        const auto& image = off ? offLamp : (i == currentStep ? currentLamp : onLamp);
        const auto* name = off ? "lengthLampOff" : (i == currentStep ? "lengthLampCurrent" : "lengthLampOn");

        ktw::UIKit::drawCachedImage (g, *imageCache, image, name,
                                     { x - half, -half, static_cast<float> (image.getWidth()) * k,
                                       static_cast<float> (image.getHeight()) * k });
        x += cell;
    }
}
