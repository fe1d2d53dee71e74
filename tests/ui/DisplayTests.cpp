// The MIDI light and the level meters, driven tick by tick.
#include "EditorTestSupport.h"
#include "LevelMeters.h"
#include "MIDILight.h"
#include "QuoravelGateAudioProcessor.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qgtest;

namespace
{
// The opacity the lit lamp is painted with (the second of the two lamp draws).
float paintedBrightness (MIDILight& light)
{
    // Paints the light and returns the second image's opacity. With any other number of images it
    // returns -1, which matches no expected brightness and avoids indexing past the end. The count
    // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    auto images = RecordingGraphics::paintInto (light).images();
    EXPECT_EQ (images.size(), 2u);
    return images.size() == 2 ? images[1].opacity : -1.0f;
}

// The frames the meters show, read back from what they draw.
struct MeterFrames
{
    // -1 stays when no frame of the filmstrip matches what was drawn.
    int left = -1, right = -1;
};

// Finds the frame numbers by asking the shared cache for every frame at the drawn size and
// comparing. Image equality in JUCE means the same pixel data object, not equal pixels, so a match
// requires the same key and size that the meters used.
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
            // The frames are stacked downwards, 34 px each: frame 2 starts at y 68.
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

    // A tick without MIDI must leave the lamp dark, which shows that the flash below comes from
    // the flag.
    light.timerCallback();
    EXPECT_EQ (paintedBrightness (light), 0.0f);

    // Set once only. The first tick takes the flag and lights the lamp fully, then each tick
    // removes 0.2 until the sixth shows 0, where it stays.
    processor.midiActivity = true;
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

    for (int tick = 0; tick < 4; ++tick)
    {
        // Raised again before each tick, so every tick restarts the flash and no fade becomes
        // visible.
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
        // The image itself is 33 px square as well, so it is drawn one to one and not stretched
        // while painting.
        EXPECT_EQ (call.image.getBounds(), juce::Rectangle<int> (0, 0, 33, 33));
    }
    // The lower lamp stays opaque even with no activity; only the upper one carries the
    // brightness.
    EXPECT_EQ (images[0].opacity, 1.0f);
}

TEST (LevelMeters, APeakFallsATenthPerTick)
{
    QuoravelGateAudioProcessor processor;
    LevelMeters meters (processor);
    meters.stopTimer(); // the test ticks it
    meters.setSize (322, 46);

    processor.meterLevelLeft = 1.0f;
    // A tenth comes off before the level is shown, so a peak of 1.0 first appears as 0.9, frame
    // 36, and not as 40. Each later tick drops four frames, down to 0.
    const int expected[] = { 36, 32, 28, 24, 20, 16, 12, 8, 4, 0, 0 };
    for (size_t tick = 0; tick < std::size (expected); ++tick)
    {
        meters.timerCallback();
        // Cleared after the first tick so that the rest of the run shows only the fall of that
        // single peak.
        processor.meterLevelLeft = 0.0f;
        EXPECT_EQ (framesShown (meters).left, expected[tick]) << tick;
        EXPECT_EQ (framesShown (meters).right, 0) << tick;
    }
    // Exactly zero: the fall must not run on into negative levels.
    EXPECT_EQ (meters.levelLeft, 0.0f);
}

TEST (LevelMeters, FramesForSteadyLevels)
{
    struct Case { float left; float right; int leftFrame; int rightFrame; };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // The tenth comes off here too: 0.5 shows as 0.4, frame 16, and 0.1 as frame 0. 1.3 and
    // infinity stop at the last frame, 40, negative and NaN levels show 0, and 0.98 shares frame
    // 36 with 0.9.
    for (auto c : { Case { 0.5f, 1.3f, 16, 40 }, Case { 0.05f, 0.1f, 0, 0 }, Case { -1.0f, nan, 0, 0 },
                    Case { inf, 0.98f, 40, 36 } })
    {
        SCOPED_TRACE (testing::Message() << c.left << " " << c.right);
        // Made anew for each case so that no held level carries over from the one before.
        QuoravelGateAudioProcessor processor;
        LevelMeters meters (processor);
        meters.stopTimer();
        meters.setSize (322, 46);
        processor.meterLevelLeft = c.left;
        processor.meterLevelRight = c.right;

        // With the level unchanged the meter must settle on one frame instead of falling further
        // on each tick.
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
    // The halves are whole pixels: 23 gives 11 and 11, the right meter starts at 11, and the
    // bottom row is covered by neither.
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
