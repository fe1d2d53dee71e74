// The MIDI light and the level meters, driven tick by tick on a window of their own, and the
// three displays of the window when it is out of sight.
#include "EditorTestSupport.h"
#include "LevelMeters.h"
#include "MIDILight.h"
#include "NativeHostWindow.h"
#include "OnScreenTestSupport.h"
#include "QuoravelGateAudioProcessorEditor.h"
#include "QuoravelGateAudioProcessor.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using namespace qgtest;

namespace
{
// The opacity the lit lamp is painted with (the second of the two lamp draws).
float paintedBrightness (MIDILight& light)
{
    auto images = RecordingGraphics::paintInto (light).images();
    EXPECT_EQ (images.size(), 2u);
    // EXPECT_EQ above lets the function go on, so the size is looked at again before images[1] is
    // read. The -1 is an opacity no caller expects, so a wrong number of draws fails there too.
    return images.size() == 2 ? images[1].opacity : -1.0f;
}

// The frames the meters show, read back from what they draw.
struct MeterFrames
{
    // Stays -1 when no film frame matches, so an unknown image can't pass for frame 0.
    int left = -1, right = -1;
};

// Finds a frame by identity, not by looking at pixels: juce::Image's == holds when both share the
// same pixel data. A match therefore needs the meters to have drawn the very image the cache hands
// back here for the same frame, key and size.
MeterFrames framesShown (LevelMeters& meters)
{
    juce::SharedResourcePointer<ktw::UIKit::ResizedImageCache> cache;
    auto images = RecordingGraphics::paintInto (meters).images();
    EXPECT_EQ (images.size(), 2u);
    MeterFrames shown;

    for (size_t m = 0; m < images.size(); ++m)
    {
        const auto size = images[m].image.getBounds();
        for (int k = 0; k < LevelMeters::frameCount; ++k)
        {
            // The film strip stacks its frames downwards, 34 pixels each: frame 4 starts at y =
            // 136.
            const auto frame = meters.meterFilmstrip.getClippedImage ({ 0, 34 * k, 462, 34 });
            if (images[m].image == cache->getResized (frame, "meterFrame" + juce::String (k), size.getWidth(), size.getHeight()))
                (m == 0 ? shown.left : shown.right) = k;
        }
    }

    return shown;
}
} // namespace

TEST (MIDILight, OneBlockOfMidiFlashesAndFadesOverFiveTicks)
{
    QuoravelGateAudioProcessor processor;
    MIDILight light (processor);
    light.stopTimer(); // the test ticks it
    light.setSize (50, 50);
    // A light out of sight takes no activity from the processor, so it has to be on the desktop
    // for the ticks to count.
    ShownOnDesktop onScreen { light };

    light.timerCallback();
    EXPECT_EQ (paintedBrightness (light), 0.0f);

    processor.midiActivity = true;
    // The flag is set once. The first tick takes it and shows 1.0, the next ones drop by 0.2 each
    // until the sixth entry is 0.0; the last two show that the light stays there instead of going
    // below zero.
    const float expected[] = { 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f, 0.0f };
    for (size_t tick = 0; tick < std::size (expected); ++tick)
    {
        light.timerCallback();
        EXPECT_NEAR (paintedBrightness (light), expected[tick], 1.0e-6f) << tick;
        EXPECT_FALSE (processor.midiActivity.load()) << "taken and cleared";
    }
    EXPECT_EQ (light.brightness, 0.0f);
}

TEST (MIDILight, MidiInEveryBlockKeepsItFullyLit)
{
    QuoravelGateAudioProcessor processor;
    MIDILight light (processor);
    light.stopTimer(); // the test ticks it
    light.setSize (25, 25);
    ShownOnDesktop onScreen { light };

    for (int tick = 0; tick < 4; ++tick)
    {
        processor.midiActivity = true;
        light.timerCallback();
        EXPECT_FLOAT_EQ (paintedBrightness (light), 1.0f);
    }
}

