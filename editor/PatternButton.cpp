#include "PatternButton.h"

#include "BinaryData.h"
#include "DrawCachedImage.h"

PatternButton::PatternButton()
{
    stepFilmstrip = juce::ImageFileFormat::loadFrom (BinaryData::stepFilmstripImage, (size_t) BinaryData::stepFilmstripImageSize);

    if (stepFilmstrip.isValid())
        for (int k = 0; k < frameCount; ++k)
            frames[k] = stepFilmstrip.getClippedImage ({ 0, k * frameHeight, frameWidth, frameHeight });

    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderSnapsToMousePosition (false);
    setDoubleClickReturnValue (false, 0.0, juce::ModifierKeys::altModifier);
}

PatternButton::~PatternButton() = default;

void PatternButton::mouseDown (const juce::MouseEvent&) {}
void PatternButton::mouseDrag (const juce::MouseEvent&) {}
void PatternButton::mouseDoubleClick (const juce::MouseEvent&) {}

int PatternButton::nextStepValue (double value) noexcept
{
    const auto next = static_cast<int> (value) + 1;
    return next > frameCount - 1 ? 0 : next;
}

void PatternButton::mouseUp (const juce::MouseEvent& e)
{
    // At a release the modifiers still name the button being released.
    if (! e.mods.isLeftButtonDown())
        return;

    // Asynchronous, as a host-facing change outside any gesture: the attachment hears of it
    // on a later pass of the message loop.
    setValue (nextStepValue (getValue()), juce::sendNotificationAsync);
}

void PatternButton::paint (juce::Graphics& g)
{
    const auto frame = static_cast<int> (getValue() * static_cast<double> (frameHeight)) / frameHeight;

    if (frame < 0 || frame >= frameCount)
        return;

    ktw::UIKit::drawCachedImage (g, *imageCache, frames[frame], "stepFrame" + juce::String (frame),
                                 getLocalBounds().toFloat());
}
