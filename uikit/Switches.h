#pragma once

#include "KitArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ktw::UIKit
{
namespace detail
{
// Resource names of one orientation's switch artwork: a dark and a light three-slice track
// (start cap, stretched middle, end cap) and the round handle shared by every switch.
struct SwitchArtworkNames
{
    const char* trackStart;
    const char* trackMiddle;
    const char* trackEnd;
    const char* alternateTrackStart;
    const char* alternateTrackMiddle;
    const char* alternateTrackEnd;
    const char* handle;
};

// A two-state slide switch: the button's toggle state is the position. Only a left release
// flips it, wherever the pointer has gone since the press, with every notification sent
// before the release returns.
class TwoStateSwitch : public juce::Button
{
public:
    ~TwoStateSwitch() override;

    void mouseUp (const juce::MouseEvent&) override;

    juce::Image trackStartImage, trackMiddleImage, trackEndImage;
    juce::Image alternateTrackStartImage, alternateTrackMiddleImage, alternateTrackEndImage;
    juce::Image handleImage;
    // The light track shows while the switch is on.
    bool alternateTrackWhenOn = false;

protected:
    explicit TwoStateSwitch (const SwitchArtworkNames&);

    // The light set only while on, and only when asked for.
    bool showsAlternateTrack() const { return getToggleState() && alternateTrackWhenOn; }

    const SwitchArtworkNames& names;
    KitArtwork artwork;
};

// A multi-position slide switch: the handle sits at the value's place in the range.
class MultiSwitch : public juce::Slider
{
public:
    ~MultiSwitch() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (const juce::MouseEvent&)> onMouseDown, onMouseUp;
    juce::Image trackStartImage, trackMiddleImage, trackEndImage, handleImage;

protected:
    MultiSwitch (const SwitchArtworkNames&, juce::Slider::SliderStyle, juce::MouseCursor::StandardCursorType);

    // Where the value lies in the range, 0 to 1, linear whatever the skew; 0 for an empty range.
    float proportion() const;

    const SwitchArtworkNames& names;
    KitArtwork artwork;
};
} // namespace detail

class HorizontalSwitch : public detail::TwoStateSwitch
{
public:
    HorizontalSwitch();
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

class VerticalSwitch : public detail::TwoStateSwitch
{
public:
    VerticalSwitch();
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

class HorizontalMultiSwitch : public detail::MultiSwitch
{
public:
    HorizontalMultiSwitch();
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
};

class VerticalMultiSwitch : public detail::MultiSwitch
{
public:
    VerticalMultiSwitch();
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
};
} // namespace ktw::UIKit