TEST (MIDILight, BothLampsCoverTheWholeLight)
{
    QuoravelGateAudioProcessor processor;
    MIDILight light (processor);
    light.stopTimer(); // the test ticks it
    light.setSize (33, 33);

    auto images = RecordingGraphics::paintInto (light).images();
    ASSERT_EQ (images.size(), 2u);
    for (auto& call : images)
    {
        EXPECT_EQ (call.bounds, juce::Rectangle<float> (0, 0, 33, 33));
        EXPECT_EQ (call.image.getBounds(), juce::Rectangle<int> (0, 0, 33, 33));
    }
    EXPECT_EQ (images[0].opacity, 1.0f);
}

TEST (LevelMeters, APeakFallsATenthPerTick)
{
    QuoravelGateAudioProcessor processor;
    LevelMeters meters (processor);
    meters.stopTimer(); // the test ticks it
    meters.setSize (322, 46);
    ShownOnDesktop onScreen { meters };

    processor.meterLevelLeft = 1.0f;
    // A tick takes the peak and lowers it by a tenth before it is shown, so 1.0 first appears as
    // 0.9 x 40 = frame 36. Each further tenth is four frames; the tenth tick reaches 0 and the
    // eleventh stays there.
    const int expected[] = { 36, 32, 28, 24, 20, 16, 12, 8, 4, 0, 0 };
    for (size_t tick = 0; tick < std::size (expected); ++tick)
    {
        meters.timerCallback();
        processor.meterLevelLeft = 0.0f;
        EXPECT_EQ (framesShown (meters).left, expected[tick]) << tick;
        EXPECT_EQ (framesShown (meters).right, 0) << tick;
    }
    EXPECT_EQ (meters.levelLeft, 0.0f);
}

TEST (LevelMeters, FramesForSteadyLevels)
{
    struct Case { float left; float right; int leftFrame; int rightFrame; };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // The tenth taken off per tick shows here too: 0.5 stands at 0.4, frame 16, and 0.05 or 0.1 at
    // nothing. 1.3 and infinity stop at frame 40, while a negative level and NaN count as silence.
    // 0.98 shares frame 36 with the 0.9 left of a full-scale peak.
    for (auto c : { Case { 0.5f, 1.3f, 16, 40 }, Case { 0.05f, 0.1f, 0, 0 }, Case { -1.0f, nan, 0, 0 },
                    Case { inf, 0.98f, 40, 36 } })
    {
        SCOPED_TRACE (testing::Message() << c.left << " " << c.right);
        QuoravelGateAudioProcessor processor;
        LevelMeters meters (processor);
        meters.stopTimer();
        meters.setSize (322, 46);
        ShownOnDesktop onScreen { meters };
        processor.meterLevelLeft = c.left;
        processor.meterLevelRight = c.right;

        // Three ticks, so that a meter which kept falling under a steady level would be caught:
        // 0.5 would be at 0.2 by then instead of 0.4.
        for (int tick = 0; tick < 3; ++tick)
            meters.timerCallback();

        const auto shown = framesShown (meters);
        EXPECT_EQ (shown.left, c.leftFrame);
        EXPECT_EQ (shown.right, c.rightFrame);
    }
}

TEST (LevelMeters, LeftAboveRightEachHalfTheHeight)
{
    struct Case { int height; float rightTop; float meterHeight; };
    // The height is halved in whole pixels: 23 gives 11 for each meter, with the right one at y =
    // 11 and the last pixel row left empty.
    for (auto c : { Case { 46, 23.0f, 23.0f }, Case { 30, 15.0f, 15.0f }, Case { 23, 11.0f, 11.0f } })
    {
        QuoravelGateAudioProcessor processor;
        LevelMeters meters (processor);
        meters.stopTimer();
        meters.setSize (322, c.height);
        auto images = RecordingGraphics::paintInto (meters).images();
        ASSERT_EQ (images.size(), 2u);
        EXPECT_EQ (images[0].bounds, juce::Rectangle<float> (0, 0, 322, c.meterHeight));
        EXPECT_EQ (images[1].bounds, juce::Rectangle<float> (0, c.rightTop, 322, c.meterHeight));
    }
}

