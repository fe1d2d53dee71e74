// Writes the seed inputs of the two fuzzers: corpusWriter <corpus folder>
#include "QuoravelGateAudioProcessor.h"
#include "LegacyRecordSample.h"
#include "TestEnvironment.h"
#include "XmlDocumentCases.h"

namespace
{
juce::MemoryBlock stateOf (QuoravelGateAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Works on its own copy, so the caller's block stays whole. The size must not exceed the block's,
// since growing it would add uninitialised bytes.
juce::MemoryBlock cut (juce::MemoryBlock block, size_t size)
{
    block.setSize (size);
    return block;
}

void write (const juce::File& folder, const char* name, const juce::MemoryBlock& bytes)
{
    folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
}

// The byte count leaves out the terminating zero, so the file ends with the text.
void write (const juce::File& folder, const char* name, const juce::String& text)
{
    folder.getChildFile (name).replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// "comments holding <?" gives "comments-holding".
juce::String fileNameOf (const char* caseName)
{
    // Capitals and punctuation are dropped, so two names that differ only in those would share one
    // file and the later would replace the earlier.
    auto name = juce::String (caseName).retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 ").trim();

    // A symbol removed between two spaces leaves both: "a < b" becomes "a  b" and ends as "a-b".
    // One pass may leave pairs, as four spaces become two, hence the loop.
    while (name.contains ("  "))
        name = name.replace ("  ", " ");

    return name.replace (" ", "-");
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: corpusWriter <corpus folder>\n");
        return 2;
    }

    qgtest::useFreshHome();
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    // Declared before the processors, so it is destroyed after them and the framework outlives
    // them.
    juce::ScopedJuceInitialiser_GUI gui;

    // A relative argument is resolved against the working directory; an absolute path is taken as
    // it is.
    const juce::File root (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto state = root.getChildFile ("state");
    const auto preset = root.getChildFile ("preset");
    state.createDirectory();
    preset.createDirectory();

    QuoravelGateAudioProcessor fresh, changed;
    // Runs 0, 3, 2, 1 and repeats, so all four step values occur, in another order than in
    // baselineState().
    for (size_t i = 0; i < changed.patternStepParams.size(); ++i)
        *changed.patternStepParams[i] = static_cast<int> ((i * 3) % 4);
    *changed.modeParam = 2;
    *changed.attackParam = 33.3f;
    changed.uiScale = 1.0f;

    const auto freshBlock = stateOf (fresh);
    const auto changedBlock = stateOf (changed);

    write (state, "valid-fresh.bin", freshBlock);
    write (state, "valid-changed.bin", changedBlock);
    write (state, "legacy-84.bin", qgtest::legacyRecordSample (84));
    write (state, "legacy-120.bin", qgtest::legacyRecordSample (120));
    // The block starts with an 8-byte header, so 12 bytes leave only four bytes of text.
    write (state, "cut-12.bin", cut (freshBlock, 12));
    write (state, "cut-83.bin", cut (freshBlock, 83));
    write (state, "cut-200.bin", cut (changedBlock, 200));
    // Drops only the terminating zero; the XML itself is complete.
    write (state, "cut-last-byte.bin", cut (changedBlock, changedBlock.getSize() - 1));

    auto longLength = changedBlock;
    // Bytes 4 to 7 hold the text length with the low byte first. Setting the top one to 0x40
    // claims at least 1073741824 bytes, far more than the block has.
    static_cast<std::uint8_t*> (longLength.getData())[7] = 0x40;
    write (state, "length-past-end.bin", longLength);

    QuoravelGateAudioProcessor foreign;
    juce::MemoryBlock foreignBlock;
    // The framing is valid and the PARAM id is a known one; only the root tag is foreign.
    juce::XmlElement other ("otherPlugin");
    other.setAttribute ("gui_size", 2.5);
    other.createNewChildElement ("PARAM")->setAttribute ("id", "mode");
    juce::AudioProcessor::copyXmlToBinary (other, foreignBlock);
    write (state, "foreign-tag.bin", foreignBlock);

    const auto presetFile = preset.getChildFile ("preset-file.xml");
    changed.writePresetFile (presetFile);
    const auto presetText = presetFile.loadFileAsString();
    write (preset, "cut-half.xml", presetText.substring (0, presetText.length() / 2));
    write (preset, "upper-case.xml", presetText.replace ("quoravelGate", "QUORAVELGATE"));
    // Names two parameters only, so a reader has to cope with the others being absent.
    write (preset, "partial.xml", "<quoravelGate gui_size=\"1.0\"><PARAM id=\"decay\" value=\"55.5\"/><PARAM id=\"reset\" value=\"1\"/></quoravelGate>");
    // Skips the 8-byte header and leaves out the final zero, 9 bytes in all: a block of 109 bytes
    // gives 100 bytes of XML.
    write (preset, "single-line.xml", juce::String::fromUTF8 (static_cast<const char*> (freshBlock.getData()) + 8, (int) freshBlock.getSize() - 9));

    // Shapes that once broke the framework's reader or the state built from it.
    write (preset, "processing-instruction.xml", "<quoravelGate><?x?>text<PARAM id=\"mode\" value=\"1\"/></quoravelGate>");
    write (preset, "long-exponent.xml", "<quoravelGate gui_size=\"1e12345678901\"><PARAM id=\"decay\" value=\"1e12345678901\"/></quoravelGate>");
    write (preset, "repeated-attribute.xml", "<quoravelGate><PARAM id=\"attack\" value=\"5\" value=\"9\"/></quoravelGate>");
    write (preset, "entity.xml", "<!DOCTYPE quoravelGate [<!ENTITY a \"&xa;\">]><quoravelGate>&a;</quoravelGate>");
    write (preset, "hex-reference-at-end.xml", "<quoravelGate><PARAM id=\"mode\" value=\"&#x4");
    juce::MemoryBlock cutInReference;
    {
        const juce::String text ("<quoravelGate gui_size=\"1.0\"><PARAM id=\"attack\" value=\"&#x4");
        // The inner scope matters: the stream's destructor trims the block to the bytes written,
        // so the block may be used only after it.
        juce::MemoryOutputStream out (cutInReference, false);
        out.writeInt (0x21324356);
        // The length matches the text exactly and no zero follows, so the data ends inside the
        // character reference.
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    write (state, "hex-reference-at-end.bin", cutInReference);
    // Valid documents that the reader's guard lets through and hazards it refuses, in both forms.
    const auto writeBoth = [&] (const juce::String& name, const std::string& text)
    {
        write (preset, (name + ".xml").toRawUTF8(), juce::String::fromUTF8 (text.c_str()));
        const auto bytes = qgtest::binaryStateBytes (text);
        write (state, (name + ".bin").toRawUTF8(), juce::MemoryBlock (bytes.data(), bytes.size()));
    };

    for (const auto& c : qgtest::harmlessDocuments())
        writeBoth ("valid-" + fileNameOf (c.name), c.text);

    for (const auto& c : qgtest::readerHazards())
        writeBoth ("hazard-" + fileNameOf (c.name), c.text);

    // 4294967295 is the largest 32-bit value, far above the last Unicode code point, and D800 is
    // half of a surrogate pair, no character alone. "nan" is a value that range comparisons do not
    // catch unless written for it.
    write (preset, "character-references.xml", "<quoravelGate a=\"&#4294967295;&#xD800;\"><PARAM id=\"mode\" value=\"nan\"/></quoravelGate>");
    return 0;
}
