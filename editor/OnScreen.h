#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// Whether a component can be seen now: it and every parent visible, on a window that the
// window system shows. A host may hide its own window around ours and leave ours attached
// and visible as far as the framework knows; only the window system can tell then. Its
// answer for a window is reused for a few milliseconds, so the displays that tick in the same
// timer pass ask it once between them.
bool isOnScreen (const juce::Component&);

// Runs a component's timer at its rate only while the component is on screen. Out of sight
// the window's vertical blanks, which the framework runs for every window anyway, are used to
// look again once an interval, and the timer only ticks twice a second in case a window has
// none; when the component is back it ticks at once.
class OnScreenTicks
{
public:
    OnScreenTicks (juce::Component& component, juce::Timer& timer, int intervalMs);
    ~OnScreenTicks();

    // First thing in each tick: whether to go on with it. When not, the timer slows down.
    bool onScreen();

    static constexpr int outOfSightIntervalMs = 500;

    // The ticks missed out of sight since the last one on screen: those the timer still made,
    // or the time they would have taken, whichever is more.
    int takeTicksMissed() noexcept;

private:
    void lookAgain();
    void backOnScreen (juce::uint32 now);

    juce::Component& component;
    juce::Timer& timer;
    const int intervalMs;
    std::unique_ptr<juce::VBlankAttachment> watch; // made the first time out of sight
    bool outOfSight = false;
    juce::uint32 outOfSightSince = 0;
    juce::uint32 lastLook = 0;
    int ticksOutOfSight = 0;
    int ticksMissed = 0;

    JUCE_DECLARE_NON_COPYABLE (OnScreenTicks)
};

// Holds the process-wide tooltip window while the editor is on screen, and lets it go while
// the editor is hidden or not yet attached: the tooltip window polls the mouse several times
// a second for as long as anyone holds it. Taken at construction, then looked at every 40 ms
// while on screen.
class TooltipsWhileOnScreen : private juce::Timer
{
public:
    explicit TooltipsWhileOnScreen (juce::Component& editor);
    ~TooltipsWhileOnScreen() override;

    // The tooltip window while held, otherwise null.
    juce::TooltipWindow* get() const noexcept;
    juce::TooltipWindow* operator->() const noexcept { return get(); }

    static constexpr int timerIntervalMs = 40;

    // One tick: takes or lets go of the tooltip window.
    void timerCallback() override;

private:
    void take();

    juce::Component& editor;
    std::optional<juce::SharedResourcePointer<juce::TooltipWindow>> held;
    OnScreenTicks ticks { editor, *this, timerIntervalMs };

    JUCE_DECLARE_NON_COPYABLE (TooltipsWhileOnScreen)
};
