/*
 * Shows one parameter as a filled bar with its text and edits it by drag, wheel or double-click.
 * Edits go out through the attachment, and parameterValueChanged takes in the parameter's value
 * and only raises a flag; the 40 ms timer turns that flag into a repaint and also runs the
 * outline's fade. A drag is a small state machine: mouseDown opens the gesture, mouseDrag locks an
 * axis, dragTo moves the value, and mouseUp closes the gesture and clears the axis.
 */
#include "DragValueComponent.h"

#include "EmbeddedFonts.h"
#include "KTWLaF.h"

namespace ktw
{
namespace
{
const juce::Colour backgroundColour { KTWLaF::darkGrey };
// Derived from backgroundColour, so it must stay below it: globals in one file are initialised in
// the order they are written.
const juce::Colour barColour = backgroundColour.brighter (0.4f);
const juce::Colour outlineColour { KTWLaF::lightGrey };
const juce::Colour textColour { 0xffffffff };
constexpr float cornerSize = 2.0f;
} // namespace

DragValueComponent::DragValueComponent (juce::RangedAudioParameter& param)
    : ParameterComponent (param), parameter (&param)
{
    // Fills currentValue and proportion before the first paint. parameter is set in the
    // initialiser list because parameterValueChanged converts through it.
    attachment.sendInitialUpdate();
    startTimer (timerIntervalMs);
}

DragValueComponent::~DragValueComponent()
{
    stopTimer();
}

void DragValueComponent::parameterValueChanged (float newValue)
{
    currentValue = newValue;
    proportion = parameter->convertTo0to1 (newValue);
    repaintPending = true;
}

float DragValueComponent::valueAt (float position) const
{
    return parameter->convertFrom0to1 (position);
}

void DragValueComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (bounds, cornerSize);

    g.setColour (barColour);
    g.fillRoundedRectangle (bounds.withWidth (bounds.getWidth() * proportion), cornerSize);

    g.setColour (textColour);
    g.setFont (regularFont().withHeight (juce::jmax (1.0f, bounds.getHeight() * 0.5f)));
    // getText takes a 0 to 1 position, so the real value is converted back. The text follows the
    // value last reported, while the bar follows proportion, which dragTo and the wheel also move
    // directly.
    g.drawFittedText (parameter->getText (parameter->convertTo0to1 (currentValue), 0), getLocalBounds().reduced (2, 0),
                      juce::Justification::centred, 1);

    // Hovering shows a third of the outline, a change all of it.
    const auto highlight = juce::jlimit (0.0f, 1.0f, highlightLevel / changeHighlight);
    if (highlight > 0.0f)
    {
        g.setColour (outlineColour.withMultipliedAlpha (highlight));
        g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 1.0f);
    }
}

void DragValueComponent::mouseEnter (const juce::MouseEvent&)
{
    highlightLevel = hoverHighlight;
    fading = false;
}

void DragValueComponent::mouseExit (const juce::MouseEvent&)
{
    fading = true;
}

void DragValueComponent::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    attachment.beginGesture();
    lastMousePosition = e.position;
    fading = false;
    dragMode = undecided;
}

void DragValueComponent::mouseDrag (const juce::MouseEvent& e)
{
    // Only a left press opened a gesture; other buttons neither drag nor lock an axis.
    if (! e.mods.isLeftButtonDown())
        return;

    if (dragMode == undecided)
    {
        const auto offset = e.position - e.mouseDownPosition;

        // The distance is rounded first: 10.4 px counts as 10 and does not lock yet, 10.6 px does.
        // Equal x and y offsets lock vertically.
        if (juce::roundToInt (offset.getDistanceFromOrigin()) > lockDistance)
        {
            const auto sideways = juce::roundToInt (std::abs (offset.x)) > juce::roundToInt (std::abs (offset.y));
            dragMode = sideways ? horizontal : vertical;
            setMouseCursor (sideways ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor);
        }
    }

    dragTo (e);
    // Updated even while no axis is locked, so the pixels spent on choosing one are not added to
    // the value in a jump.
    lastMousePosition = e.position;
}

void DragValueComponent::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // Applies the travel since the last drag event, so it must come before the gesture ends and
    // the axis is cleared. A plain click has no axis and changes nothing.
    dragTo (e);
    attachment.endGesture();
    highlightLevel = changeHighlight;
    fading = true;
    dragMode = undecided;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void DragValueComponent::dragTo (const juce::MouseEvent& e)
{
    if (dragMode == undecided)
        return;

    // Moving up raises the value, as moving right does.
    const auto travel = dragMode == horizontal ? e.position.x - lastMousePosition.x : lastMousePosition.y - e.position.y;
    const auto sensitivity = dragSensitivity[e.mods.isShiftDown() ? 1 : 0];

    // 25 px of travel adds 25 / 250 = 0.1 of the range, or 25 / 1000 = 0.025 with Shift. Working
    // from step to step lets Shift be pressed or released mid-drag without a jump.
    proportion = juce::jlimit (0.0f, 1.0f, proportion + travel / sensitivity);
    attachment.setValueAsPartOfGesture (valueAt (proportion));
    highlightLevel = changeHighlight;
}

void DragValueComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // The parameter's default is a 0 to 1 position, while the attachment takes real values, hence
    // valueAt.
    attachment.setValueAsCompleteGesture (valueAt (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));
    highlightLevel = changeHighlight;
}

void DragValueComponent::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    proportion = juce::jlimit (0.0f, 1.0f, proportion + 0.1f * wheel.deltaY);
    attachment.setValueAsCompleteGesture (valueAt (proportion));
    highlightLevel = changeHighlight;
}

void DragValueComponent::timerCallback()
{
    // The flag is read and cleared in one step before the repaint, so a change arriving in between
    // is kept for the next tick.
    if (repaintPending.exchange (false))
        repaint();

    if (highlightLevel > 0.0f)
    {
        // At 0.1 per tick a change fades from 3 in about 30 ticks, or 1.2 s; a plain hover fades
        // from 1 in about 0.4 s.
        if (fading)
            highlightLevel -= fadeStep;

        repaint();
    }
    else
    {
        // Faded out: from here on every tick asks for a repaint.
        highlightLevel = 0.0f;
        repaintPending = true;
    }
}
} // namespace ktw
