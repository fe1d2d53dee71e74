// The per-user files as the built .clap meets them: a ".uidefault" that is no regular file
// must not hold up create_plugin, which the host calls on its main thread.
#include "ClapTestHost.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#ifndef _WIN32
 #include <sys/stat.h>
 #include <unistd.h>
#endif

using namespace claptest;

namespace
{
#ifndef _WIN32
// Where the plug-in looks for the stored interface scale under the tests' fresh home.
std::filesystem::path uiDefaultPath()
{
    return std::filesystem::path (std::getenv ("HOME")) / ".config" / "korvelton" / "quoravelGate" / ".uidefault";
}

// The scale a new instance took at creation, as its saved state says it.
std::string guiSizeOfNewInstance (const std::string& what)
{
    TestHost host;
    std::unique_ptr<PluginInstance> instance;
    {
        const qgtest::Watchdog watchdog ("create_plugin with .uidefault " + what);
        instance = std::make_unique<PluginInstance> (host);
    }

    const auto state = instance->saveState();
    const std::string text (state.begin(), state.end());
    const auto at = text.find ("gui_size=\"");
    if (at == std::string::npos)
        return "no gui_size";
    const auto start = at + 10;
    return text.substr (start, text.find ('"', start) - start);
}
#endif
} // namespace

TEST (ClapUserFiles, UiDefaultThatIsNoRegularFileLeavesTheDefaultScale)
{
#ifdef _WIN32
    GTEST_SKIP() << "no pipes or device links in a Windows folder";
#else
    const auto file = uiDefaultPath();
    std::filesystem::create_directories (file.parent_path());

    struct Case { const char* what; std::function<bool()> make; const char* guiSize; };
    const Case cases[] = {
        { "holding 1", [&] { std::ofstream (file) << "1"; return std::filesystem::is_regular_file (file); }, "1.0" },
        { "a named pipe", [&] { return ::mkfifo (file.c_str(), 0644) == 0; }, "0.6660000085830688" },
        { "a link to /dev/zero", [&] { return ::symlink ("/dev/zero", file.c_str()) == 0; }, "0.6660000085830688" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::filesystem::remove (file);
        ASSERT_TRUE (c.make());
        EXPECT_EQ (guiSizeOfNewInstance (c.what), c.guiSize);
    }

    std::filesystem::remove (file);
#endif
}
