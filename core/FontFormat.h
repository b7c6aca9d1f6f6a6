#pragma once
// FontFormat: what every font reader gives and every writer takes, their
// options, and the table of formats by name and file extension.
//
// Readers take the bytes of a file (the caller reads it) and give a font or
// one error; writers take a font and give bytes or one error. An error is a
// single line with the reason and no file name: the caller knows the name and
// puts it in front. Readers trust nothing in their input and stay within
// kMaxInputBytes of input and a few megabytes of their own.
//
// Codes: glyph i of a font has code FirstCode + i, where the first code is 32
// for 96 characters and 0 for 256 unless the options say otherwise. Formats
// that carry codes (PSF, BDF, the comments of C and assembler source) use
// them; a 96-character font therefore holds the codes 32-127.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Font.h"
#include "core/FontDocument.h"

namespace rastrel {

enum class BitOrder { LeftmostInBit7, LeftmostInBit0 };
enum class AsmSyntax { Gas, Db };

struct ReadOptions {
    std::optional<int64_t> offset;     // raw: where the first glyph starts in the file
    int32_t count = 0;                 // 96 or 256; 0 = what the file holds
    std::optional<int32_t> firstCode;  // code of glyph 0; unset = DefaultFirstCode(count)
    int32_t columns = 0;               // sheet: cells per row; 0 = from the picture's width
};

struct WriteOptions {
    std::optional<int32_t> firstCode;  // unset = DefaultFirstCode(font.count)
    int32_t psfVersion = 2;            // 1 or 2
    bool gzip = false;                 // PSF: compressed, for a .gz name
    BitOrder bitOrder = BitOrder::LeftmostInBit7;  // C and assembler
    bool invert = false;                           // C and assembler: ink is 0
    bool binary = false;                           // C and assembler: binary literals, not hex
    std::string name = "font";                     // array or label name; BDF family name
    AsmSyntax asmSyntax = AsmSyntax::Gas;
    int32_t columns = 16;  // sheet: 16 or 32
    int32_t scale = 1;     // sheet: 1-8 pixels per font pixel
};

enum class FormatId { Raw, Psf, Bdf, C, Asm, Png, Bmp };

struct FormatInfo {
    FormatId id;
    const char *name;         // as --from / --to take it
    const char *description;  // for file dialogs and help
    std::vector<std::string> extensions;  // with the dot, lower case; the first is the usual one
    bool readable;
    bool writable;
};

const std::vector<FormatInfo> &AllFormats();
const FormatInfo &Info(FormatId id);
std::optional<FormatId> FormatByName(std::string_view name);
// From the end of a path, case-insensitive (".psf.gz" is PSF).
std::optional<FormatId> FormatByExtension(std::string_view path);
// From the first bytes: PSF (plain or gzip), BDF, PNG, BMP. Raw has no mark.
std::optional<FormatId> FormatByContent(const uint8_t *data, size_t size);
// What an input file is: its extension, else its content, else raw.
FormatId DetectInputFormat(std::string_view path, const uint8_t *data, size_t size);
// True for a name ending in ".gz", which a PSF writer compresses.
bool IsGzipName(std::string_view path);
// "PSF console font (*.psf *.psfu *.psf.gz *.psfu.gz)", as file dialogs list it.
std::string NameFilter(const FormatInfo &info);

// The document's font as a format value, and a read font put into the
// document as a fresh untitled font (cursor on 0, nothing to save).
Font FontOf(const FontDocument &doc);
void ImportFont(FontDocument &doc, const Font &font);

}  // namespace rastrel
