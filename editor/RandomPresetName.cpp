/*
 * Builds a two-word preset name from three word lists and a few random draws. One function does
 * the work and takes its draws through an interface, so a caller that supplies fixed numbers gets
 * a known name; the other two overloads only provide a juce::Random to feed it. The draws are used
 * up strictly in sequence, so reordering the calls changes the name a given seed yields. Words
 * stay lower-case until they are joined, because the tense rules compare them in that form.
 */
#include "RandomPresetName.h"

namespace PresetNameWords
{
// The compiler joins these literals into one string, so the line break inside each is what
// separates the words: without it "bad" and "beautiful" would become one entry. The last word has
// none, so the split yields no empty entry. Inserting or moving a word shifts the indices and with
// them the names a fixed seed gives.
const char* const adjectiveList =
    "adventurous\n" "aggressive\n" "agreeable\n" "alert\n" "alive\n" "amusing\n" "angry\n"
    "annoying\n" "anxious\n" "arrogant\n" "ashamed\n" "attractive\n" "average\n" "awful\n" "bad\n"
    "beautiful\n" "best\n" "better\n" "bewildering\n" "black\n" "bloody\n" "blue\n" "blushing\n"
    "brainy\n" "brave\n" "breakable\n" "breaking\n" "bright\n" "brutal\n" "busy\n" "calm\n"
    "careful\n" "cautious\n" "charming\n" "cheerful\n" "clean\n" "clear\n" "clever\n" "cloudy\n"
    "clumsy\n" "colourful\n" "comfortable\n" "concerning\n" "condemning\n" "confusing\n"
    "cooperative\n" "courageous\n" "crazy\n" "creepy\n" "crowding\n" "cruel\n" "curious\n" "cute\n"
    "dancing\n" "dangerous\n" "dark\n" "defeating\n" "defiant\n" "delightful\n" "determined\n"
    "different\n" "difficult\n" "disgusting\n" "distinct\n" "disturbing\n" "dizzy\n" "doubtful\n"
    "drab\n" "dull\n" "eager\n" "easy\n" "elated\n" "elegant\n" "embarrassing\n" "enchanting\n"
    "encouraging\n" "energetic\n" "enthusiastic\n" "envious\n" "evil\n" "exciting\n" "expensive\n"
    "exuberant\n" "fair\n" "faithful\n" "famous\n" "fancy\n" "fantastic\n" "fierce\n" "filthy\n"
    "fine\n" "foolish\n" "fragile\n" "frail\n" "frantic\n" "friendly\n" "frightening\n" "funny\n"
    "gentle\n" "gifted\n" "glamorous\n" "gleaming\n" "glittering\n" "glorious\n" "good\n"
    "gorgeous\n" "graceful\n" "grieving\n" "grotesque\n" "grumpy\n" "handsome\n" "happy\n"
    "healthy\n" "helpful\n" "helpless\n" "hilarious\n" "homeless\n" "homely\n" "horrible\n"
    "hungry\n" "hurt\n" "ill\n" "important\n" "impossible\n" "inexpensive\n" "innocent\n"
    "inquisitive\n" "itchy\n" "jealous\n" "jittery\n" "jolly\n" "joyous\n" "kind\n" "lazy\n"
    "light\n" "lively\n" "lone\n" "lonely\n" "long\n" "lovely\n" "lucky\n" "magnificent\n" "misty\n"
    "modern\n" "motionless\n" "muddy\n" "mushy\n" "mysterious\n" "nasty\n" "naughty\n" "nervous\n"
    "nice\n" "nutty\n" "obedient\n" "obnoxious\n" "odd\n" "old-fashioned\n" "open\n" "outrageous\n"
    "outstanding\n" "panicky\n" "perfect\n" "plain\n" "pleasant\n" "poised\n" "poor\n" "powerful\n"
    "precious\n" "prickly\n" "proud\n" "psychedelic\n" "putrid\n" "puzzling\n" "quaint\n" "real\n"
    "red-eyed\n" "relieving\n" "reptilian\n" "repulsive\n" "resonant\n" "rich\n" "scary\n"
    "selfish\n" "shiny\n" "shy\n" "silly\n" "sleepy\n" "smiling\n" "smoggy\n" "sore\n" "sparkling\n"
    "splendid\n" "spotless\n" "stormy\n" "strange\n" "stupid\n" "successful\n" "super\n"
    "talented\n" "tame\n" "tasty\n" "tender\n" "tense\n" "terrible\n" "thankful\n" "thoughtful\n"
    "thoughtless\n" "tiring\n" "tough\n" "troubling\n" "ugliest\n" "ugly\n" "uninterested\n"
    "unsightly\n" "unusual\n" "upset\n" "uptight\n" "vast\n" "victorious\n" "vivacious\n"
    "wandering\n" "weary\n" "wicked\n" "wide-eyed\n" "wild\n" "witty\n" "worried\n" "worrisome\n"
    "wrong\n" "zany\n" "zealous";

// A plural here is made by appending a bare "s", so a noun that needs more than that does not
// belong in this list: "box" would come out as "Boxs".
const char* const countableNounList =
    "actor\n" "addition\n" "advertisement\n" "afternoon\n" "air\n" "airport\n" "ambulance\n"
    "animal\n" "answer\n" "apple\n" "area\n" "art\n" "back\n" "balloon\n" "banana\n" "beard\n"
    "bed\n" "boy\n" "breakfast\n" "brother\n" "camera\n" "candle\n" "car\n" "caravan\n" "carpet\n"
    "cartoon\n" "case\n" "change\n" "china\n" "computer\n" "connection\n" "connective\n" "crayon\n"
    "crowd\n" "daughter\n" "day\n" "dealer\n" "death\n" "diamond\n" "dinner\n" "disease\n"
    "doctor\n" "dog\n" "dream\n" "drop\n" "egg\n" "elephant\n" "engine\n" "evening\n" "eye\n"
    "face\n" "fact\n" "father\n" "flag\n" "flower\n" "football\n" "forest\n" "fountain\n" "friend\n"
    "function\n" "furnace\n" "game\n" "garage\n" "garden\n" "ghost\n" "girl\n" "groove\n" "guitar\n"
    "guy\n" "hair\n" "hamburger\n" "helicopter\n" "helmet\n" "holiday\n" "horse\n" "hospital\n"
    "house\n" "illusion\n" "insect\n" "iron\n" "island\n" "issue\n" "jackal\n" "juice\n"
    "kangaroo\n" "kind\n" "king\n" "kitchen\n" "kite\n" "lamp\n" "lawyer\n" "leather\n" "lighter\n"
    "lion\n" "liquid\n" "lizard\n" "lock\n" "machine\n" "magazine\n" "magician\n" "market\n"
    "microphone\n" "minute\n" "moment\n" "monkey\n" "morning\n" "mother\n" "motorcycle\n" "nail\n"
    "napkin\n" "needle\n" "nest\n" "night\n" "notebook\n" "number\n" "ocean\n" "office\n" "oil\n"
    "orange\n" "oyster\n" "painting\n" "parrot\n" "part\n" "pencil\n" "piano\n" "pillow\n" "pizza\n"
    "planet\n" "plastic\n" "point\n" "power\n" "president\n" "program\n" "queen\n" "question\n"
    "rain\n" "rainbow\n" "reason\n" "refrigerator\n" "restaurant\n" "right\n" "river\n" "rocket\n"
    "room\n" "rose\n" "school\n" "scooter\n" "service\n" "shampoo\n" "shoe\n" "side\n" "solid\n"
    "spoon\n" "state\n" "stone\n" "student\n" "sugar\n" "system\n" "tea\n" "teacher\n" "telephone\n"
    "television\n" "tent\n" "time\n" "train\n" "truck\n" "umbrella\n" "van\n" "vase\n" "vegetable\n"
    "vulture\n" "wall\n" "water\n" "week\n" "whale\n" "window\n" "wire\n" "wisdom\n" "world\n"
    "xylophone\n" "yak\n" "zebra\n" "zoo";

// Nouns from this list are used exactly as written, so a plural appears only where it is an entry
// of its own, as with "knife" and "knives".
const char* const uncountableNounList =
    "algebra\n" "army\n" "battery\n" "batteries\n" "beach\n" "beaches\n" "branch\n" "branches\n"
    "brush\n" "bush\n" "business\n" "businesses\n" "calculus\n" "carbon\n" "child\n" "children\n"
    "church\n" "churches\n" "deluxe\n" "dress\n" "education\n" "energy\n" "family\n" "fancy\n"
    "fish\n" "funk\n" "furniture\n" "gas\n" "gases\n" "glass\n" "gold\n" "grass\n" "health\n"
    "honey\n" "hydrogen\n" "ice\n" "information\n" "insurance\n" "jelly\n" "jewellery\n" "knife\n"
    "knives\n" "library\n" "lunch\n" "lunches\n" "man\n" "match\n" "oxygen\n" "people\n" "person\n"
    "potato\n" "research\n" "sandwich\n" "shorts\n" "studies\n" "study\n" "synthesis\n" "traffic\n"
    "trousers\n" "tomato\n" "twist";

// Looked up by exact lower-case spelling. Without its entry "outstanding" could become
// "outstanded".
const std::set<juce::String> keptIngAdjectives { "dancing", "gleaming", "grieving", "outstanding", "wandering" };
} // namespace PresetNameWords

