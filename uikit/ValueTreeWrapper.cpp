#include "ValueTreeWrapper.h"

namespace ktw
{
ValueTreeWrapper::ValueTreeWrapper (juce::ValueTree treeToWatch) : tree (std::move (treeToWatch))
{
    tree.addListener (this);
}

ValueTreeWrapper::~ValueTreeWrapper()
{
    tree.removeListener (this);
}

void ValueTreeWrapper::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier&)
{
    // The same shared node, not merely an equal one; a child's changes are reported here too.
    if (changedTree == tree)
        sendChangeMessage();
}
} // namespace ktw
