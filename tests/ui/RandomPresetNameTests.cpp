/*
 * Pins down how a preset name is put together from an adjective and a noun, and the exact order of
 * the random draws behind it. Scripted draws force known words and log each request, so the name
 * and the draw sequence can both be compared. A seeded juce::Random is then checked against a twin
 * that repeats the rules by hand, and the overload without arguments is checked for its shape
 * alone. The word lists are tested as well, because their sizes reappear in the expected draw
 * logs.
 */
#include "RandomPresetName.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
juce::StringArray wordsOf (const char* list) { return juce::StringArray::fromLines (list); }

// Hands out scripted draws and records the order in which they are taken.
class ScriptedDraws final : public PresetNameDraws
{
public:
    ScriptedDraws (std::deque<int> i, std::deque<float> f) : ints (std::move (i)), floats (std::move (f)) {}

    // The script must hold a value for each draw that is made, since front() on an empty deque is
    // undefined. Logging the bound shows which list was being indexed: 183 means the countable
    // nouns, 61 the uncountable ones.
    int nextInt (int bound) override
    {
        taken += "int(" + juce::String (bound) + ") ";
        const auto value = ints.front();
        ints.pop_front();
        return value;
    }

    float nextFloat() override
    {
        taken += "float ";
        const auto value = floats.front();
        floats.pop_front();
        return value;
    }

    juce::String taken;

private:
    std::deque<int> ints;
    std::deque<float> floats;
};

// Turns a word into its list index, so that a scripted nextInt picks exactly that word. indexOf
// returns -1 for a word that is not in the list, so the cases must use words that are.
int adjective (const char* word) { return wordsOf (PresetNameWords::adjectiveList).indexOf (word); }
int countable (const char* word) { return wordsOf (PresetNameWords::countableNounList).indexOf (word); }
int uncountable (const char* word) { return wordsOf (PresetNameWords::uncountableNounList).indexOf (word); }
} // namespace

TEST (RandomPresetName, WordLists)
{
    struct Case { const char* list; int characters, words; const char* first; const char* last; };
    const Case cases[] = {
        { PresetNameWords::adjectiveList, 1849, 231, "adventurous", "zealous" },
        { PresetNameWords::countableNounList, 1262, 183, "actor", "zoo" },
        { PresetNameWords::uncountableNounList, 444, 61, "algebra", "twist" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first);
        const juce::String text (c.list);
        EXPECT_EQ (text.length(), c.characters);
        // A trailing newline would make fromLines add an empty last word, which could then be
        // drawn.
        EXPECT_FALSE (text.endsWithChar ('\n'));
        EXPECT_EQ (text, text.toLowerCase());

        const auto words = wordsOf (c.list);
        ASSERT_EQ (words.size(), c.words);
        EXPECT_EQ (words[0], c.first);
        EXPECT_EQ (words[c.words - 1], c.last);
        // A space inside a word would also break the last test, which splits a name on spaces and
        // expects two parts.
        for (const auto& w : words)
            EXPECT_TRUE (w.isNotEmpty() && w.containsOnly ("abcdefghijklmnopqrstuvwxyz-")) << w;
    }
}

