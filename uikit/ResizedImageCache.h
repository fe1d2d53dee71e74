#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace ktw::UIKit
{
// Artwork resized to the size it is drawn at, kept so that painting never resizes. One cache
// per process, shared through juce::SharedResourcePointer<ResizedImageCache>; it lives while
// someone holds it and takes its images with it when the last holder goes. Message thread only.
class ResizedImageCache
{
public:
    // The image stored for (name, width, height), resized from source on the first request.
    // The name stands for the source: a later request under the same name and size gets the
    // stored image whatever source it passes. Entries are keyed by the 32-bit hash of
    // "name:width:height" alone, so two keys with one hash share the entry stored first.
    // A failed resize (unsupported format) is stored as a null image and not retried. The
    // reference stays valid while the cache lives: entries are never removed or replaced.
    juce::Image& getResized (const juce::Image& source, const juce::String& name, int width, int height);

    std::map<int, juce::Image> images;
};
} // namespace ktw::UIKit
