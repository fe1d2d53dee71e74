/*
 * Builds, hit-tests and paints slide switches, two-state and multi-position, lying or standing. A
 * constructor decodes its artwork once from a table of resource names; each repaint then derives
 * the whole picture from the current size, with one scale factor taken from the thickness and the
 * track split into a cap, a stretched middle and a second cap. The handle is drawn last, placed by
 * the toggle state or by the value's share of the range. Images are handed to the drawing calls
 * together with their resource names, so the two have to stay paired.
 */
#include "Switches.h"

#include <cmath>

namespace ktw::UIKit
{
namespace
{
// The artwork is drawn for 95 pixels across the track.
constexpr float designThickness = 95.0f;
// Width of the dark middle slice that the stretch is computed from; the light middle slice
// is one pixel wider and so comes out 77/76 of the middle's length.
constexpr float middleSliceLength = 76.0f;
// The handle travels the track's length less 80 design pixels (76 on the vertical
// multi-switch) and the 7 of the margin.
float handleTravelInset (float s) { return 80.0f * s + 7.0f * s; }
float verticalMultiHandleTravelInset (float s) { return 76.0f * s + 7.0f * s; }

// The switches keep a reference to this table, not a copy, so it has to outlive them; at namespace
// scope it does. The strings follow the field order of the struct: dark track, light track,
// handle.
const detail::SwitchArtworkNames horizontalNames {
    "horizontalTrackStartImage", "horizontalTrackMiddleImage", "horizontalTrackEndImage",
    "horizontalAlternateTrackStartImage", "horizontalAlternateTrackMiddleImage", "horizontalAlternateTrackEndImage",
    "switchHandleImage"
};

const detail::SwitchArtworkNames verticalNames {
    "verticalTrackStartImage", "verticalTrackMiddleImage", "verticalTrackEndImage",
    "verticalAlternateTrackStartImage", "verticalAlternateTrackMiddleImage", "verticalAlternateTrackEndImage",
    "switchHandleImage"
};

// The switches' hit areas are boxes inside the component, in proportions of its size
// (single-precision bounds, all four strict).
bool insideProportions (int x, int y, int width, int height, float x0, float x1, float y0, float y1)
{
    // A zero width or height gives infinity or NaN here, which fails the strict comparisons, so an
    // empty component is never hit. With a width of 100 and bounds 0.0333 to 0.9666, x from 4 to
    // 96 counts as inside.
    const float fx = (float) x / (float) width;
    const float fy = (float) y / (float) height;
    return x0 < fx && fx < x1 && y0 < fy && fy < y1;
}

// One track's three slices with their resource names.
struct TrackSlices
{
    // References into the switch that is painting, so a TrackSlices is meant to last for one draw
    // call and not to be stored.
    const juce::Image& start;
    const char* startName;
    const juce::Image& middle;
    const char* middleName;
    const juce::Image& end;
    const char* endName;
};

// Scale s across the track, the end caps 39 design pixels less half a pixel so the slices
// overlap, and a 7-pixel margin at the far end.
struct TrackGeometry
{
    explicit TrackGeometry (float thickness)
        : s (thickness / designThickness), cap (39.0f * s - 0.5f), margin (7.0f * s) {}
    // The initialisers of cap and margin read s, and members are initialised in declaration order,
    // so s has to stay first. A thickness of 47.5 gives s 0.5, cap 19 and margin 3.5.
    float s, cap, margin;
};

void drawHorizontalTrack (juce::Graphics& g, const KitArtwork& artwork, const TrackSlices& track, float w,
                          const TrackGeometry& t)
{
    // What the caps and the margin leave over: 200 by 95 gives 200 - 77 - 7 = 116. The width has
    // to exceed 84 pixels at scale 1 for this to be positive.
    const float middle = w - 2.0f * t.cap - t.margin;
    artwork.drawScaled (g, track.start, track.startName, t.s, t.s, 0.0f, 0.0f);
    // The scale s cancels out along the track, leaving middle / 76: a middle of 116 is stretched
    // by about 1.53 whatever the thickness. Across the track the plain s applies.
    artwork.drawScaled (g, track.middle, track.middleName, (middle / (middleSliceLength * t.s)) * t.s, t.s, t.cap, 0.0f);
    // The extra quarter pixel tucks the cap under no gap: in the 200 by 95 case the dark middle
    // ends at 154.5 and this cap starts at 154.25.
    artwork.drawScaled (g, track.end, track.endName, t.s, t.s, w - t.cap - t.margin - 0.25f, 0.0f);
}
} // namespace

namespace detail
{
TwoStateSwitch::TwoStateSwitch (const SwitchArtworkNames& n)
    : juce::Button ({}), names (n)
{
    trackStartImage = decodeEmbeddedImage (names.trackStart);
    trackMiddleImage = decodeEmbeddedImage (names.trackMiddle);
    trackEndImage = decodeEmbeddedImage (names.trackEnd);
    alternateTrackStartImage = decodeEmbeddedImage (names.alternateTrackStart);
    alternateTrackMiddleImage = decodeEmbeddedImage (names.alternateTrackMiddle);
    alternateTrackEndImage = decodeEmbeddedImage (names.alternateTrackEnd);
    handleImage = decodeEmbeddedImage (names.handle);
    // Until the owner turns this on, the dark track is drawn in both positions.
    alternateTrackWhenOn = false;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

TwoStateSwitch::~TwoStateSwitch() = default;

// A JUCE mouse-up event still carries the button being let go, so the left-button test asks which
// button was released; letting go of the right button alone changes nothing.
void TwoStateSwitch::mouseUp (const juce::MouseEvent& e)
{
    // The button's own release handling stays out: no click-on-release, no auto-repeat,
    // and the pointer may be anywhere by now.
    if (e.mods.isLeftButtonDown())
        setToggleState (! getToggleState(), juce::sendNotificationSync);
}

// Just the dark track is decoded, since a multi-position switch has no on state to light up. The
// rotary drag styles make the value follow the distance dragged along one axis instead of jumping
// to the pointer; their usual look is replaced by the subclasses' paint.
MultiSwitch::MultiSwitch (const SwitchArtworkNames& n, juce::Slider::SliderStyle style,
                          juce::MouseCursor::StandardCursorType cursorType)
    : names (n)
{
    setSliderStyle (style);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (cursorType);
    trackStartImage = decodeEmbeddedImage (names.trackStart);
    trackMiddleImage = decodeEmbeddedImage (names.trackMiddle);
    trackEndImage = decodeEmbeddedImage (names.trackEnd);
    handleImage = decodeEmbeddedImage (names.handle);
}

MultiSwitch::~MultiSwitch() = default;

void MultiSwitch::mouseDown (const juce::MouseEvent& e)
{
    // Called ahead of the slider's own handling, so the callback still sees the value from before
    // the press. It must not delete the switch, which is used again right after.
    if (onMouseDown)
        onMouseDown (e);
    juce::Slider::mouseDown (e);
}

void MultiSwitch::mouseUp (const juce::MouseEvent& e)
{
    // Likewise ahead of the slider, so the callback runs before the slider ends its drag.
    if (onMouseUp)
        onMouseUp (e);
    juce::Slider::mouseUp (e);
}

float MultiSwitch::proportion() const
{
    const double start = getMinimum(), end = getMaximum();
    // Written as a negated comparison so that NaN limits also end up here, and the division below
    // never meets a zero span. A range of 1 to 5 with the value 2 gives 0.25.
    if (! (end > start))
        return 0.0f;
    return (float) ((getValue() - start) / (end - start));
}
} // namespace detail

HorizontalSwitch::HorizontalSwitch() : TwoStateSwitch (horizontalNames) {}

bool HorizontalSwitch::hitTest (int x, int y)
{
    // Clicks outside the box fall through to whatever lies behind. At 190 by 95 the box takes x 7
    // to 183 and y 10 to 85.
    return insideProportions (x, y, getWidth(), getHeight(), 0.0333f, 0.9666f, 0.1f, 0.9f);
}

void HorizontalSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const float w = (float) getWidth();
    const TrackGeometry t ((float) getHeight());
    const bool light = showsAlternateTrack();
    drawHorizontalTrack (g, artwork,
                         light ? TrackSlices { alternateTrackStartImage, names.alternateTrackStart,
                                               alternateTrackMiddleImage, names.alternateTrackMiddle,
                                               alternateTrackEndImage, names.alternateTrackEnd }
                               : TrackSlices { trackStartImage, names.trackStart, trackMiddleImage, names.trackMiddle,
                                               trackEndImage, names.trackEnd },
                         w, t);
    // Both ends carry the same -3 offset, so the distance between them is exactly the travel: at
    // 190 by 95 the handle moves from -3 to 100, which is 190 - 87 = 103.
    const float x = getToggleState() ? w - handleTravelInset (t.s) - 3.0f * t.s : -3.0f * t.s;
    artwork.drawScaled (g, handleImage, names.handle, t.s, t.s, x, 2.0f * t.s);
}

VerticalSwitch::VerticalSwitch() : TwoStateSwitch (verticalNames) {}

bool VerticalSwitch::hitTest (int x, int y)
{
    return insideProportions (x, y, getWidth(), getHeight(), 0.15f, 0.85f, 0.1f, 0.9f);
}

void VerticalSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const float h = (float) getHeight();
    const TrackGeometry t ((float) getWidth());
    // The same split as the horizontal track, taken along the height, with the width as thickness.
    const float middle = h - 2.0f * t.cap - t.margin;
    const bool light = showsAlternateTrack();
    artwork.drawScaled (g, light ? alternateTrackStartImage : trackStartImage,
                        light ? names.alternateTrackStart : names.trackStart, t.s, t.s, 0.0f, 0.0f);
    // The stretch goes into the second scale here, because the track runs downwards.
    artwork.drawScaled (g, light ? alternateTrackMiddleImage : trackMiddleImage,
                        light ? names.alternateTrackMiddle : names.trackMiddle,
                        t.s, (middle / (middleSliceLength * t.s)) * t.s, 0.0f, t.cap);
    artwork.drawScaled (g, light ? alternateTrackEndImage : trackEndImage,
                        light ? names.alternateTrackEnd : names.trackEnd, t.s, t.s, 0.0f, h - t.cap - t.margin - 0.25f);
    // On is up.
    const float y = getToggleState() ? -2.0f * t.s : h - handleTravelInset (t.s) - 2.0f * t.s;
    // At 95 by 190 the handle sits at y -2 when on and at 190 - 87 - 2 = 101 when off.
    artwork.drawScaled (g, handleImage, names.handle, t.s, t.s, 4.0f * t.s, y);
}

