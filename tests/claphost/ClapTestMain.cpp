// Entry point of the CLAP host tests: the plug-in's per-user files go to a fresh folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <stdlib.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    std::string folder = "/tmp/qg-clap-home-XXXXXX";
    if (mkdtemp (folder.data()) != nullptr)
    {
        setenv ("HOME", folder.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    return RUN_ALL_TESTS();
}
