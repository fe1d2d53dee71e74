#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace ktw
{
// Turns property changes of one value-tree node into change messages: a change of a
// property of the node itself posts one (asynchronously, and only while anyone listens);
// changes inside its children, and children coming and going, post nothing.
class ValueTreeWrapper : public juce::ValueTree::Listener, public juce::ChangeBroadcaster
{
public:
    // Shares the node (a value tree is a handle), so changes made through any handle count.
    explicit ValueTreeWrapper (juce::ValueTree treeToWatch);
    ~ValueTreeWrapper() override;

    juce::ValueTree& getTree() noexcept { return tree; }

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

private:
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTreeWrapper)
};
} // namespace ktw
