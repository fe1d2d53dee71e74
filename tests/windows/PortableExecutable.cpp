/*
 * Reads the headers of a 64-bit Windows binary from the bytes of its file and keeps the machine
 * type, the DLL flag, the exported names and the imported module names. The constructor does all
 * the work in one pass: it loads the file, checks the DOS and NT headers, collects the section
 * table and then walks the export and import directories. Those directories hold addresses
 * relative to the loaded image, which atRva turns into places in the file, so the sections must be
 * collected first. An early return leaves isValid false, possibly with some results already filled
 * in, so callers check it before the rest.
 */
#include "PortableExecutable.h"

#include <windows.h>

#include <cstring>

namespace qgtest
{
namespace
{
template <typename T>
bool readAt (const juce::MemoryBlock& data, std::size_t offset, T& out)
{
    if (offset + sizeof (T) > data.getSize())
        return false;
    // The bytes are copied out because a header may start at an offset that is not aligned for its
    // type.
    std::memcpy (&out, static_cast<const char*> (data.getData()) + offset, sizeof (T));
    return true;
}
} // namespace

PortableExecutable::PortableExecutable (const juce::File& file)
{
    if (! file.loadFileAsData (data))
        return;

    IMAGE_DOS_HEADER dos {};
    IMAGE_NT_HEADERS64 nt {};
    // The order matters: e_lfanew is used only after the DOS header has been read and recognised.
    // The 32-bit optional header has another layout, so its magic number is rejected here.
    if (! readAt (data, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE
        || ! readAt (data, (std::size_t) dos.e_lfanew, nt) || nt.Signature != IMAGE_NT_SIGNATURE
        || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return;

    machineType = nt.FileHeader.Machine;
    dll = (nt.FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;

    // The section table starts right after the optional header, whose length the file states
    // itself. With e_lfanew 128, 24 bytes up to the optional header and a length of 240, the table
    // starts at 392.
    const auto sectionTable = (std::size_t) dos.e_lfanew + offsetof (IMAGE_NT_HEADERS64, OptionalHeader)
                              + nt.FileHeader.SizeOfOptionalHeader;
    for (int i = 0; i < nt.FileHeader.NumberOfSections; ++i)
    {
        IMAGE_SECTION_HEADER header {};
        if (! readAt (data, sectionTable + (std::size_t) i * sizeof (header), header))
            return;
        sections.push_back ({ header.VirtualAddress, header.Misc.VirtualSize, header.PointerToRawData, header.SizeOfRawData });
    }

    const auto text = [this] (std::uint32_t rva)
    {
        const auto* start = reinterpret_cast<const char*> (atRva (rva, 1));
        return start != nullptr ? juce::String (start) : juce::String();
    };

    const auto& exportEntry = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (exportEntry.Size != 0)
    {
        const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*> (atRva (exportEntry.VirtualAddress, sizeof (IMAGE_EXPORT_DIRECTORY)));
        if (directory == nullptr)
            return;
        // AddressOfNames leads to an array of addresses, one for each name, not to the text
        // itself. Functions exported by ordinal alone have no entry there and so do not appear in
        // the list.
        const auto* names = reinterpret_cast<const DWORD*> (atRva (directory->AddressOfNames, directory->NumberOfNames * sizeof (DWORD)));
        for (DWORD i = 0; names != nullptr && i < directory->NumberOfNames; ++i)
            exports.add (text (names[i]));
    }

    const auto& importEntry = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (std::uint32_t rva = importEntry.VirtualAddress; importEntry.Size != 0; rva += sizeof (IMAGE_IMPORT_DESCRIPTOR))
    {
        const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*> (atRva (rva, sizeof (IMAGE_IMPORT_DESCRIPTOR)));
        // The import table carries no count; a descriptor filled with zeros marks its end.
        // Delay-loaded modules are kept in a different directory and are not listed here.
        if (descriptor == nullptr || descriptor->Name == 0)
            break;
        imports.add (text (descriptor->Name));
    }

    valid = true;
}

// Returns a pointer into data, or null when no section covers the range or the file is too short
// for it. With a section at address 0x2000 stored at file offset 0x600, address 0x2010 leads to
// offset 0x610.
const std::uint8_t* PortableExecutable::atRva (std::uint32_t rva, std::size_t size) const
{
    for (const auto& s : sections)
    {
        if (rva >= s.rva && rva + size <= s.rva + std::max (s.size, s.fileSize))
        {
            const auto offset = (std::size_t) s.fileOffset + (rva - s.rva);
            if (offset + size > data.getSize())
                return nullptr;
            return static_cast<const std::uint8_t*> (data.getData()) + offset;
        }
    }
    return nullptr;
}
} // namespace qgtest
