#include "KnobSlider.h"

#include "DrawCachedImage.h"
#include "KnobArtwork.h"
#include "RecolourImage.h"
#include "RoundHitArea.h"

#include "BinaryData.h"

#include <cmath>

namespace ktw::UIKit
{
namespace
{
// Whole degrees, halves away from zero.
int wholeDegrees (double degrees)
{
    return (int) std::round (degrees);
}

// Values within this of zero count as zero for the bipolar fills, so that a knob resting on
// 0 after float round trips lights nothing.
constexpr double bipolarZero = 0.000001;

// The four lamps a mark can show.
enum class Lamp
{
    unlit,
    lit,
    positive,
    negative
};
} // namespace

KnobSlider::KnobSlider() = default;
KnobSlider::~KnobSlider() = default;

void KnobSlider::setKnobStyle()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

void KnobSlider::placeHitCircle (float designSize, float designCentre, float designRadius)
{
    // Only the width sets the scale, and one centre serves both axes, so the knob is taken to be
    // square. A design size of 80 at width 60 gives k = 0.75, and a design radius of 33 becomes
    // 24.75, cut to 24.
    const float k = (float) getWidth() / designSize;
    hitCentre = { (int) (k * designCentre), (int) (k * designCentre) };
    hitRadius = (float) (int) (k * designRadius);
}

void KnobSlider::mouseDown (const juce::MouseEvent& e)
{
    if (onMouseDown)
        onMouseDown (e);
    juce::Slider::mouseDown (e);
}

void KnobSlider::mouseUp (const juce::MouseEvent& e)
{
    if (onMouseUp)
        onMouseUp (e);
    juce::Slider::mouseUp (e);
}

bool KnobSlider::hitTest (int x, int y)
{
    return withinHitCircle (x, y, hitCentre.x, hitCentre.y, (double) hitRadius);
}

void KnobSlider::enablementChanged()
{
    setMouseCursor (isEnabled() ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
    // The marks show the enablement (all unlit while disabled), so the look changes with it.
    repaint();
}

void KnobSlider::updateMarkDirections()
{
    markDirections.clear();
    if (markCount <= 0)
        return;

    // Both end angles carry a mark, hence one gap fewer than marks: 11 marks over 216 to 504
    // degrees stand 28.8 apart.
    const double step = (endAngleDegrees - startAngleDegrees) / (markCount - 1);
    double a = startAngleDegrees;
    for (int i = 0; i < markCount; ++i)
    {
        const double r = a * degreesToRadians;
        // Component y grows downwards, so the cosine is negated: 0 degrees gives (0, -1), straight
        // up, and 90 gives (1, 0), to the right.
        markDirections.push_back ({ std::sin (r), -std::cos (r) });
        a += step;
    }
}

float KnobSlider::valueToAngle() const
{
    const double minimum = getMinimum();
    const double length = juce::jmax (getMaximum(), minimum) - minimum;
    // An empty range has no proportion; it rests at the start angle.
    const float proportion = length > 0.0 ? (float) ((getValue() - minimum) / length) : 0.0f;
    // The mapping ignores any skew set on the slider. In a range of 0 to 10, the value 2.5 gives
    // 0.25 and so 216 + 72 = 288 degrees.
    const double degrees = startAngleDegrees + (double) proportion * (endAngleDegrees - startAngleDegrees);
    return (float) (degrees * degreesToRadians);
}

void KnobSlider::loadMarkImages()
{
    litMark = decodeArtwork (BinaryData::lampOnImage, BinaryData::lampOnImageSize);
    unlitMark = decodeArtwork (BinaryData::lampOffImage, BinaryData::lampOffImageSize);
    // Copies of their own, since recolouring works in place.
    positiveMark = litMark.createCopy();
    negativeMark = litMark.createCopy();
    recolourImage (positiveMark, 80.0f, 100.0f, 0.0f);
    recolourImage (negativeMark, -25.0f, 100.0f, 0.0f);
    updateMarkDirections();
}

void KnobSlider::drawMarks (juce::Graphics& g, double scale, double radius)
{
    const int n = markCount;
    const double spacing = n > 1 ? (endAngleDegrees - startAngleDegrees) / (n - 1) : 0.0;
    const double minimum = getMinimum();
    const double step = (juce::jmax (getMaximum(), minimum) - minimum) / n;
    const double value = getValue();

    // Half a lamp as drawn, with the halving done in whole pixels: 81 high at scale 0.5 gives 40 *
    // 0.5 = 20.
    const double half = (unlitMark.isValid() ? unlitMark.getHeight() / 2 : 0) * scale;
    // The fill modes round mark angles the same way, so a mark exactly at the value is not lost to
    // a tiny float difference.
    const int valueDegrees = wholeDegrees ((double) (valueToAngle() * 180.0f) / juce::MathConstants<double>::pi);
    const int mode = isEnabled() ? markMode : MarkMode::allUnlit;
    const bool glowMode = mode == MarkMode::nearestGlow || mode == MarkMode::bipolarGlow
                          || mode == MarkMode::bipolarGlowInverted;

    // How much of the glow lamp shows over a mark at theta: full at the value's angle, none
    // one mark spacing away.
    auto glowAt = [&] (double theta)
    {
        if (n <= 1)
            return 1.0f; // a lone mark has no neighbours to share the glow with
        // With equal start and end angles the marks coincide, and the division below would be by
        // zero.
        if (spacing == 0.0)
            return valueDegrees == theta ? 1.0f : 0.0f;
        // With 11 marks on the default angles and the value at 288 degrees, the marks at 273.6 and
        // 302.4 are each 14.4 away and glow at 0.5.
        if (theta - spacing <= valueDegrees && valueDegrees <= theta + spacing)
            return (float) juce::jlimit (0.0, 1.0, 1.0 - std::abs (valueDegrees - theta) / spacing);
        return 0.0f;
    };

    // The sign colours of the bipolar modes; the inverted modes swap them.
    const bool inverted = mode == MarkMode::bipolarFillInverted || mode == MarkMode::bipolarGlowInverted;
    auto signMark = [&] (bool positive) { return positive != inverted ? Lamp::positive : Lamp::negative; };

    // Both arrays are indexed by Lamp, so their order has to follow the enumerators.
    const juce::Image* const lampImages[] = { &unlitMark, &litMark, &positiveMark, &negativeMark };
    const char* const lampNames[] = { unlitMarkName, litMarkName, positiveMarkName, negativeMarkName };
    auto drawLamp = [&] (Lamp lamp, const juce::AffineTransform& placement)
    {
        const auto i = (size_t) lamp;
        drawCachedImageTransformed (g, *imageCache, *lampImages[i], lampNames[i], (float) scale, placement);
    };

    double theta = startAngleDegrees;
    double position = minimum;
    for (const auto& direction : markDirections)
    {
        Lamp lamp = Lamp::unlit;
        float glow = 0.0f;

        if (lightZeroMark && std::round (position) == 0.0)
        {
            lamp = Lamp::lit;
            glow = 1.0f;
        }
        else
        {
            switch (mode)
            {
                case MarkMode::fillToValue:
                    if (valueDegrees >= wholeDegrees (theta))
                        lamp = Lamp::lit;
                    break;
                case MarkMode::fillFromValue:
                    if (wholeDegrees (theta) >= valueDegrees)
                        lamp = Lamp::lit;
                    break;
                case MarkMode::nearestGlow:
                    lamp = Lamp::lit;
                    glow = glowAt (theta);
                    break;
                case MarkMode::bipolarFill:
                case MarkMode::bipolarFillLit:
                case MarkMode::bipolarFillInverted:
                {
                    bool lit = false;
                    if (value < 0.0)
                        lit = ! (valueDegrees > wholeDegrees (theta) || position > 0.0);
                    else if (value > bipolarZero)
                        lit = ! ((valueDegrees > theta && position < -step) || (position > value && position > 0.0));
                    if (lit)
                        lamp = mode == MarkMode::bipolarFillLit ? Lamp::lit : signMark (value > 0.0);
                    break;
                }
                case MarkMode::bipolarGlow:
                case MarkMode::bipolarGlowInverted:
                    // Zero takes the positive colour here, whereas the fill modes light nothing
                    // for it.
                    lamp = signMark (value >= 0.0);
                    glow = glowAt (theta);
                    break;
                default:
                    break;
            }
        }

        // Stepping back by half a lamp puts its centre, not its top left corner, on the ring.
        const auto x = (float) (radius * direction.x - half);
        const auto y = (float) (radius * direction.y - half);
        const auto placement = juce::AffineTransform::translation (x, y);

        if (glowMode)
        {
            // The unlit lamp always, the glow lamp over it as strong as the value is near.
            g.setOpacity (1.0f);
            drawLamp (Lamp::unlit, placement);
            // This opacity stays set on g after the last mark, so a caller that draws more through
            // it has to set its own.
            g.setOpacity (glow);
        }
        drawLamp (lamp, placement);

        theta += spacing;
        position += step;
    }
}
} // namespace ktw::UIKit
