/*
 * Starts and stops the framework's GUI support while holding one function-local static mutex,
 * which C++ constructs exactly once even when the first calls race.
 */
#include "ClapJuceInitialiser.h"

std::recursive_mutex& ClapJuceInitialiser::frameworkLock()
{
    static std::recursive_mutex lock;
    return lock;
}

ClapJuceInitialiser::ClapJuceInitialiser()
{
    const std::lock_guard<std::recursive_mutex> starting (frameworkLock());
    initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

ClapJuceInitialiser::~ClapJuceInitialiser()
{
    const std::lock_guard<std::recursive_mutex> stopping (frameworkLock());
    initialiser = nullptr;
}
