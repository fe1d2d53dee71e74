// The check in front of the framework's XML reader: it walks the text the way that reader
// does, without building anything, and says no only where the reader itself would fail.
#include "PluginStateDocument.h"

#include <cstring>
#include <map>

namespace PluginStateDocument
{
namespace
{
using Pointer = juce::String::CharPointerType;
using Ascii = juce::CharPointer_ASCII;

// The characters the reader takes into tag and attribute names.
bool isNameCharacter (juce::juce_wchar c)
{
    if (c < 160)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == ':' || c == '.';

    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

Pointer endOfName (Pointer p)
{
    while (isNameCharacter (*p))
        ++p;

    return p;
}

class ReaderWalk
{
public:
    explicit ReaderWalk (const juce::String& text) : input (text.getCharPointer()), end (text.getCharPointer().findTerminatingNull()) {}

    bool isSafe()
    {
        walkDocument();
        return ! unsafe;
    }

private:
    Pointer input, end;
    bool outOfData = false, unsafe = false, finished = false;
    bool skippedInstruction = false; // by the last skipWhiteSpace
    int elements = 0, attributes = 0;
    juce::int64 expandedCharacters = 0, readerWork = 0;
    juce::int64 valueCharacters = 0; // of the attribute value being read
    std::map<juce::String, int> entityLengths; // declared entities and the length of their text
    const char* nextSemicolon = nullptr;       // cached for the scans of references

    void refuse()
    {
        unsafe = true;
        finished = true;
    }

    void addReaderWork (juce::int64 characters)
    {
        readerWork += characters;

        if (readerWork > maxReaderWork)
            refuse();
    }

    juce::juce_wchar readNextChar()
    {
        const auto c = input.getAndAdvance();

        if (c == 0)
        {
            outOfData = true;
            --input;
        }

        return c;
    }

    // Moves the input past the next closing text; where there is none the input has run out.
    bool skipPast (const char* closing)
    {
        const auto close = input.indexOf (Ascii (closing));

        if (close < 0)
        {
            outOfData = true;
            return false;
        }

        input += close + static_cast<int> (std::strlen (closing));
        return true;
    }

    // Whitespace, comments and processing instructions, as the reader skips them between
    // markup.
    void skipWhiteSpace()
    {
        skippedInstruction = false;

        for (;;)
        {
            input.incrementToEndOfWhitespace();

            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (*input != '<')
                return;

            if (input[1] == '!' && input[2] == '-' && input[3] == '-')
            {
                input += 4;

                if (! skipPast ("-->"))
                    return;

                continue;
            }

            if (input[1] != '?')
                return;

            input += 2;

            if (! skipPast ("?>"))
                return;

            skippedInstruction = true;
        }
    }

    void walkDocument()
    {
        if (input.isEmpty())
            return;

        skipWhiteSpace();

        if (juce::CharacterFunctions::compareUpTo (input, Ascii ("<?xml"), 5) == 0)
        {
            const auto headerEnd = juce::CharacterFunctions::find (input, Ascii ("?>"));

            if (headerEnd.isEmpty())
                return;

            input = headerEnd + 2;
            skipWhiteSpace();
        }

        if (juce::CharacterFunctions::compareUpTo (input, Ascii ("<!DOCTYPE"), 9) == 0)
        {
            input += 9;
            const auto start = input;

            for (int open = 1; open > 0;)
            {
                const auto c = readNextChar();

                if (outOfData)
                    return; // no document

                if (c == '<')
                    ++open;
                else if (c == '>')
                    --open;
            }

            readEntityDeclarations (juce::String (start, input - 1).trim());

            if (finished)
                return;
        }

        int depth = walkElementStart() == Start::opened ? 1 : 0;

        while (depth > 0 && ! finished)
            depth += walkContentStep();
    }

    // The document type's internal entities, as the reader finds them when a reference needs
    // one. Its expansion of references inside entity texts can loop for ever (and recurses on
    // entities that refer to themselves): a document type holding '&' is refused. An entity
    // whose text holds markup would be parsed again at each reference, beyond the limits
    // here: refused too.
    void readEntityDeclarations (const juce::String& dtdText)
    {
        if (dtdText.containsChar ('&'))
            return refuse();

        const auto dtd = dtdText.trimCharactersAtEnd (">");
        juce::StringArray tokens;
        tokens.addTokens (dtd, true);

        if (tokens[tokens.size() - 2].equalsIgnoreCase ("system") && tokens[tokens.size() - 1].isQuotedString())
            return; // an external document type, which the reader cannot open from text

        tokens.clear();
        const auto openBracket = dtd.indexOfChar ('[');

        if (openBracket > 0)
        {
            const auto closeBracket = dtd.lastIndexOfChar (']');

            if (closeBracket > openBracket)
                tokens.addTokens (dtd.substring (openBracket + 1, closeBracket), true);
        }

        // Parameter entity references ("%name;") become the tokens of their text, once, from
        // the last token back, as the reader does it.
        for (int i = tokens.size(); --i >= 0;)
        {
            if (! (tokens[i].startsWithChar ('%') && tokens[i].endsWithChar (';')))
                continue;

            juce::StringArray replacement;
            replacement.addTokens (parameterEntityText (tokens, tokens[i].substring (1, tokens[i].length() - 1)), true);
            tokens.remove (i);

            for (int j = replacement.size(); --j >= 0;)
                tokens.insert (i, replacement[j]);
        }

        for (int i = 1; i < tokens.size(); ++i)
        {
            if (! tokens[i - 1].equalsIgnoreCase ("<!entity"))
                continue;

            const auto value = tokens[i + 1].trimCharactersAtEnd (">").trim().unquoted();

            if (value.containsChar ('<'))
                return refuse();

            entityLengths.emplace (tokens[i], value.length()); // the first declaration counts
        }
    }

    static juce::String parameterEntityText (const juce::StringArray& tokens, const juce::String& name)
    {
        for (int i = 0; i < tokens.size(); ++i)
        {
            if (tokens[i] == name && tokens[i - 1] == "%" && tokens[i - 2].equalsIgnoreCase ("<!entity"))
            {
                const auto text = tokens[i + 1].trimCharactersAtEnd (">");
                return text.equalsIgnoreCase ("system") ? juce::String() : text.trim().unquoted();
            }
        }

        return name;
    }

    enum class Start
    {
        none,   // no element here
        closed, // an element without content (or one the reader gave up inside its tag)
        opened  // an element whose content follows
    };

    Start walkElementStart()
    {
        skipWhiteSpace();

        if (outOfData || *input != '<')
            return Start::none;

        ++input;
        auto nameEnd = endOfName (input);

        if (nameEnd == input)
        {
            skipWhiteSpace();
            nameEnd = endOfName (input);

            if (nameEnd == input)
                return Start::none;
        }

        if (++elements > maxElements)
        {
            refuse();
            return Start::none;
        }

        input = nameEnd;

        for (;;)
        {
            skipWhiteSpace();
            const auto c = *input;

            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return Start::closed;
            }

            if (c == '>')
            {
                ++input;
                return Start::opened;
            }

            if (! isNameCharacter (c))
                return Start::closed;

            input = endOfName (input);
            skipWhiteSpace();

            if (readNextChar() != '=')
                return Start::closed;

            skipWhiteSpace();

            if (*input != '"' && *input != '\'')
                return Start::closed;

            if (++attributes > maxAttributes)
            {
                refuse();
                return Start::closed;
            }

            walkQuotedString();

            if (finished)
                return Start::closed;
        }
    }

    // An attribute value. The reader appends each reference's text to a string that it copies
    // whole for the purpose, so the work grows with the square of such a value.
    void walkQuotedString()
    {
        const auto quote = readNextChar();
        valueCharacters = 0;

        while (! outOfData && ! finished)
        {
            const auto c = readNextChar();

            if (c == quote)
                return;

            --input;

            if (c == '&')
            {
                addReaderWork (valueCharacters);
                walkReference (false);
                continue;
            }

            for (;;)
            {
                const auto character = *input;

                if (character == quote)
                {
                    ++input;
                    return;
                }

                if (character == '&')
                    break;

                if (character == 0)
                {
                    outOfData = true;
                    break;
                }

                ++input;
                ++valueCharacters;
            }
        }
    }

    // One turn of the reader's loop over an element's content: -1 when the element ends
    // there, +1 when a child element opens, else 0.
    int walkContentStep()
    {
        const auto before = input;
        skipWhiteSpace();

        if (outOfData)
            return -1;

        if (*input == '<')
        {
            const auto next = input[1];

            if (next == '/')
            {
                const auto close = input.indexOf ((juce::juce_wchar) '>');

                if (close >= 0)
                    input += close + 1;

                return -1;
            }

            if (next == '!' && juce::CharacterFunctions::compareUpTo (input + 2, Ascii ("[CDATA["), 7) == 0)
            {
                input += 9;

                if (! skipPast ("]]>"))
                    input = end;

                return 0;
            }

            switch (walkElementStart())
            {
                case Start::none: return -1;
                case Start::closed: return 0;
                case Start::opened: return 1;
            }
        }

        // Text follows. After a processing instruction the reader steps back to the
        // instruction, stops there, skips it again and so on for ever.
        if (skippedInstruction)
        {
            refuse();
            return -1;
        }

        input = before;

        for (;;)
        {
            const auto c = *input;

            if (c == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;

                    if (! skipPast ("-->"))
                        return -1;

                    continue;
                }

                return 0;
            }

            if (c == 0)
            {
                outOfData = true;
                return -1;
            }

            if (c == '&')
            {
                walkReference (true);

                if (finished)
                    return -1;

                continue;
            }

            while (*input != '<' && *input != '&' && *input != 0)
                ++input;
        }
    }

