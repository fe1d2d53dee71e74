/*
 * Checks a cache that resizes an image on the first request and hands back a reference to the
 * stored result afterwards. Entries are found by a hash of name, width and height, so the source
 * image passed in plays no part once an entry exists. The tests follow from that: repeated, new
 * and colliding keys, a stored failure, and the lifetime of an instance shared through
 * juce::SharedResourcePointer.
 */
#include "ResizedImageCache.h"

#include <gtest/gtest.h>

using ktw::UIKit::ResizedImageCache;

namespace
{
juce::Image filled (juce::Colour c, int w = 8, int h = 8)
{
    juce::Image im (juce::Image::ARGB, w, h, false);
    im.clear (im.getBounds(), c);
    return im;
}
} // namespace

TEST (ResizedImageCache, SameKeyReturnsTheStoredImage)
{
    ResizedImageCache cache;
    // The source is a temporary, but the reference is to the cache's own entry and outlives it.
    auto& first = cache.getResized (filled (juce::Colours::red), "art", 4, 4);
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getWidth(), 4);
    EXPECT_EQ (first.getPixelAt (1, 1), juce::Colours::red);

    // Same name and size, another source: the stored entry comes back, nothing is resized.
    auto& second = cache.getResized (filled (juce::Colours::blue), "art", 4, 4);
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (second.getPixelAt (1, 1), juce::Colours::red);
    EXPECT_EQ (cache.images.size(), 1u);
}

TEST (ResizedImageCache, KeyIsTheHashOfNameAndSize)
{
    ResizedImageCache cache;
    cache.getResized (filled (juce::Colours::red), "bgImage", 919, 493);
    ASSERT_EQ (cache.images.size(), 1u);
    // The map holds only the hash of "name:width:height", not the text, so a change to this format
    // changes every key.
    EXPECT_EQ (cache.images.begin()->first, juce::String ("bgImage:919:493").hashCode());
}

TEST (ResizedImageCache, NewSizeAddsAnEntryAndTheOldOneComesBack)
{
    ResizedImageCache cache;
    auto* small = &cache.getResized (filled (juce::Colours::red), "art", 4, 4);
    auto* large = &cache.getResized (filled (juce::Colours::red), "art", 6, 5);
    EXPECT_NE (small, large);
    EXPECT_EQ (large->getBounds(), juce::Rectangle<int> (0, 0, 6, 5));
    EXPECT_EQ (cache.images.size(), 2u);
    // Comparing addresses also shows that adding the larger entry did not move the smaller one, so
    // references already handed out stay good.
    EXPECT_EQ (&cache.getResized (filled (juce::Colours::green), "art", 4, 4), small);
}

TEST (ResizedImageCache, CollidingHashReturnsTheEarlierImage)
{
    // Two key texts with one 32-bit hash.
    ASSERT_EQ (juce::String ("knob87125:80:80").hashCode(), juce::String ("knob595000:175:175").hashCode());

    ResizedImageCache cache;
    auto& earlier = cache.getResized (filled (juce::Colours::red), "knob87125", 80, 80);
    // The hash alone decides, so this request for 175 x 175 finds the red 80 x 80 entry and the
    // blue source is never used.
    auto& later = cache.getResized (filled (juce::Colours::blue), "knob595000", 175, 175);
    EXPECT_EQ (&earlier, &later);
    EXPECT_EQ (later.getWidth(), 80);
    EXPECT_EQ (cache.images.size(), 1u);
}

TEST (ResizedImageCache, FailedResizeIsStoredAndNotRetried)
{
    ResizedImageCache cache;
    // The null result takes up an entry like any other, which is what stops a second attempt.
    auto& none = cache.getResized (juce::Image(), "missing", 10, 10);
    EXPECT_FALSE (none.isValid());
    EXPECT_EQ (cache.images.size(), 1u);

    // A valid source later under the same key still gets the stored null image.
    EXPECT_FALSE (cache.getResized (filled (juce::Colours::red), "missing", 10, 10).isValid());
    EXPECT_EQ (cache.images.size(), 1u);
}

TEST (ResizedImageCache, SharedWhileHeldAndDeletedWithTheLastHolder)
{
    {
        juce::SharedResourcePointer<ResizedImageCache> a;
        juce::SharedResourcePointer<ResizedImageCache> b;
        EXPECT_EQ (&a.getObject(), &b.getObject());
        a->getResized (filled (juce::Colours::red), "art", 4, 4);
        EXPECT_EQ (b->images.size(), 1u);
    }
    // The first cache went with its last holder at the end of the block, so this pointer creates a
    // new, empty one. That needs no other holder to be alive in the process, or fresh would join
    // the existing cache.
    juce::SharedResourcePointer<ResizedImageCache> fresh;
    EXPECT_TRUE (fresh->images.empty());
}