namespace
{
// The ways the window can be out of sight, each with the way back on screen.
enum class OutOfSight
{
    notYetAttached,    // the host has not given it a window yet
    hiddenOnDesktop,   // its own desktop window, hidden
    hostWindowUnmapped // embedded in a host's window which the host unmaps; ours stays attached and "visible"
};

const char* nameOf (OutOfSight way)
{
    switch (way)
    {
        case OutOfSight::notYetAttached: return "not yet attached";
        case OutOfSight::hiddenOnDesktop: return "hidden on the desktop";
        case OutOfSight::hostWindowUnmapped: return "host window unmapped";
    }
    return "";
}

struct WindowOutOfSight
{
    explicit WindowOutOfSight (OutOfSight w) : way (w)
    {
        if (way == OutOfSight::hostWindowUnmapped)
            host = std::make_unique<NativeHostWindow> (editor.getWidth(), editor.getHeight());

        if (way != OutOfSight::notYetAttached)
        {
            putOnScreen();
            // The window system maps windows in its own time, so messages are run until the editor
            // is seen. gtest's ASSERT macros can't be used in a constructor, hence EXPECT.
            EXPECT_TRUE (runMessageLoopUntil ([this] { return isOnScreen (editor); }));
        }
    }

    // The host is the last member and so goes first; the editor has to leave the host's native
    // window before that.
    ~WindowOutOfSight() { editor.removeFromDesktop(); }

    void putOnScreen()
    {
        // An editor already embedded keeps its native window and just has the host mapped again;
        // the first time it is attached to the host's handle. Without a host it gets a desktop
        // window, unless it has one from before and is merely hidden.
        if (host != nullptr && editor.isOnDesktop())
            host->setShown (true);
        else if (host != nullptr)
            editor.addToDesktop (0, host->handle());
        else if (! editor.isOnDesktop())
            editor.addToDesktop (0);

        // addToDesktop() gives the component a native window but doesn't make it visible; this
        // does, and it also undoes the hiding of hiddenOnDesktop.
        editor.setVisible (true);
    }

    // Does nothing for notYetAttached, which is out of sight until putOnScreen(). In the embedded
    // case the editor's own visible flag stays set, so a display can't rely on that flag alone.
    void takeOutOfSight()
    {
        if (way == OutOfSight::hiddenOnDesktop)
            editor.setVisible (false);
        else if (way == OutOfSight::hostWindowUnmapped)
            host->setShown (false);
    }

    // Every display and the tooltip holder ticked once, as their timers would.
    void tickAll()
    {
        editor.patternLengthBar->timerCallback();
        editor.levelMeters->timerCallback();
        editor.midiLight->timerCallback();
        editor.tooltipWindow.timerCallback();
    }

    std::vector<juce::Timer*> displayTimers()
    {
        return { editor.patternLengthBar.get(), editor.levelMeters.get(), editor.midiLight.get() };
    }

    QuoravelGateAudioProcessor processor;
    QuoravelGateAudioProcessorEditor editor { processor, processor.apvts };
    const OutOfSight way;
    std::unique_ptr<NativeHostWindow> host;
};

const OutOfSight allWays[] = { OutOfSight::notYetAttached, OutOfSight::hiddenOnDesktop, OutOfSight::hostWindowUnmapped };
} // namespace

