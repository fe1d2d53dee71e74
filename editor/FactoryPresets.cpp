#include "FactoryPresets.h"
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace FactoryPresets
{
namespace
{
// The two layouts the documents were saved in. Both are read by the one preset loader.
enum class DocumentForm
{
    // Parameters in creation order, no root attribute.
    creationOrder,
    // As a tree restored from host state writes itself: the interface scale on the root, the
    // parameters sorted by id.
    sortedWithScale
};

struct Preset
{
    const char* name;
    std::array<int, 16> steps; // choice indices: 0 Off, 1 Half, 2 Full, 3 Ratchet
    int patternLength;
};

struct Category
{
    const char* name;
    DocumentForm form;
    std::vector<Preset> presets;
};

// Every preset keeps mode, reset, attack, decay and mix at their defaults.
constexpr int mode = 0;
constexpr int reset = 0;
constexpr double attack = 1.0;
constexpr double mixAmount = 100.0;

// The decay default of 10 ms stored as a float: the next float above 10.0, whose decimal
// expansion is written in full in one form and shortened to 16 digits in the other.
const char* const decayInFull = "10.00000095367431640625";
const char* const decayShortened = "10.00000095367432";

// The 0.666 scale as a float widened to double.
const char* const savedScale = "0.6660000085830688";

const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

const Preset defaultPreset { "Default", { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 16 };

const std::vector<Category>& categories()
{
    static const std::vector<Category> table {
        { "Quoravel", DocumentForm::creationOrder,
          { { "Interesting Pattern", { 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 3, 0, 0, 0 }, 13 },
            { "Dugga-duh", { 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 4 } } },
        { "Brennaway", DocumentForm::sortedWithScale,
          { { "End Ripple", { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1 }, 16 },
            { "End Ripple 2", { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 1, 2 }, 16 },
            { "Pad Interest", { 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1 }, 16 },
            { "Pad Interest 2", { 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, 2, 1 }, 16 } } }
    };
    return table;
}

juce::String oneDecimal (double value)
{
    return NumberText::fixedForm (value, 1);
}

juce::String makeDocument (const Preset& preset, DocumentForm form)
{
    std::vector<std::pair<juce::String, juce::String>> params;

    for (size_t step = 0; step < preset.steps.size(); ++step)
        params.emplace_back ("pattern" + juce::String (step), oneDecimal (preset.steps[step]));

    params.emplace_back ("patternLength", oneDecimal (preset.patternLength));
    params.emplace_back ("mode", oneDecimal (mode));
    params.emplace_back ("reset", oneDecimal (reset));
    params.emplace_back ("attack", oneDecimal (attack));
    params.emplace_back ("decay", form == DocumentForm::creationOrder ? decayInFull : decayShortened);
    params.emplace_back ("mix_amount", oneDecimal (mixAmount));

    juce::String text (declaration);

    if (form == DocumentForm::creationOrder)
    {
        text << "<quoravelGate>";
    }
    else
    {
        std::sort (params.begin(), params.end(), [] (const auto& a, const auto& b) { return a.first.compare (b.first) < 0; });
        text << "<quoravelGate gui_size=\"" << savedScale << "\">";
    }

    for (const auto& [id, value] : params)
        text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";

    return text << "</quoravelGate>";
}

// One text per preset, in the tables' shape.
template <typename Function>
std::vector<std::vector<juce::String>> forEachPreset (Function&& textOf)
{
    std::vector<std::vector<juce::String>> texts;
    for (const auto& category : categories())
    {
        auto& list = texts.emplace_back();
        for (const auto& preset : category.presets)
            list.push_back (textOf (category, preset));
    }
    return texts;
}
} // namespace

std::vector<juce::String> getCategoryNames()
{
    std::vector<juce::String> names;
    for (const auto& category : categories())
        names.emplace_back (category.name);
    return names;
}

std::vector<std::vector<juce::String>> getPresetNames()
{
    return forEachPreset ([] (const Category&, const Preset& preset) { return juce::String (preset.name); });
}

std::vector<std::vector<juce::String>> getPresetDocuments()
{
    return forEachPreset ([] (const Category& category, const Preset& preset) { return makeDocument (preset, category.form); });
}

juce::String getDefaultDocument()
{
    return makeDocument (defaultPreset, DocumentForm::creationOrder);
}
} // namespace FactoryPresets