HorizontalMultiSwitch::HorizontalMultiSwitch()
    : MultiSwitch (horizontalNames, juce::Slider::RotaryHorizontalDrag, juce::MouseCursor::LeftRightResizeCursor)
{
}

bool HorizontalMultiSwitch::hitTest (int x, int y)
{
    return insideProportions (x, y, getWidth(), getHeight(), 0.1f, 0.9f, 0.1f, 0.9f);
}

void HorizontalMultiSwitch::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const TrackGeometry t ((float) getHeight());
    drawHorizontalTrack (g, artwork,
                         { trackStartImage, names.trackStart, trackMiddleImage, names.trackMiddle,
                           trackEndImage, names.trackEnd },
                         w, t);
    // The end positions match those of the two-state switch. With three values at 190 by 95 the
    // handle stands at -3, 48.5 and 100.
    const float x = proportion() * (w - handleTravelInset (t.s)) - 3.0f * t.s;
    artwork.drawScaled (g, handleImage, names.handle, t.s, t.s, x, 2.0f * t.s);
}

VerticalMultiSwitch::VerticalMultiSwitch()
    : MultiSwitch (verticalNames, juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor)
{
}

bool VerticalMultiSwitch::hitTest (int x, int y)
{
    return insideProportions (x, y, getWidth(), getHeight(), 0.15f, 0.85f, 0.0333f, 0.9666f);
}

