#pragma once

// For the tests of what runs only while the window is on screen.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qgtest
{
// Puts the component on the desktop as a window of its own, shown, while this lives.
class ShownOnDesktop
{
public:
    explicit ShownOnDesktop (juce::Component& c) : component (c)
    {
        component.addToDesktop (0);
        component.setVisible (true);
    }

    ~ShownOnDesktop() { component.removeFromDesktop(); }

private:
    juce::Component& component;

    JUCE_DECLARE_NON_COPYABLE (ShownOnDesktop)
};

// Counts the component's repaint requests while this lives (the component draws nothing
// meanwhile: its painting goes through here).
class RepaintCount
{
public:
    explicit RepaintCount (juce::Component& c) : component (c)
    {
        component.setCachedComponentImage (new Counter (count));
        count = 0; // the one that comes with putting the counter in
    }

    ~RepaintCount() { component.setCachedComponentImage (nullptr); }

    int requests() const noexcept { return count; }

private:
    struct Counter : juce::CachedComponentImage
    {
        explicit Counter (int& n) : requests (n) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return ++requests > 0; }
        bool invalidate (const juce::Rectangle<int>&) override { return ++requests > 0; }
        void releaseResources() override {}
        int& requests;
    };

    juce::Component& component;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE (RepaintCount)
};

// Runs the message loop until the condition holds or two seconds have passed; says which.
inline bool runMessageLoopUntil (const std::function<bool()>& condition)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;

    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    return condition();
}
} // namespace qgtest