namespace
{
// Adapts juce::Random to the draw interface. It keeps only a reference, so the generator must
// outlive it, and each draw advances the caller's generator.
class RandomDraws final : public PresetNameDraws
{
public:
    explicit RandomDraws (juce::Random& r) : random (r) {}

    int nextInt (int bound) override { return random.nextInt (bound); }
    float nextFloat() override { return random.nextFloat(); }

private:
    juce::Random& random;
};

// Thresholds the draws are compared against (as doubles, the float draw widened).
constexpr double pastTenseAbove = 0.666;
constexpr double countableAbove = 0.3;
// Being doubles matters at the edges: a draw of 0.3f widens to about 0.300000012 and counts as
// above 0.3, while 0.7f widens to about 0.699999988 and stays below 0.7. Float constants would
// turn the first case round.
constexpr double pluralAbove = 0.7;

juce::String drawWord (const char* list, PresetNameDraws& draws)
{
    // The bound comes from the split list, so words can be added without updating a count. The
    // list must not be empty, as nextInt needs a bound above zero.
    const auto words = juce::StringArray::fromLines (list);
    return words[draws.nextInt (words.size())];
}

// Only the first letter: "red-eyed" becomes "Red-eyed".
juce::String capitalised (const juce::String& word)
{
    return word.substring (0, 1).toUpperCase() + word.substring (1);
}

// A third of the time "amusing" turns into "amused".
juce::String maybePastTense (const juce::String& adjective, double draw)
{
    // A draw exactly on the threshold leaves the adjective unchanged.
    if (draw <= pastTenseAbove || PresetNameWords::keptIngAdjectives.count (adjective) > 0)
        return adjective;

    // Has to come before the general rule, which would make "breaked" of it.
    if (adjective == "breaking")
        return "broke";

    // "confusing" loses three letters to give "confus", then becomes "confused". Irregular verbs
    // need a branch like the one above or a place in the kept set.
    if (adjective.endsWith ("ing"))
        return adjective.dropLastCharacters (3) + "ed";

    return adjective;
}
} // namespace

