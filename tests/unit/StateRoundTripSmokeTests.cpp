/*
 * Saves one processor's state and restores it into a second one, checking a mode, a pattern step
 * and an attack time that all differ from their defaults.
 */
#include "QuoravelGateAudioProcessor.h"

#include <gtest/gtest.h>

TEST (StateSmoke, RoundTripIntoSecondInstance)
{
    QuoravelGateAudioProcessor a, b;
    *a.modeParam = 2;
    *a.patternStepParams[3] = 3;
    a.attackParam->setValueNotifyingHost (a.attackParam->convertTo0to1 (50.0f));

    juce::MemoryBlock block;
    a.getStateInformation (block);
    b.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (b.modeParam->getIndex(), 2);
    EXPECT_EQ (b.patternStepParams[3]->getIndex(), 3);
    EXPECT_FLOAT_EQ (b.attackParam->get(), 50.0f);
}
