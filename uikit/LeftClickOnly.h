#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <type_traits>
#include <utility>

namespace ktw
{
namespace detail
{
// Press, drag and release reach the control only while the left button is down, so the
// right and middle buttons never turn, drag, toggle or click it. Everything else (move,
// enter, exit, double-click, wheel, hit test) is the control's own.
template <typename Control>
class LeftClickOnlyBase : public Control
{
public:
    template <typename... Args>
    explicit LeftClickOnlyBase (Args&&... args) : Control (std::forward<Args> (args)...)
    {
        // A framework button takes the keyboard focus when clicked; in a plug-in window that
        // steals the host's keys (its space bar would then press the button) and the focus
        // alone shows a click as a press. Kit buttons act on the mouse only.
        if constexpr (std::is_base_of_v<juce::Button, Control>)
            this->setWantsKeyboardFocus (false);
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            Control::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            Control::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        // At a release the framework's modifiers still name the button being released.
        if (e.mods.isLeftButtonDown())
            Control::mouseUp (e);
    }
};
} // namespace detail

template <typename Control>
class LeftClickOnly : public detail::LeftClickOnlyBase<Control>
{
public:
    using detail::LeftClickOnlyBase<Control>::LeftClickOnlyBase;
};

namespace UIKit
{
// The kit's own copy of the filter; the plug-in uses both, each instance keeping its own.
template <typename Control>
class LeftClickOnly : public ktw::detail::LeftClickOnlyBase<Control>
{
public:
    using ktw::detail::LeftClickOnlyBase<Control>::LeftClickOnlyBase;
};
} // namespace UIKit
} // namespace ktw