// With draws 5, 0.9, 0.5, 9, 0.8 the adjective is "amusing", turned into "amused"; 0.5 picks the
// countable list, whose entry 9 is "apple", and 0.8 adds the "s": "Amused Apples".
juce::String makeRandomPresetName (PresetNameDraws& draws)
{
    auto adjective = drawWord (PresetNameWords::adjectiveList, draws);
    // The draw is taken even when the adjective has no "-ing" to change, so the later draws keep
    // their places in the sequence.
    adjective = maybePastTense (adjective, draws.nextFloat());

    auto name = capitalised (adjective) + " ";

    // About seven names in ten take a countable noun, and about three in ten of those become
    // plural.
    if (draws.nextFloat() > countableAbove)
    {
        name += capitalised (drawWord (PresetNameWords::countableNounList, draws));

        if (draws.nextFloat() > pluralAbove)
            name += "s";
    }
    else
    {
        name += capitalised (drawWord (PresetNameWords::uncountableNounList, draws));
    }

    return name;
}

// The same generator state gives the same name; the generator is left four or five draws further
// on.
juce::String makeRandomPresetName (juce::Random& random)
{
    RandomDraws draws (random);
    return makeRandomPresetName (draws);
}

juce::String makeRandomPresetName()
{
    juce::Random random;
    // Seeds afresh on each call, so the proposals do not follow one fixed sequence.
    random.setSeedRandomly();
    return makeRandomPresetName (random);
}
