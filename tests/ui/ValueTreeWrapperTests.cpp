#include "MessagePump.h"
#include "ValueTreeWrapper.h"

#include <gtest/gtest.h>

namespace
{
struct CountingListener : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
    int messages = 0;
};

// Everything the wrapper posted so far has arrived when this returns.
void deliverMessages()
{
    ASSERT_TRUE (qgtest::deliverPostedMessages());
}

struct ValueTreeWrapperTest : testing::Test
{
    ValueTreeWrapperTest() { tree.appendChild (child, nullptr); }

    juce::ValueTree tree { "root" };
    juce::ValueTree child { "child" };
};
} // namespace

TEST_F (ValueTreeWrapperTest, OnlyTheWrappedNodesOwnPropertiesSendMessages)
{
    ktw::ValueTreeWrapper wrapper (tree);
    CountingListener listener;
    wrapper.addChangeListener (&listener);

    child.setProperty ("level", 1, nullptr);
    tree.appendChild (juce::ValueTree ("another"), nullptr);
    child.removeAllChildren (nullptr);
    deliverMessages();
    EXPECT_EQ (listener.messages, 0);

    // Any handle to the same node counts.
    juce::ValueTree (tree).setProperty ("level", 2, nullptr);
    deliverMessages();
    EXPECT_EQ (listener.messages, 1);

    // An equal tree that is another node does not.
    auto copy = tree.createCopy();
    copy.setProperty ("level", 3, nullptr);
    deliverMessages();
    EXPECT_EQ (listener.messages, 1);

    wrapper.removeChangeListener (&listener);
}

TEST_F (ValueTreeWrapperTest, NothingIsPostedWhileNobodyListens)
{
    CountingListener listener;
    {
        ktw::ValueTreeWrapper wrapper (tree);
        tree.setProperty ("level", 1, nullptr);

        // Registered after the change, before the message loop runs: nothing was posted.
        wrapper.addChangeListener (&listener);
        deliverMessages();
        EXPECT_EQ (listener.messages, 0);
        wrapper.removeChangeListener (&listener);
    }

    // Once gone the wrapper no longer listens to the tree.
    EXPECT_EQ (tree.getReferenceCount(), 1);
    tree.setProperty ("level", 2, nullptr);
}
