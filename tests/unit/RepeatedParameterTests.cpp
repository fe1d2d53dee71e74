// A document that names a parameter more than once: the parameter takes the last value, and
// what is saved afterwards names it once, with the value it has.
#include "StateTestSupport.h"

using namespace statetest;

namespace
{
const juce::String repeatedAttack = "<quoravelGate><PARAM id=\"attack\" value=\"150.3\"/><PARAM id=\"mode\" value=\"2\"/>"
                                    "<PARAM id=\"attack\" value=\"7\"/></quoravelGate>";

// The ids of the document's children in order, and the value of each attack child.
struct Children
{
    juce::StringArray ids;
    std::vector<double> attackValues;
};

Children childrenOf (const juce::XmlElement& document)
{
    Children result;
    for (auto* child : document.getChildIterator())
    {
        result.ids.add (child->getStringAttribute ("id"));
        if (child->getStringAttribute ("id") == "attack")
            result.attackValues.push_back (child->getDoubleAttribute ("value"));
    }
    return result;
}

// The document's own children first, in its order, then the others as they are added: by id.
const juce::StringArray expectedOrder { "mode", "attack", "decay", "mix_amount", "pattern0", "pattern1", "pattern10",
                                        "pattern11", "pattern12", "pattern13", "pattern14", "pattern15", "pattern2",
                                        "pattern3", "pattern4", "pattern5", "pattern6", "pattern7", "pattern8",
                                        "pattern9", "patternLength", "reset" };

class RepeatedParameter : public FreshHome
{
};
} // namespace

TEST_F (RepeatedParameter, HostStateSavesEachParameterOnceWithItsValue)
{
    QuoravelGateAudioProcessor p;
    restore (p, binaryBlock (repeatedAttack));
    EXPECT_FLOAT_EQ (p.attackParam->get(), 7.0f);
    EXPECT_EQ (p.modeParam->getIndex(), 2);

    const auto saved = juce::parseXML (textOf (saveState (p)));
    ASSERT_NE (saved, nullptr);
    auto children = childrenOf (*saved);
    EXPECT_EQ (children.ids, expectedOrder);
    EXPECT_EQ (children.attackValues, std::vector<double> { 7.0 });

    // A later change reaches the one child.
    *p.attackParam = 20.0f;
    children = childrenOf (*juce::parseXML (textOf (saveState (p))));
    EXPECT_EQ (children.attackValues, std::vector<double> { 20.0 });
}

TEST_F (RepeatedParameter, PresetFileSavesEachParameterOnceWithItsValue)
{
    QuoravelGateAudioProcessor p;
    p.loadPresetXml (repeatedAttack);
    EXPECT_FLOAT_EQ (p.attackParam->get(), 7.0f);

    const auto file = home.getChildFile ("Repeated.xml");
    ASSERT_TRUE (p.writePresetFile (file));
    const auto saved = juce::parseXML (file);
    ASSERT_NE (saved, nullptr);
    const auto children = childrenOf (*saved);
    EXPECT_EQ (children.ids, expectedOrder);
    EXPECT_EQ (children.attackValues, std::vector<double> { 7.0 });
}
