#pragma once

#include "ButtonWithLabel.h"
#include "ModalBody.h"
#include "ModalOptions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ktw
{
// The in-window modal overlay: covers the whole window, fades in a darkened and gradually
// blurred picture of it, and shows a centred panel with a soft shadow, optional title, text,
// side picture, one hosted component and the OK and Cancel buttons. It is an ordinary child
// that takes the window's mouse events by lying above everything; the owner adds it hidden
// as its last child and keeps it as large as the window.
class Modal : public juce::Component, public juce::Timer
{
public:
    enum class results
    {
        ok = 1,
        cancel = 2,
        clickedOutside = 3,  // a left-button release on the darkened area
        superseded = 4       // show() again while a callback was set
    };

    Modal();
    ~Modal() override;

    void show (ModalOptions options);
    // Gives back the hosted component (neither deleted nor hidden), forgets the callback and
    // hides the overlay. A fade still running plays out unseen.
    void close();
    void setOkEnabled (bool enabled);

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Told the outcome with this overlay, while it is still shown and still hosts its content.
    std::function<void (results, Modal*)> onResult;
    ModalBody body;

    // The fade's blur radius on each of its first ticks; later ticks only fade.
    static constexpr int modalBlurRadii[] = { 1, 2, 4, 7, 11, 19, 25, 32, 40 };
    static constexpr int fadeIntervalMs = 40;
    static constexpr int shadowRadius = 9;
    static constexpr int shadowMargin = 30;      // around the panel in the shadow image
    static constexpr float shadowOpacity = 0.6f;
    static constexpr float shadowDrop = 5.0f;    // the shadow sits this much lower than the panel
    static constexpr juce::uint32 veilColour = 0x4c000000;

private:
    void finish (results);
    void notify (results);
    void takeHalfSnapshot (const juce::Image& picture);

    OKButton okButton;
    CancelButton cancelButton;
    int bodyWidth = 300, bodyHeight = 100;
    juce::Image shadowImage, halfSnapshot, blurredSnapshot;
    float modalOpacity = 1.0f;
    unsigned int blurStep = 0;
};
} // namespace ktw