void VerticalMultiSwitch::paint (juce::Graphics& g)
{
    const float h = (float) getHeight();
    const TrackGeometry t ((float) getWidth());
    // This one places its slices on whole pixels.
    const float middle = h - std::ceil (2.0f * t.cap) - t.margin;
    artwork.drawScaled (g, trackStartImage, names.trackStart, t.s, t.s, 0.0f, 0.0f);
    artwork.drawScaled (g, trackMiddleImage, names.trackMiddle, t.s, (middle / (middleSliceLength * t.s)) * t.s,
                        0.0f, std::floor (t.cap));
    // For 50 by 150 the cap is about 20.03: the middle starts at 20 and ends near 125.3, and this
    // cap starts at 126 - 1 = 125, so the two still overlap.
    artwork.drawScaled (g, trackEndImage, names.trackEnd, t.s, t.s, 0.0f, std::floor (h - t.cap - t.margin) - 1.0f);
    // The range end is at the top.
    const float y = (1.0f - proportion()) * (h - verticalMultiHandleTravelInset (t.s)) - 3.0f * t.s;
    // y grows downwards, hence the flipped proportion. At 95 by 190 the maximum sits at -3, the
    // centre at 50.5 and the minimum at 104.
    artwork.drawScaled (g, handleImage, names.handle, t.s, t.s, 4.0f * t.s, y);
}
} // namespace ktw::UIKit