TEST (RandomPresetName, ScriptedDrawsGiveKnownNames)
{
    struct Case
    {
        // The adjective's index, then the noun's.
        std::deque<int> ints;
        // The past tense draw, the countable draw and, for countable nouns only, the plural draw.
        std::deque<float> floats;
        const char* name;
        const char* order;
    };

    // The cases point into these strings through toRawUTF8(), so both must outlive the table and
    // stay unmodified. The space at the end belongs to the log format.
    const juce::String countableOrder = "int(231) float float int(183) float ";
    const juce::String uncountableOrder = "int(231) float float int(61) ";

    // The first float turns an "ing" ending when above 0.666, the second selects countable nouns
    // when above 0.3 and the third adds an "s" when above 0.7. In the second row 0.6 leaves
    // "amusing" as it is, and 0.7f is stored just below the double 0.7, so "piano" stays singular.
    // "gleaming" and "wandering" keep their ending even at 0.99, while "breaking" becomes "broke"
    // instead of following the "ed" rule.
    const Case cases[] = {
        { { adjective ("amusing"), countable ("piano") }, { 0.9f, 0.5f, 0.8f }, "Amused Pianos", countableOrder.toRawUTF8() },
        { { adjective ("amusing"), countable ("piano") }, { 0.6f, 0.5f, 0.7f }, "Amusing Piano", countableOrder.toRawUTF8() },
        { { adjective ("tiring"), countable ("kite") }, { 0.7f, 0.31f, 0.0f }, "Tired Kite", countableOrder.toRawUTF8() },
        { { adjective ("gleaming"), countable ("kite") }, { 0.99f, 0.9f, 0.1f }, "Gleaming Kite", countableOrder.toRawUTF8() },
        { { adjective ("wandering"), countable ("zoo") }, { 0.99f, 0.9f, 0.1f }, "Wandering Zoo", countableOrder.toRawUTF8() },
        { { adjective ("breaking"), countable ("egg") }, { 0.9f, 0.9f, 0.9f }, "Broke Eggs", countableOrder.toRawUTF8() },
        { { adjective ("breaking"), countable ("egg") }, { 0.1f, 0.9f, 0.9f }, "Breaking Eggs", countableOrder.toRawUTF8() },
        { { adjective ("calm"), countable ("egg") }, { 0.9f, 0.9f, 0.9f }, "Calm Eggs", countableOrder.toRawUTF8() },
        // Uncountable nouns never take the plural, and no fifth draw is made for them.
        { { adjective ("red-eyed"), uncountable ("honey") }, { 0.9f, 0.29f }, "Red-eyed Honey", uncountableOrder.toRawUTF8() },
        { { adjective ("old-fashioned"), uncountable ("trousers") }, { 0.1f, 0.0f }, "Old-fashioned Trousers", uncountableOrder.toRawUTF8() },
        { { adjective ("smiling"), uncountable ("people") }, { 0.667f, 0.2f }, "Smiled People", uncountableOrder.toRawUTF8() },
        { { adjective ("wide-eyed"), countable ("xylophone") }, { 0.5f, 0.5f, 0.71f }, "Wide-eyed Xylophones", countableOrder.toRawUTF8() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedDraws draws (c.ints, c.floats);
        EXPECT_EQ (makeRandomPresetName (draws), c.name);
        EXPECT_EQ (draws.taken, c.order);
    }
}

TEST (RandomPresetName, SeededGeneratorDrawsInOrder)
{
    const auto adjectives = wordsOf (PresetNameWords::adjectiveList);
    const auto countables = wordsOf (PresetNameWords::countableNounList);
    const auto uncountables = wordsOf (PresetNameWords::uncountableNounList);
    const auto firstUpper = [] (const juce::String& w) { return w.substring (0, 1).toUpperCase() + w.substring (1); };

    int pastTense = 0, plural = 0, uncountable = 0;

    for (juce::int64 seed = 1; seed <= 400; ++seed)
    {
        // Equal seeds give equal sequences, so replay can repeat by hand the draws that
        // makeRandomPresetName takes from random.
        juce::Random random (seed), replay (seed);
        const auto name = makeRandomPresetName (random);

        // The same draws, taken by hand in their order.
        auto adjective = adjectives[replay.nextInt (adjectives.size())];
        const auto edDraw = replay.nextFloat();
        const auto countableDraw = replay.nextFloat();
        const auto nouns = countableDraw > 0.3 ? countables : uncountables;
        auto noun = nouns[replay.nextInt (nouns.size())];
        // An uncountable noun takes no plural draw at all; the 0.0f stays below 0.7 and so adds no
        // "s".
        const auto pluralDraw = countableDraw > 0.3 ? replay.nextFloat() : 0.0f;

        // All three conditions must hold: "tiring" at 0.7 loses "ing" and gains "ed" to give
        // "tired", but an adjective in the kept set stays whole at any draw.
        const auto turned = edDraw > 0.666 && adjective.endsWith ("ing")
                            && ! PresetNameWords::keptIngAdjectives.count (adjective);
        if (turned)
            adjective = adjective == "breaking" ? "broke" : adjective.dropLastCharacters (3) + "ed";
        if (pluralDraw > 0.7)
            noun << "s";

        EXPECT_EQ (name, firstUpper (adjective) + " " + firstUpper (noun)) << "seed " << seed;
        // If one generator had taken an extra draw, the next values would differ, barring a chance
        // match. This catches a surplus draw that has no effect on the name.
        EXPECT_EQ (random.nextInt (1000000), replay.nextInt (1000000)) << "no draw more or less, seed " << seed;

        pastTense += turned ? 1 : 0;
        plural += pluralDraw > 0.7 ? 1 : 0;
        uncountable += countableDraw > 0.3 ? 0 : 1;
    }

    // The seeds above reach every branch.
    EXPECT_GT (pastTense, 0);
    EXPECT_GT (plural, 0);
    EXPECT_GT (uncountable, 0);
}

TEST (RandomPresetName, RandomlySeededNamesAreTwoCapitalisedWords)
{
    juce::StringArray names;
    for (int i = 0; i < 20; ++i)
    {
        const auto name = makeRandomPresetName();
        names.addIfNotAlreadyThere (name);

        const auto words = juce::StringArray::fromTokens (name, " ", {});
        ASSERT_EQ (words.size(), 2) << name;
        for (const auto& w : words)
        {
            EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (w[0])) << name;
            EXPECT_EQ (w.substring (1), w.substring (1).toLowerCase()) << name;
        }
    }
    // Only distinct names were kept, so a size of 1 would mean twenty identical results.
    EXPECT_GT (names.size(), 1) << "each name comes from a fresh seed";
}
