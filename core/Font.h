#pragma once
// Font: what every font reader gives and every writer takes, and the results
// they return.
//
// An error is a single line with the reason and no file name: the caller
// knows the name and puts it in front. Readers trust nothing in their input
// and stay within kMaxInputBytes of input and a few megabytes of their own.
//
// Codes: glyph i of a font has code FirstCode + i, where the first code is 32
// for 96 characters and 0 for 256 unless the options say otherwise. Formats
// that carry codes use them; a 96-character font therefore holds the codes
// 32-127.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/FontDocument.h"

namespace rastrel {

// No input larger than this is read: a font of any format is far smaller.
constexpr size_t kMaxInputBytes = 64u << 20;

struct Font {
    std::array<uint8_t, kFontBufSize> bytes{};  // glyph i at 8i..8i+7, top row first, leftmost pixel in bit 7
    int32_t count = 256;                        // 96 or 256
    std::vector<GlyphUnicode> unicode;          // glyph i's mappings at i; empty: the font has no table
};

// Pixel (row, column) of a glyph's eight bytes as Font holds them.
inline bool GlyphInk(const uint8_t *glyph, int row, int column) { return (glyph[row] >> (7 - column)) & 1; }

inline bool operator==(const Font &a, const Font &b)
{
    return a.count == b.count && a.bytes == b.bytes && a.unicode == b.unicode;
}
inline bool operator!=(const Font &a, const Font &b) { return !(a == b); }

int32_t DefaultFirstCode(int32_t count);

// Glyph i's Unicode characters; none where the table stops short of it.
const GlyphUnicode &CharactersOf(const Font &font, int32_t i);
// Whether any glyph has a Unicode character.
bool HasCharacters(const Font &font);

struct ReadResult {
    bool ok = false;
    Font font;
    std::string error;               // one line, when !ok
    std::vector<std::string> notes;  // what a person should know about a read that worked
    // Set only by a reader that took everything the file holds: the write
    // options that give the file back as it was (a PSF's version, gzip), so
    // the editor may save the font over it. Unset when anything was left out.
    std::optional<std::map<std::string, std::string>> sameFile;
    // What a reader saw of the write options that made the file (an array's
    // name and byte layout), for OptionsThatWriteBack to prove by writing.
    std::map<std::string, std::string> writeGuess;
    // Set by a reader that read another file than the one it was handed (an
    // installed typeface asked for by family): that file's path.
    std::string readFrom;
};

struct WriteResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;               // one line, when !ok
    std::vector<std::string> notes;  // what was asked for and not written, each a line for a person
};

ReadResult ReadFailure(std::string reason);
WriteResult WriteFailure(std::string reason);

// The document's font as a format value, and a read font put into the
// document as a fresh untitled font (cursor on 0, nothing to save).
Font FontOf(const FontDocument &doc);
void ImportFont(FontDocument &doc, const Font &font);

}  // namespace rastrel
