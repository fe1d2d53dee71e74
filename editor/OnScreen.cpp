/*
 * Decides whether a component can really be seen and slows timers down while it can't. The
 * visibility test walks up to the desktop window, then asks the window system, through a small
 * cache of recent answers. The tick helper runs that test at the start of a timer callback. On a
 * negative answer it drops the timer to a slow rate and lets vertical blanks repeat the test, and
 * on return it restores the rate and works out the missed ticks. The tooltip holder uses the same
 * helper to take or release its share of the tooltip window.
 */
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 // Has to be defined before the framework header is included, or the X11 types used below are not
 // declared.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "OnScreen.h"

#include <array>
#include <utility>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace
{
// Shorter than a display tick, longer than one timer pass.
constexpr juce::uint32 answerLifetimeMs = 10;

bool windowSystemShows (juce::ComponentPeer& peer)
{
    auto* nativeWindow = peer.getNativeHandle();

   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return false;

    // Viewable means mapped with every ancestor mapped, the host's windows included; an
    // iconified window is unmapped.
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    XWindowAttributes attributes {};
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) (juce::pointer_sized_uint) nativeWindow, &attributes) != 0
           && attributes.map_state == IsViewable;
   #elif JUCE_WINDOWS
    // Visible means this window and every parent have the visible style; a minimised
    // top-level window keeps it.
    const auto window = static_cast<HWND> (nativeWindow);
    return IsWindowVisible (window) != FALSE && IsIconic (GetAncestor (window, GA_ROOT)) == FALSE;
   #else
    return nativeWindow != nullptr && ! peer.isMinimised();
   #endif
}

struct Answer
{
    void* window = nullptr;
    juce::uint32 askedAt = 0;
    bool shows = false;
};

// Message thread only. A few windows at once are the most a process shows of ours.
bool cachedWindowSystemShows (juce::ComponentPeer& peer)
{
    auto* nativeWindow = peer.getNativeHandle();
    static std::array<Answer, 8> answers;
    static size_t nextSlot = 0;

    const auto now = juce::Time::getMillisecondCounter();

    // The unsigned difference stays right when the millisecond counter wraps round to zero.
    for (auto& answer : answers)
        if (answer.window == nativeWindow && now - answer.askedAt < answerLifetimeMs)
            return answer.shows;

    // Slots are reused in turn, so a ninth entry overwrites the oldest one.
    auto& slot = answers[nextSlot];
    nextSlot = (nextSlot + 1) % answers.size();
    slot = { nativeWindow, now, windowSystemShows (peer) };
    return slot.shows;
}
} // namespace

bool isOnScreen (const juce::Component& component)
{
    auto* c = &component;

    while (! c->isOnDesktop())
    {
        if (! c->isVisible())
            return false;

        c = c->getParentComponent();

        if (c == nullptr)
            return false; // not yet attached
    }

    if (! c->isVisible())
        return false;

    auto* peer = c->getPeer();
    return peer != nullptr && cachedWindowSystemShows (*peer);
}

OnScreenTicks::OnScreenTicks (juce::Component& c, juce::Timer& t, int interval)
    : component (c), timer (t), intervalMs (interval)
{
}

OnScreenTicks::~OnScreenTicks() = default;

bool OnScreenTicks::onScreen()
{
    if (isOnScreen (component))
    {
        if (outOfSight)
            backOnScreen (juce::Time::getMillisecondCounter());

        return true;
    }

    if (! outOfSight)
    {
        outOfSight = true;
        outOfSightSince = lastLook = juce::Time::getMillisecondCounter();
        ticksOutOfSight = 0;
        timer.startTimer (outOfSightIntervalMs);

        // Made once and then kept; while on screen its callback returns at the first check.
        if (watch == nullptr)
            watch = std::make_unique<juce::VBlankAttachment> (&component, [this] { lookAgain(); });
    }

    // The tick that first finds the component hidden counts too, since its caller skips its work.
    ++ticksOutOfSight;
    return false;
}

int OnScreenTicks::takeTicksMissed() noexcept
{
    return std::exchange (ticksMissed, 0);
}

void OnScreenTicks::lookAgain()
{
    const auto now = juce::Time::getMillisecondCounter();

    if (! outOfSight || now - lastLook < static_cast<juce::uint32> (intervalMs))
        return;

    // Set before the test, so a look that finds nothing also waits a full interval for the next.
    lastLook = now;

    if (! isOnScreen (component))
        return;

    // Must come before the tick: it clears the flag and fills in the missed ticks that the
    // callback may take.
    backOnScreen (now);
    timer.timerCallback();
}

void OnScreenTicks::backOnScreen (juce::uint32 now)
{
    outOfSight = false;
    // With a 40 ms interval, 2000 ms hidden gives 2000 / 40 = 50, well above the few ticks the 500
    // ms timer made, so 50 is kept.
    ticksMissed = juce::jmax (ticksOutOfSight, static_cast<int> ((now - outOfSightSince) / static_cast<juce::uint32> (intervalMs)));
    timer.startTimer (intervalMs);
}

TooltipsWhileOnScreen::TooltipsWhileOnScreen (juce::Component& e) : editor (e)
{
    take();
    startTimer (timerIntervalMs);
}

TooltipsWhileOnScreen::~TooltipsWhileOnScreen() = default;

juce::TooltipWindow* TooltipsWhileOnScreen::get() const noexcept
{
    return held.has_value() ? &held->get() : nullptr;
}

void TooltipsWhileOnScreen::take()
{
    if (held.has_value())
        return;

    held.emplace();
    // The look-and-feel draws tips as rounded rectangles.
    (*held)->setOpaque (false);
}

void TooltipsWhileOnScreen::timerCallback()
{
    // Letting go drops only this share; the window itself goes with its last holder.
    if (ticks.onScreen())
        take();
    else
        held.reset();
}