    // A reference after '&', in text or in an attribute value.
    void walkReference (bool inText)
    {
        ++input;

        for (const auto& [name, length] : { std::pair<const char*, int> { "amp;", 4 }, { "quot;", 5 }, { "apos;", 5 },
                                            { "lt;", 3 }, { "gt;", 3 } })
        {
            if (input.compareIgnoreCaseUpTo (Ascii (name), length) == 0)
            {
                input += length;
                ++valueCharacters;
                return;
            }
        }

        if (*input == '#')
        {
            ++input;
            ++valueCharacters;

            if (*input == 'x' || *input == 'X')
            {
                ++input;

                for (int digits = 0; input[0] != ';'; ++input)
                {
                    if (juce::CharacterFunctions::getHexDigitValue (input[0]) < 0 || ++digits > 8)
                    {
                        // At the end of the text the reader steps over its end; parse() treats
                        // such unfinished text as no document, so the walk ends here.
                        if (input[0] == 0)
                        {
                            finished = true;
                            return;
                        }

                        break;
                    }
                }

                ++input;
            }
            else if (input[0] >= '0' && input[0] <= '9')
            {
                for (int digits = 0;; ++input)
                {
                    if (input[0] == 0)
                        return;

                    if (input[0] == ';' || ++digits > 12)
                        break;
                }

                ++input;
            }

            return;
        }

        // A named reference runs to the next ';', wherever that is. Each unfinished one makes
        // the reader search the rest of the text, so many of them take it minutes.
        const auto* here = input.getAddress();

        if (nextSemicolon != end.getAddress() && (nextSemicolon == nullptr || nextSemicolon < here))
        {
            nextSemicolon = std::strchr (here, ';');

            if (nextSemicolon == nullptr)
                nextSemicolon = end.getAddress();
        }

        addReaderWork (nextSemicolon - here);

        if (finished)
            return;

        if (nextSemicolon == end.getAddress())
        {
            outOfData = true;
            return;
        }

        const juce::String name (input, Pointer (nextSemicolon));
        input = Pointer (nextSemicolon + 1);

        if (const auto entity = entityLengths.find (name); entity != entityLengths.end())
        {
            valueCharacters += entity->second;
            expandedCharacters += entity->second;

            if (expandedCharacters > maxEntityExpansion)
                refuse();
        }
        else if (! inText)
        {
            valueCharacters += name.length(); // an unknown name stands for itself
        }
        else if (name.startsWithChar ('<') && name.length() > 1)
        {
            // The reader gives an unknown name back as its text and parses text that starts
            // like markup again, beyond the limits here.
            refuse();
        }
    }
};
} // namespace

bool isSafeToParse (const juce::String& text)
{
    return ReaderWalk (text).isSafe();
}
} // namespace PluginStateDocument
