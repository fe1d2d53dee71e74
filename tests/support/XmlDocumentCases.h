#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Documents for both state readers (host state and preset text). The valid ones carry
// gui_size 1.0, mode "MIDI Gate" (2) and a mix of 25; the hazards name the same values, so a
// reader that let them through would change something. Plain C++ only: the CLAP host test
// links no framework code.
namespace qgtest
{
// The framework's binary XML block around UTF-8 text, as a host hands state back:
// "VC2!", the 32-bit little-endian length (storedLength when given), the text, a zero byte.
inline std::vector<std::uint8_t> binaryStateBytes (const std::string& text, std::int64_t storedLength = -1)
{
    const auto length = static_cast<std::uint32_t> (storedLength < 0 ? static_cast<std::int64_t> (text.size()) : storedLength);
    std::vector<std::uint8_t> bytes { 0x56, 0x43, 0x32, 0x21 };

    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back (static_cast<std::uint8_t> (length >> shift));

    bytes.insert (bytes.end(), text.begin(), text.end());
    bytes.push_back (0);
    return bytes;
}

struct XmlDocumentCase
{
    const char* name;
    std::string text;
};

inline const std::string documentBody = "<PARAM id=\"mode\" value=\"2.0\"/><PARAM id=\"mix_amount\" value=\"25.0\"/>";

inline std::string repeated (const std::string& s, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

inline std::string documentWith (const std::string& beforeRoot, const std::string& insideRoot = documentBody)
{
    return beforeRoot + "<quoravelGate gui_size=\"1.0\">" + insideRoot + "</quoravelGate>";
}

// Valid documents that hosts and users produce; each restores its values.
inline std::vector<XmlDocumentCase> harmlessDocuments()
{
    return {
        { "stylesheet instruction before the root",
          documentWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"view.xsl\"?>\n") },
        { "comments holding <?", documentWith ("<!-- written by <?host?> -->\n",
                                               "<!-- <?not an instruction?> text -->" + documentBody) },
        { "instruction inside the root before an element", documentWith ("", "<?host note?>" + documentBody) },
        { "internal entity",
          documentWith ("<!DOCTYPE quoravelGate [\n  <!ENTITY wet \"25.0\">\n]>\n",
                        "<PARAM id=\"mode\" value=\"2.0\"/><PARAM id=\"mix_amount\" value=\"&wet;\"/>") },
        { "entities declared through a parameter entity, one holding %",
          documentWith ("<!DOCTYPE quoravelGate [\n  <!ENTITY % values \"<!ENTITY wet '25.0'>\">\n  %values;\n  <!ENTITY note \"100%\">\n]>\n",
                        "<PARAM id=\"mode\" value=\"2.0\"/><PARAM id=\"mix_amount\" value=\"&wet;\"/>") },
        { "more than 1024 < in comments",
          documentWith ("<!-- " + repeated ("<a>", 700) + " -->\n", "<!-- " + repeated ("<?", 700) + " -->" + documentBody) },
    };
}

// Text the framework's reader hangs, recurses or loops on, or would take minutes over; each
// is refused whole.
inline std::vector<XmlDocumentCase> readerHazards()
{
    const auto& body = documentBody;
    return {
        { "instruction inside an element before text", documentWith ("", "<?x?>text" + body) },
        { "instruction before spaced text", documentWith ("", body + "<?x?> \n <!-- c --> text") },
        { "instruction before a reference", documentWith ("", "<?x?>&amp;" + body) },
        { "instruction after a value that looks like a comment",
          "<quoravelGate gui_size=\"1.0\" note=\"<!--\"><?x?>text" + body + "</quoravelGate>-->" },
        { "entity referring to itself", documentWith ("<!DOCTYPE quoravelGate [<!ENTITY a \"x&a;\">]>", "&a;" + body) },
        { "entity referring to another", documentWith ("<!DOCTYPE quoravelGate [<!ENTITY a \"zb;&b;\"><!ENTITY b \"x\">]>", "&a;" + body) },
        { "parameter entity declaring an entity holding markup",
          documentWith ("<!DOCTYPE quoravelGate [<!ENTITY % p \"<!ENTITY e '<a><?x?>y</a>'>\"> %p;]>", "&e;" + body) },
        { "entity holding markup",
          documentWith ("<!DOCTYPE quoravelGate [<!ENTITY e \"<a><?x?>y</a>\">]>", "&e;" + body) },
        { "entities expanding beyond the limit",
          documentWith ("<!DOCTYPE quoravelGate [<!ENTITY big \"" + repeated ("x", 1000) + "\">]>",
                        "<x a=\"" + repeated ("&big;", 1100) + "\"/>" + body) },
        { "unknown reference holding markup", documentWith ("", "&<a><?x?>y</a>;" + body) },
        { "references without an end", documentWith ("", body + repeated ("&", 20000)) },
        { "many references in one value", documentWith ("", "<x a=\"" + repeated ("&#49;", 20000) + "\"/>" + body) },
        { "nested 2000 deep", documentWith ("", repeated ("<a>", 2000) + body) },
    };
}
} // namespace qgtest
