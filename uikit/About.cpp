/*
 * Scrolls white, wrapped text up through a panel and brings it in again from below. About passes
 * its text and bounds to AboutWindow, whose timer moves the AboutScroller child that paints the
 * text. The window measures with the same layoutText that the scroller paints with, so the child's
 * height fits the drawn text. Text has to be set before the layout, since setText neither resizes
 * nor repaints the scroller.
 */
#include "About.h"

#include "EmbeddedFonts.h"

namespace ktw
{
AboutScroller::AboutScroller()
{
    setInterceptsMouseClicks (false, false);
    // Drawn once per size; moving it only composites the cached picture.
    setBufferedToImage (true);
}

juce::TextLayout AboutScroller::layoutText (const juce::String& text, float maxWidth)
{
    juce::AttributedString s;
    s.append (text, regularFont(), juce::Colour (0xffffffff));
    juce::TextLayout layout;
    layout.createLayout (s, maxWidth, 1.0e7f);
    return layout;
}

void AboutScroller::paint (juce::Graphics& g)
{
    layoutText (text, (float) getWidth()).draw (g, getLocalBounds().toFloat());
}

AboutWindow::AboutWindow()
{
    addAndMakeVisible (scroller);
}

AboutWindow::~AboutWindow()
{
    stopTimer();
}

void AboutWindow::setText (const juce::String& text)
{
    scroller.text = text;
}

void AboutWindow::resetScrollPosition()
{
    scrollPosition = (float) getHeight();
}

void AboutWindow::mouseDown (const juce::MouseEvent& e)
{
    mousePressed = true;
    rightButtonPressed = e.mods.isRightButtonDown();
}

void AboutWindow::mouseUp (const juce::MouseEvent&)
{
    mousePressed = false;
}

void AboutWindow::visibilityChanged()
{
    // A component starts hidden and reports only real changes of visibility, so flipping the timer
    // keeps it in step without reading the new state.
    if (isTimerRunning())
        stopTimer();
    else
        startTimer (tickMs);
}

void AboutWindow::resized()
{
    const int width = getWidth() - rightMargin;
    const auto textHeight = AboutScroller::layoutText (scroller.text, (float) width).getHeight();
    scrollPosition = (float) getHeight();
    scroller.setBounds (0, getHeight(), width, (int) (textHeight + (float) trailingSpace));
}

void AboutWindow::timerCallback()
{
    // The speed changes by at most one step a tick. Held right from rest, it goes from 0.5 to
    // about 1.7, the first step past topSpeed, in 24 ticks or some 0.8 s.
    if (mousePressed)
    {
        if (rightButtonPressed)
        {
            if (scrollSpeed < topSpeed)
                scrollSpeed += speedStep;
        }
        else if (scrollSpeed > 0.0f)
        {
            scrollSpeed -= speedStep;
        }
    }
    else if (scrollSpeed < restingSpeed)
    {
        scrollSpeed += speedStep;
    }
    else if (scrollSpeed > restingSpeed)
    {
        scrollSpeed -= speedStep;
    }

    scrollPosition -= scrollSpeed;
    if (scrollPosition < -(float) scroller.getHeight())
        scrollPosition = (float) getHeight();

    scroller.setBounds (0, (int) scrollPosition, scroller.getWidth(), scroller.getHeight());
    repaint();
}

About::About()
{
    addAndMakeVisible (window);
}

void About::setText (const juce::String& text)
{
    window.setText (text);
    window.resetScrollPosition();
}

void About::resized()
{
    window.setBounds (getLocalBounds());
}
} // namespace ktw
