/*
 * Checks that the knobs draw their artwork through the resized-image cache and that each part
 * shows the right picture. Both tests paint a knob into a recording context and inspect the image
 * draws. The first compares them with the cache's entries by identity and watches the entry count
 * over repeated paints, and the second compares pixels with the embedded artwork resized to the
 * same size.
 */
#include "BigKnob.h"
#include "KnobTestSupport.h"
#include "MetalKnob.h"
#include "SmallKnob.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ktw::UIKit::KnobSlider;

namespace
{
// Whether the image drawn is one the cache holds, so nothing was drawn from the artwork's
// own resolution.
bool fromTheCache (const ktw::UIKit::ResizedImageCache& cache, const qgtest::DrawCall& c)
{
    // An image object is a handle to shared pixel data, so comparing the pointers tests identity:
    // an equal picture resized separately does not count. Invalid entries are skipped because
    // their null pointer would match an invalid drawn image.
    for (auto& [key, image] : cache.images)
        if (image.isValid() && image.getPixelData() == c.image.getPixelData())
            return true;
    return false;
}
} // namespace

TEST (KnobArtwork, EveryPartComesFromTheCacheAndASecondPaintResizesNothing)
{
    // Widths no other test paints at; the first paint adds the background, each turning
    // part and the two lamps the marks show (unlit and the positive glow).
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<KnobSlider>()> make;
        int width;
        // How many images the first paint adds. For the small and big knobs that is background,
        // pointer and two lamps, 4 in all; the metal knob has a separate body as well, which makes
        // 5.
        size_t entries;
    };
    const Case cases[] = {
        { "small", [] { return std::make_unique<ktw::UIKit::SmallKnob> (false); }, 203, 4 },
        { "big", [] { return std::make_unique<ktw::UIKit::BigKnob> (true); }, 211, 4 },
        { "metal", [] { return std::make_unique<ktw::UIKit::MetalKnob>(); }, 197, 5 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto knob = c.make();
        knob->setRange (-1.0, 1.0);
        knob->setValue (0.3);
        knob->startAngleDegrees = 225;
        knob->endAngleDegrees = 495;
        knob->markCount = 5;
        knob->markMode = KnobSlider::MarkMode::bipolarGlow;
        // The mark directions are derived from the angles and the count, so this has to follow the
        // assignments to those fields.
        knob->updateMarkDirections();
        knob->setBounds (0, 0, c.width, c.width);
        auto& cache = *knob->imageCache;

        // Taken as a baseline because only the growth matters; the cache may already hold images
        // from other paints.
        const auto before = cache.images.size();
        auto first = qgtest::RecordingGraphics::paintInto (*knob);
        EXPECT_EQ (cache.images.size(), before + c.entries);

        // Again, and turned (the glow keeps its colour): the same entries serve.
        for (double value : { 0.3, 0.8 })
        {
            // Both values are positive, so the glow keeps using the positive lamp. A negative
            // value would call for the negative lamp, which the first paint did not need.
            knob->setValue (value, juce::sendNotificationSync);
            auto again = qgtest::RecordingGraphics::paintInto (*knob);
            EXPECT_EQ (cache.images.size(), before + c.entries) << value;
            // The number of draws does not depend on the value: a glow mode draws two lamps for
            // each mark, here 10 for 5 marks, even where the glow has zero opacity.
            EXPECT_EQ (again.images().size(), first.images().size());
            for (auto& call : again.images())
                EXPECT_TRUE (fromTheCache (cache, call)) << call.image.getWidth() << " wide, at " << call.bounds.toString();
        }
    }
}

TEST (KnobArtwork, EachPartShowsItsOwnArtwork)
{
    // Every image but the lamps, in the order drawn (the big knob's pointer is its Marker
    // child): its pixels are those of its embedded artwork resized to the size drawn.
    struct Png { const char* data; int size; };
    const Png smallDark { BinaryData::smallKnobDarkImage, BinaryData::smallKnobDarkImageSize },
        smallLight { BinaryData::smallKnobLightImage, BinaryData::smallKnobLightImageSize },
        smallIndicator { BinaryData::smallKnobIndicatorImage, BinaryData::smallKnobIndicatorImageSize },
        bigDark { BinaryData::bigKnobDarkImage, BinaryData::bigKnobDarkImageSize },
        bigLight { BinaryData::bigKnobLightImage, BinaryData::bigKnobLightImageSize },
        bigMarker { BinaryData::bigKnobMarkerImage, BinaryData::bigKnobMarkerImageSize },
        metalBackground { BinaryData::metalKnobBackgroundImage, BinaryData::metalKnobBackgroundImageSize },
        metalBody { BinaryData::metalKnobBodyImage, BinaryData::metalKnobBodyImageSize },
        metalPointer { BinaryData::metalKnobPointerImage, BinaryData::metalKnobPointerImageSize };
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<KnobSlider>()> make;
        int width;
        std::vector<Png> parts;
    };
    // The constructor flag picks the background, false for dark and true for light, while the
    // pointer is the same for both. Parts are listed back to front, as they are drawn.
    const Case cases[] = {
        { "small dark", [] { return std::make_unique<ktw::UIKit::SmallKnob> (false); }, 175, { smallDark, smallIndicator } },
        { "small light", [] { return std::make_unique<ktw::UIKit::SmallKnob> (true); }, 175, { smallLight, smallIndicator } },
        { "big dark", [] { return std::make_unique<ktw::UIKit::BigKnob> (false); }, 256, { bigDark, bigMarker } },
        { "big light", [] { return std::make_unique<ktw::UIKit::BigKnob> (true); }, 256, { bigLight, bigMarker } },
        { "metal", [] { return std::make_unique<ktw::UIKit::MetalKnob>(); }, 185, { metalBackground, metalBody, metalPointer } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto knob = c.make();
        knob->setBounds (0, 0, c.width, c.width);
        const auto parts = qgtest::nonLampsOf (*knob, qgtest::RecordingGraphics::paintInto (*knob));
        // Asserted so that the loop below cannot index past the expected parts.
        ASSERT_EQ (parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i)
        {
            // The expected picture is made at whatever size was drawn, so this checks which
            // artwork is used and how it is resized, not how large the knob chose to draw it.
            const auto& drawn = parts[i].image;
            EXPECT_TRUE (qgtest::samePixels (drawn, qgtest::artworkAt (c.parts[i].data, c.parts[i].size,
                                                                       drawn.getWidth(), drawn.getHeight())))
                << "part " << i;
        }
    }
}