TEST (DisplaysOutOfSight, PollNothingAndAskForNoRepaint)
{
    for (auto way : allWays)
    {
        SCOPED_TRACE (nameOf (way));
        WindowOutOfSight window (way);
        window.takeOutOfSight();
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! isOnScreen (window.editor); }));

        window.processor.stepPosition = 4 * 5;
        window.processor.meterLevelLeft = 0.8f;
        window.processor.meterLevelRight = 0.6f;
        window.processor.midiActivity = true;
        // Counting starts after the window has gone, so repaints from showing and hiding it are
        // left out.
        RepaintCount bar (*window.editor.patternLengthBar), meters (*window.editor.levelMeters),
            light (*window.editor.midiLight);

        for (int tick = 0; tick < 12; ++tick)
            window.tickAll();

        EXPECT_EQ (bar.requests() + meters.requests() + light.requests(), 0);
        EXPECT_EQ (window.editor.patternLengthBar->currentStep, 0);
        EXPECT_EQ (window.editor.levelMeters->levelLeft, 0.0f);
        EXPECT_EQ (window.editor.levelMeters->levelRight, 0.0f);
        EXPECT_TRUE (window.processor.midiActivity.load()) << "the flag is left for the first tick back";
        for (auto* timer : window.displayTimers())
            EXPECT_EQ (timer->getTimerInterval(), 500) << "twice a second, to look";
        EXPECT_EQ (window.editor.tooltipWindow.get(), nullptr) << "no tooltip window polling the mouse";
    }
}

TEST (DisplaysOutOfSight, CatchUpAtOnceWhenBackOnScreen)
{
    for (auto way : allWays)
    {
        SCOPED_TRACE (nameOf (way));
        WindowOutOfSight window (way);

        if (way != OutOfSight::notYetAttached)
        {
            // Shown before: the meter at 0.9, the light fully lit.
            window.processor.meterLevelLeft = 1.0f;
            window.processor.midiActivity = true;
            window.tickAll();
            // A first tick back that took a single step off this 0.9 would show 0.8, frame 32,
            // instead of the 4 expected below.
            ASSERT_FLOAT_EQ (window.editor.levelMeters->levelLeft, 0.9f);
            ASSERT_FLOAT_EQ (window.editor.midiLight->brightness, 1.0f);
        }

        window.takeOutOfSight();
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! isOnScreen (window.editor); }));
        for (int tick = 0; tick < 12; ++tick)
            window.tickAll();

        // What the engine shows when the window comes back.
        window.processor.stepPosition = 4 * 5;
        window.processor.meterLevelLeft = 0.2f;
        window.processor.meterLevelRight = 0.5f;
        window.processor.midiActivity = false;
        auto& bar = *window.editor.patternLengthBar;
        auto& meters = *window.editor.levelMeters;
        auto& light = *window.editor.midiLight;
        // Optional, so a counter can be ended by itself before its display is painted by
        // framesShown() or paintedBrightness().
        std::optional<RepaintCount> repaints[3];
        repaints[0].emplace (bar);
        repaints[1].emplace (meters);
        repaints[2].emplace (light);

        window.putOnScreen();

        // Each display's first tick back, on the next vertical blank, shows the
        // engine as it is now: the stale meter and light have fallen as over the missed ticks.
        const auto ticking = [] (juce::Timer& t) { return t.getTimerInterval() == 40; };
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ticking (meters); }));
        const auto meterRepaints = repaints[1]->requests();
        repaints[1].reset();
        EXPECT_EQ (meterRepaints, 1);
        const auto frames = framesShown (meters);
        EXPECT_EQ (frames.left, 4);   // 0.2 - 0.1
        EXPECT_EQ (frames.right, 16); // 0.5 - 0.1

        ASSERT_TRUE (runMessageLoopUntil ([&] { return ticking (light); }));
        // At least one, not exactly one: the light may have ticked more than once while the loop
        // above waited for the meters.
        EXPECT_GE (repaints[2]->requests(), 1);
        repaints[2].reset();
        EXPECT_EQ (paintedBrightness (light), 0.0f);

        ASSERT_TRUE (runMessageLoopUntil ([&] { return ticking (bar); }));
        EXPECT_GE (repaints[0]->requests(), 1);
        EXPECT_EQ (bar.currentStep, 5);

        EXPECT_TRUE (runMessageLoopUntil ([&] { return window.editor.tooltipWindow.get() != nullptr; }));
    }
}
