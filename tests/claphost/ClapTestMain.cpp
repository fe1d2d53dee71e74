// Entry point of the CLAP host tests: the plug-in's per-user files go to a fresh folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <stdlib.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

#ifndef _WIN32
    std::string folder = "/tmp/qg-clap-home-XXXXXX";
    if (mkdtemp (folder.data()) != nullptr)
    {
        setenv ("HOME", folder.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }
#endif // On Windows the plug-in's folders go to the shell's folder: run in a throwaway profile.

    return RUN_ALL_TESTS();
}
