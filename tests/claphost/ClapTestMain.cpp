// Entry point of the CLAP host tests: the plug-in's per-user files go to a fresh folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

#ifndef _WIN32
    std::string folder = "/tmp/qg-clap-home-XXXXXX";
    const auto madeHome = mkdtemp (folder.data()) != nullptr;
    if (madeHome)
    {
        setenv ("HOME", folder.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }
#endif // On Windows the plug-in's folders go to the shell's folder: run in a throwaway profile.

    const auto result = RUN_ALL_TESTS();

#ifndef _WIN32
    // The home goes with the program.
    if (madeHome)
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
#endif

    return result;
}
