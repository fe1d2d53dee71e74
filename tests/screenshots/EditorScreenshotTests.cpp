// Each deliverable opens its window embedded in a host window, at the interface scale stored
// in the host state, and what the screen then shows is saved as a screenshot and compared
// with the committed pictures in docs/ (the same layout at every scale; text drawn by
// another renderer, as on Windows, may differ a little). These tests read the screen, so
// they run alone (see CMakeLists.txt).
#include "ClapTestHost.h"
#include "HostFrame.h"
#include "HostedPlugin.h"
#include "ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdio>


using namespace qgtest;

namespace
{
struct Size
{
    float scale;
    const char* tag; // file name part
    int width, height;
};

void PrintTo (const Size& size, std::ostream* os)
{
    *os << size.scale;
}

const Size sizes[] = { { 0.5f, "050", 459, 246 }, { 0.666f, "066", 612, 328 }, { 1.0f, "100", 919, 493 } };

// A mean colour difference this small is the same picture with the odd glyph drawn
// differently; a wrong layout, a missing control or another window differs far more.
constexpr double sameLayoutTolerance = 4.0;


std::vector<uint8_t> withGuiSize (const void* data, size_t size, float scale)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) size);
    if (xml == nullptr)
        return {};
    xml->setAttribute ("gui_size", (double) scale);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    return { bytes, bytes + block.getSize() };
}

juce::File referenceFor (const Size& size)
{
    return juce::File (QG_SOURCE_DIR).getChildFile ("docs").getChildFile (juce::String ("editor-") + size.tag + ".png");
}

// Saves the screenshot and compares it with the committed one, when there is one.
void keepAndCompare (const juce::Image& shot, const juce::String& name, const Size& size)
{
    ASSERT_TRUE (shot.isValid());
    EXPECT_TRUE (writePng (shot, screenshotFolder().getChildFile (name + ".png")));

    const auto reference = juce::ImageFileFormat::loadFrom (referenceFor (size));
    if (reference.isNull())
    {
        ADD_FAILURE() << "no reference picture " << referenceFor (size).getFullPathName();
        return;
    }

    const auto difference = meanDifference (shot, reference.convertedToFormat (juce::Image::RGB));
    std::printf ("%s: mean difference %.3f from %s\n", name.toRawUTF8(), difference,
                 referenceFor (size).getFileName().toRawUTF8());
    EXPECT_GE (difference, 0.0) << "a window of another size";
    EXPECT_LE (difference, sameLayoutTolerance) << name;
}

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class EditorScreenshot : public testing::TestWithParam<Size>
{
};
} // namespace

TEST_P (EditorScreenshot, Vst3WindowAtTheStoredScale)
{
    const auto& size = GetParam();
    auto instance = createVst3Instance();
    ASSERT_NE (instance, nullptr);

    const auto state = componentStateOf (*instance);
    const auto sized = withGuiSize (state.getData(), state.getSize(), size.scale);
    ASSERT_FALSE (sized.empty());
    const auto hostState = hostStateHolding (juce::MemoryBlock (sized.data(), sized.size()));
    instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
    runMessageLoop (100);

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), size.width);
    EXPECT_EQ (editor->getHeight(), size.height);

    {
        juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (frameX, frameY);
        window.setVisible (true);
        window.toFront (false);
        runMessageLoop (1500);

        ASSERT_TRUE (editor->isShowing());
        keepAndCompare (captureScreen (editor->getScreenBounds()), juce::String ("vst3-editor-") + size.tag, size);
        window.clearContentComponent();
    }

    editor.reset();
    runMessageLoop (50);
}


TEST_P (EditorScreenshot, ClapWindowAtTheStoredScale)
{
    const auto& size = GetParam();
    qgtest::HostFrame frame;
    ASSERT_TRUE (frame.ok());

    claptest::TestHost host;
    claptest::PluginInstance p (host);
    ASSERT_NE (p.gui, nullptr);

    const auto state = p.saveState();
    ASSERT_FALSE (state.empty());
    ASSERT_TRUE (p.loadState (withGuiSize (state.data(), state.size(), size.scale)));

#if JUCE_WINDOWS
    const char* api = CLAP_WINDOW_API_WIN32;
#else
    const char* api = CLAP_WINDOW_API_X11;
#endif
    ASSERT_TRUE (p.gui->create (p.plugin, api, false));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (p.gui->get_size (p.plugin, &width, &height));
    EXPECT_EQ ((int) width, size.width);
    EXPECT_EQ ((int) height, size.height);

    const auto parent = frame.parent();
    ASSERT_TRUE (p.gui->set_parent (p.plugin, &parent));
    ASSERT_TRUE (p.gui->show (p.plugin));
    host.runLoop (1500);

    keepAndCompare (captureScreen ({ frameX, frameY, (int) width, (int) height }), juce::String ("clap-editor-") + size.tag,
                    size);

    p.gui->destroy (p.plugin);
    host.runLoop (50);
}

INSTANTIATE_TEST_SUITE_P (Scales, EditorScreenshot, testing::ValuesIn (sizes),
                          [] (const testing::TestParamInfo<Size>& info) { return std::string ("At") + info.param.tag; });
