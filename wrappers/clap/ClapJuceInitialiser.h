#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>

// The framework's GUI support, started and stopped under one process-wide lock. The
// framework counts its users in a plain integer and builds its singletons unguarded, while
// a CLAP host may create instances from any number of threads at once.
class ClapJuceInitialiser
{
public:
    ClapJuceInitialiser();
    ~ClapJuceInitialiser();

    // Held around everything that builds, sets up or tears down an instance. Recursive: the
    // instance's own initialiser is made while its creation already holds it.
    static std::recursive_mutex& frameworkLock();

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;

    JUCE_DECLARE_NON_COPYABLE (ClapJuceInitialiser)
};
