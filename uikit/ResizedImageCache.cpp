/*
 * Looks images up by a hash of name and size, and resizes only on a miss.
 */
#include "ResizedImageCache.h"

#include "ResizeImageHighQuality.h"

namespace ktw::UIKit
{
juce::Image& ResizedImageCache::getResized (const juce::Image& source, const juce::String& name, int width, int height)
{
    const int key = (name + ":" + juce::String (width) + ":" + juce::String (height)).hashCode();

    auto found = images.find (key);
    if (found != images.end())
        return found->second;

    // std::map never moves its nodes, so references returned earlier survive this insertion.
    return images.emplace (key, resizeImageHighQuality (source, width, height)).first->second;
}
} // namespace ktw::UIKit
