// Commodore program files: the load address, two bytes little-endian, then
// the bytes loaded there; here the font as Save writes it (rows top first,
// the leftmost pixel in bit 7, which is the C64's own character layout).
//
// The default load address, $3000, is where C64 programs usually keep a
// character set: the video chip sees 2 KB-aligned sets in its 16 KB bank,
// $3000 lies in the first bank outside the ROM font it sees at $1000-$1FFF,
// and a BASIC program from $0801 has 10 KB below it.

#include "formats/DisplayFormats.h"
#include "formats/Plural.h"
#include "formats/SourceOptions.h"

namespace rastrel {

const FormatDescriptor &RawDumpFormat();

namespace {

WriteResult WritePrg(const Font &font, const OptionValues &options)
{
    const int64_t address = options.Integer("load-address", kDefaultLoadAddress);
    if (address < 0 || address > 0xffff)
        return WriteFailure("a load address is 0 to 65535 (0xffff), not " + std::to_string(address));
    const size_t size = 8 * static_cast<size_t>(font.count);
    if (address + static_cast<int64_t>(size) > 0x10000)
        return WriteFailure("a font of " + std::to_string(size) + " bytes loaded at " + std::to_string(address) +
                            " runs past the end of memory (65535)");
    WriteResult result;
    result.ok = true;
    result.bytes.resize(2 + size);
    result.bytes[0] = static_cast<uint8_t>(address & 0xff);
    result.bytes[1] = static_cast<uint8_t>(address >> 8);
    std::copy(font.bytes.begin(), font.bytes.begin() + static_cast<long>(size), result.bytes.begin() + 2);
    return result;
}

// After the load address the file is a raw font. An offset, as for any
// dump, counts from the file's first byte (2 is where the font usually is).
ReadResult ReadPrg(const uint8_t *data, size_t size, const OptionValues &options)
{
    if (size < 2)
        return ReadFailure("a program file starts with a 2-byte load address, and this one holds " +
                           Plural(size, "byte", "bytes"));
    if (options.Has("offset"))
        return RawDumpFormat().read(data, size, options);
    const size_t loaded = size - 2;
    if (loaded != 768 && loaded != 2048)
        return ReadFailure("the program file holds " + Plural(loaded, "byte", "bytes") +
                           " after its 2-byte load address; a font is 768 or 2048 bytes (give an offset "
                           "into the file to take one out of more)");
    return RawDumpFormat().read(data + 2, loaded, options);
}

// A program file of a font is its load address and the font: 2 bytes more
// than a raw font, so a file of a raw font's size under the name is a raw
// font (with an offset, the two read alike).
bool HoldsLoadedFont(const uint8_t *, size_t size) { return size == 2 + 768 || size == 2 + 2048; }

// The font's own bytes: rows from the top, the leftmost pixel in bit 7.
std::optional<ByteLayout> PrgLayout(const OptionValues &) { return ByteLayout{}; }

}  // namespace

const FormatDescriptor &PrgFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "prg";
        f.description = "Commodore program file";
        f.extensions = {".prg"};
        f.namedFileTest = HoldsLoadedFont;
        f.read = ReadPrg;
        f.write = WritePrg;
        f.layout = PrgLayout;
        f.options = RawDumpFormat().options;
        f.options.push_back(LoadAddressOption());
        return f;
    }();
    return format;
}

}  // namespace rastrel
