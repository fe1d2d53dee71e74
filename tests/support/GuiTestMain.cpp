// Test entry point for programs that need the framework's GUI support.
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    qgtest::useFreshHome();

    // Count as a standalone app, so windows opened under Xvfb do not end the process.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;

    return RUN_ALL_TESTS();
}
