#include "HorizontalSlider.h"

#include <cmath>

namespace ktw::UIKit
{
namespace
{
constexpr const char* leftCapName = "faderLeftCapImage";
constexpr const char* trackName = "faderTrackImage";
constexpr const char* rightCapName = "faderRightCapImage";
constexpr const char* thumbName = "faderThumbImage";
} // namespace

HorizontalSlider::HorizontalSlider()
{
    setSliderStyle (juce::Slider::RotaryHorizontalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    leftCapImage = decodeEmbeddedImage (leftCapName);
    trackImage = decodeEmbeddedImage (trackName);
    rightCapImage = decodeEmbeddedImage (rightCapName);
    thumbImage = decodeEmbeddedImage (thumbName);
}

HorizontalSlider::~HorizontalSlider() = default;

void HorizontalSlider::paint (juce::Graphics& g)
{
    // Everything lands on whole pixels (truncated), scaled so the thumb fills the height; each
    // cap's inner edge is where the thumb's centre is at the ends of its travel.
    const int w = getWidth(), h = getHeight();
    const float thumbHeight = (float) thumbImage.getHeight();
    if (thumbHeight <= 0.0f)
        return;
    const float s = (float) h / thumbHeight;
    const float thumbWidth = (float) thumbImage.getWidth() * s;
    const float leftCapWidth = (float) leftCapImage.getWidth() * s;
    const float leftCapHeight = (float) leftCapImage.getHeight() * s;
    const float rightCapWidth = (float) rightCapImage.getWidth() * s;

    const int capX = (int) (thumbWidth * 0.5f - leftCapWidth);
    const int capY = (int) ((float) (h / 2) - leftCapHeight * 0.5f);
    const int rightX = (int) ((float) w - thumbWidth * 0.5f);

    auto draw = [&] (const juce::Image& image, const char* name, int x, int y, int width, int height)
    {
        artwork.drawInto (g, image, name, juce::Rectangle<int> (x, y, width, height).toFloat());
    };
    draw (leftCapImage, leftCapName, capX, capY, (int) leftCapWidth, (int) leftCapHeight);
    // The right cap sits on the left cap's line.
    draw (rightCapImage, rightCapName, rightX, capY, (int) rightCapWidth, (int) ((float) rightCapImage.getHeight() * s));
    draw (trackImage, trackName, (int) (leftCapWidth + (float) capX), capY,
          (int) ((float) (rightX - capX) - std::floor (rightCapWidth)), (int) ((float) trackImage.getHeight() * s));

    // The value's place in the range: value / end for a range from 0; other ranges go by
    // their proportion, an empty one to the start.
    const double start = getMinimum(), end = getMaximum();
    const double travel = (double) ((float) w - thumbWidth);
    const double x = end > start ? travel * (getValue() - start) / (end - start) : 0.0;
    draw (thumbImage, thumbName, (int) x, 0, (int) thumbWidth, (int) (thumbHeight * s));
}
} // namespace ktw::UIKit
