#pragma once

#include "ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace ktw::UIKit
{
// The base of the image knobs: a rotary slider whose value maps linearly to an angle, with a
// circular hit area and a ring of lamp marks around it. Subclasses draw the artwork, set the
// hit circle in resized() and call drawMarks() from paint().
class KnobSlider : public juce::Slider
{
public:
    // How the ring of marks shows the value (the values of markMode).
    struct MarkMode
    {
        enum : int
        {
            none = 0,                // no marks at all
            allUnlit = 1,            // every mark unlit (also what a disabled knob shows)
            fillToValue = 2,         // lit from the start up to the value
            fillFromValue = 3,       // lit from the value to the end
            nearestGlow = 4,         // unlit, with the lit lamp faded in near the value
            bipolarFill = 5,         // lit between zero and the value, coloured by its sign
            bipolarFillLit = 6,      // the same marks in the plain lit lamp
            bipolarFillInverted = 7, // as bipolarFill with the sign colours exchanged
            bipolarGlow = 8,         // as nearestGlow, coloured by the value's sign
            bipolarGlowInverted = 9  // as bipolarGlow with the sign colours exchanged
        };
    };

    ~KnobSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void enablementChanged() override;

    // Recomputes markDirections; call it after changing the angles or markCount.
    void updateMarkDirections();
    // The value's rotation in radians, clockwise from 12 o'clock.
    float valueToAngle() const;
    // Decodes and colours the four lamps, then places the marks. Subclass constructors call it.
    void loadMarkImages();
    // Draws the marks around the origin of g (the caller moves it to the knob's centre):
    // the 81-pixel lamps scaled by scale, their centres radius pixels from the origin. The
    // lamps come from the image cache at their drawn size.
    void drawMarks (juce::Graphics& g, double scale, double radius);

    std::function<void (const juce::MouseEvent&)> onMouseDown; // before the slider sees a press
    std::function<void (const juce::MouseEvent&)> onMouseUp;   // before the slider sees a release
    bool lightZeroMark = false;          // light the mark that sits at the value 0
    juce::Point<int> hitCentre;          // centre of the hit circle, component pixels
    float hitRadius = 0.0f;              // radius of the hit circle (0 before the first layout)
    double startAngleDegrees = 216.0;    // minimum's angle, clockwise from 12 o'clock
    double endAngleDegrees = 504.0;      // maximum's angle: 504 = 144 past a full turn
    static constexpr double degreesToRadians = juce::MathConstants<double>::pi / 180.0;
    juce::String imageName;              // cache name of the subclass's background
    int markMode = MarkMode::none;
    juce::Image litMark;
    juce::Image unlitMark;
    juce::Image positiveMark;            // lit lamp turned green, for positive values
    juce::Image negativeMark;            // lit lamp turned red, for negative values
    // The lamps' names in the image cache, one for each colouring.
    static constexpr const char* litMarkName = "knobLampLit";
    static constexpr const char* unlitMarkName = "knobLampUnlit";
    static constexpr const char* positiveMarkName = "knobLampPositive";
    static constexpr const char* negativeMarkName = "knobLampNegative";
    int markCount = 2;
    std::vector<juce::Point<double>> markDirections; // unit vectors from the centre, from the start angle on
    juce::SharedResourcePointer<ResizedImageCache> imageCache;

protected:
    KnobSlider();

    // What every knob sets up before loading its artwork: vertical drag, no text box, and the
    // up-down cursor that says "drag me".
    void setKnobStyle();

    // Sets the hit circle for a knob of the given design size laid out at its current
    // width: centre and radius in design pixels, scaled in single precision and truncated.
    void placeHitCircle (float designSize, float designCentre, float designRadius);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobSlider)
};
} // namespace ktw::UIKit
