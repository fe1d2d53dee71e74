#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ktw
{
// The about text, drawn once into the component's cached image and moved as a whole.
// It takes no clicks, so every press over it reaches the window behind.
class AboutScroller : public juce::Component
{
public:
    AboutScroller();
    void paint (juce::Graphics&) override;

    // The text in the Regular face at 14 px, white, left-justified and wrapped by word.
    static juce::TextLayout layoutText (const juce::String& text, float maxWidth);

    juce::String text;
};

// Clips the text and moves it upward on a 33 ms timer, credits-style, starting again from
// the bottom once it has gone. Holding the left (or any non-right) button brakes it to a
// stop, holding the right button speeds it up, releasing lets it return to its resting speed.
// The timer runs while the window is marked visible: from construction to destruction.
class AboutWindow : public juce::Component, public juce::Timer
{
public:
    AboutWindow();
    ~AboutWindow() override;

    void setText (const juce::String& text);
    // The text enters again from the bottom on the next tick.
    void resetScrollPosition();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void resized() override;
    void timerCallback() override;

    static constexpr int tickMs = 33;
    static constexpr float restingSpeed = 0.5f;  // px per tick, about 15 px a second
    static constexpr float topSpeed = 1.666f;    // the right button speeds up until this is passed
    static constexpr float speedStep = 0.05f;    // per tick
    static constexpr int rightMargin = 20;       // the text keeps clear of the right edge
    static constexpr int trailingSpace = 20;     // below the text before it starts again

    AboutScroller scroller;
    float scrollPosition = 0.0f;  // the scroller's y, before truncation
    float scrollSpeed = restingSpeed;
    bool mousePressed = false;
    bool rightButtonPressed = false;  // the button of the latest press
};

// The about panel the modal overlay hosts: a scrolling text over whatever lies behind it.
class About : public juce::Component
{
public:
    About();
    // Takes the text and puts it below the visible area; it gets its size at the next layout.
    void setText (const juce::String& text);
    void resized() override;

    AboutWindow window;
};
} // namespace ktw
