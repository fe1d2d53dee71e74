#include "TestEnvironment.h"

#include <cstdlib>

namespace qgtest
{
juce::File useFreshHome()
{
    static const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getNonexistentChildFile ("qg-test-home-", "", false);
    static int counter = 0;

    const auto home = root.getChildFile (juce::String (++counter));
    home.createDirectory();

   #if JUCE_WINDOWS
    _putenv_s ("APPDATA", home.getChildFile ("AppData").getFullPathName().toRawUTF8());
    home.getChildFile ("AppData").createDirectory();
   #else
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
   #endif
    return home;
}

juce::File productFolder()
{
   #if JUCE_WINDOWS
    return juce::File (juce::SystemStats::getEnvironmentVariable ("APPDATA", {})).getChildFile ("korvelton").getChildFile ("quoravelGate");
   #else
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).getChildFile (".config/korvelton/quoravelGate");
   #endif
}
} // namespace qgtest
