// The per-user files as the built VST3 bundle meets them: a ".uidefault" that is no regular
// file must not hold up the creation of an instance.
#include "HostedPlugin.h"
#include "SpecialFiles.h"
#include "TestEnvironment.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

TEST (Vst3UserFiles, UiDefaultThatIsNoRegularFileLeavesTheDefaultScale)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "no pipes or device links in a Windows folder";
   #else
    qgtest::useFreshHome();
    const auto file = qgtest::productFolder().getChildFile (".uidefault");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    struct Case { juce::String what; std::function<bool()> make; const char* guiSize; };
    // The regular file comes first as the control: its scale of 1.0 shows that the file at this
    // path is read, so the default scale in the other two cases comes from what stands there.
    const Case cases[] = {
        { "holding 1", [&] { return file.replaceWithText ("1"); }, "gui_size=\"1.0\"" },
        { "a named pipe", [&] { return qgtest::makeSpecialFile (file, qgtest::SpecialFile::pipe); }, "gui_size=\"0.6660000085830688\"" },
        { "a link to /dev/zero", [&] { return qgtest::makeSpecialFile (file, qgtest::SpecialFile::linkToZero); },
          "gui_size=\"0.6660000085830688\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The cases share one path, so whatever the previous one made there has to go before the
        // next is created.
        file.deleteFile();
        ASSERT_TRUE (c.make());

        // Declared outside the inner block so that the watchdog covers creation alone while the
        // instance lives on for the checks.
        std::unique_ptr<juce::AudioPluginInstance> instance;
        {
            const qgtest::Watchdog watchdog (("creating the VST3 instance with .uidefault " + c.what).toStdString());
            instance = qgtest::createVst3Instance();
        }
        ASSERT_NE (instance, nullptr);

        const auto state = qgtest::componentStateOf (*instance);
        ASSERT_GT (state.getSize(), 9u);
        // Leaves out the 8 header bytes and the last byte; the size check above keeps this length
        // at 1 or more.
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9);
        EXPECT_TRUE (text.contains (c.guiSize)) << text;
    }
    file.deleteFile();
   #endif
}
