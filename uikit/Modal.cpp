#include "Modal.h"

#include "StackBlur.h"

#include <iterator>

namespace ktw
{
Modal::Modal()
{
    addAndMakeVisible (body);
    addChildComponent (okButton);
    addChildComponent (cancelButton);
    okButton.onClick = [this] { finish (results::ok); };
    cancelButton.onClick = [this] { finish (results::cancel); };
}

Modal::~Modal() = default;

void Modal::notify (results result)
{
    // Called through a copy, so a callback may replace onResult without destroying itself.
    if (onResult)
    {
        auto callback = onResult;
        callback (result, this);
    }
}

void Modal::finish (results result)
{
    // The callback may close the window that owns the overlay.
    const juce::Component::SafePointer<Modal> self (this);
    notify (result);

    if (self != nullptr)
        close();
}

void Modal::takeHalfSnapshot (const juce::Image& picture)
{
    // The blur works on half the pixels; the result is stretched back over the window. A
    // picture without pixels gives an empty copy, which the fade leaves unblurred.
    const auto format = picture.isValid() ? picture.getFormat() : juce::Image::ARGB;
    halfSnapshot = juce::Image (format, picture.getWidth() / 2, picture.getHeight() / 2, true,
                                juce::NativeImageType());
    if (! halfSnapshot.getBounds().isEmpty() && ! picture.getBounds().isEmpty())
    {
        juce::Graphics g (halfSnapshot);
        g.drawImage (picture, halfSnapshot.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
}

void Modal::show (ModalOptions options)
{
    if (options.snapshot != nullptr)
        takeHalfSnapshot (*options.snapshot);

    notify (results::superseded);

    if (body.content != nullptr)
        body.removeChildComponent (body.content);
    body.content = nullptr;
    if (options.content != nullptr)
    {
        body.content = options.content;
        body.addAndMakeVisible (options.content);
    }

    const int shown = options.flags;
    okButton.setEnabled ((shown & ModalFlags::okDisabled) == 0);
    body.flags = shown;
    body.title = options.title;
    body.text = options.text;

    if (options.width != 0)
        bodyWidth = options.width;
    if (options.height != 0)
        bodyHeight = options.height;

    // The text counts even when it is not drawn. The panel only grows here, never past the
    // overlay.
    const bool anyButton = (shown & (ModalFlags::showOk | ModalFlags::showCancel)) != 0;
    const int needed = measureTextHeight (options.text, bodyWidth) + ((shown & ModalFlags::showTitle) != 0 ? 50 : 20)
                       + (anyButton ? 25 : 0);
    okButton.setVisible ((shown & ModalFlags::showOk) != 0);
    cancelButton.setVisible ((shown & ModalFlags::showCancel) != 0);
    bodyHeight = juce::jmax (bodyHeight, juce::jmin (needed, getHeight()));

    if (! isVisible() && ! options.noFade)
    {
        modalOpacity = 0.0f;
        blurStep = 0;
        startTimer (fadeIntervalMs);
    }

    setVisible (true);
    resized();
}

void Modal::close()
{
    if (body.content != nullptr)
        body.removeChildComponent (body.content);
    body.content = nullptr;
    onResult = nullptr;
    setVisible (false);
}

void Modal::setOkEnabled (bool enabled)
{
    okButton.setEnabled (enabled);
}

void Modal::mouseUp (const juce::MouseEvent& e)
{
    if ((body.flags & ModalFlags::closeOnClickOutside) != 0 && e.mods.isLeftButtonDown())
        finish (results::clickedOutside);
}

void Modal::paint (juce::Graphics& g)
{
    if (modalOpacity < 1.0f)
        g.setOpacity (modalOpacity);
    if (blurredSnapshot.isValid() && ! blurredSnapshot.getBounds().isEmpty())
        g.drawImage (blurredSnapshot, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    // A new colour brings its own opacity: the veil is at full strength from the first frame.
    g.setColour (juce::Colour (veilColour));
    g.fillAll();

    g.setOpacity (shadowOpacity);
    if (shadowImage.isValid() && ! shadowImage.getBounds().isEmpty())
    {
        const auto x = (float) (getWidth() - shadowImage.getWidth()) * 0.5f;
        const auto y = (float) (getHeight() - shadowImage.getHeight()) * 0.5f + shadowDrop;
        g.drawImageTransformed (shadowImage, juce::AffineTransform::translation (x, y));
    }
}

void Modal::resized()
{
    const int w = getWidth(), h = getHeight();
    const int bodyX = w / 2 - bodyWidth / 2;
    const int bodyY = h / 2 - bodyHeight / 2;
    body.setBounds (bodyX, bodyY, bodyWidth, bodyHeight);
    body.resized();

    // OK 10 px in from the panel's right edge, Cancel 10 px left of it, both 10 px above
    // the bottom edge.
    const int buttonY = bodyY + bodyHeight - 10 - juce::jmax (okButton.getHeight(), cancelButton.getHeight());
    int right = bodyX + bodyWidth;
    for (auto* button : { (ButtonWithLabel*) &okButton, (ButtonWithLabel*) &cancelButton })
    {
        if (! button->isVisible())
            continue;
        button->setBounds (right - 10 - button->getWidth(), buttonY, button->getWidth(), button->getHeight());
        right -= 10 + button->getWidth();
    }

    // The panel's soft shadow, blurred once per layout.
    const int shadowWidth = bodyWidth + 2 * shadowMargin, shadowHeight = bodyHeight + 2 * shadowMargin;
    if (shadowWidth > 0 && shadowHeight > 0)
    {
        shadowImage = juce::Image (juce::Image::ARGB, shadowWidth, shadowHeight, true, juce::NativeImageType());
        {
            juce::Graphics g (shadowImage);
            g.setColour (juce::Colour (0xff000000));
            g.fillRoundedRectangle ((float) shadowMargin, (float) shadowMargin, (float) bodyWidth, (float) bodyHeight, 3.0f);
        }
        UIKit::stackBlur (shadowImage, shadowRadius);
    }
}

void Modal::timerCallback()
{
    if (halfSnapshot.isNull())
    {
        // Shown without a picture: take one of the whole window now, overlay included, and
        // start fading on the next tick.
        auto* top = getTopLevelComponent();
        takeHalfSnapshot (top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f));
        return;
    }

    if (modalOpacity < 1.0f)
    {
        modalOpacity += 0.1f;
        if (blurStep < std::size (modalBlurRadii))
        {
            // A fresh copy each time: the blur deepens without piling up.
            if (halfSnapshot.getWidth() > 0 && halfSnapshot.getHeight() > 0)
            {
                blurredSnapshot = halfSnapshot.createCopy();
                UIKit::stackBlur (blurredSnapshot, modalBlurRadii[blurStep]);
            }
            ++blurStep;
        }
    }
    else
    {
        stopTimer();
    }
    repaint();
}
} // namespace ktw
