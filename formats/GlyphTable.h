#pragma once
// GlyphTable: the glyphs a reader found, by code, and the one rule that picks
// a 96- or 256-character font out of them (count, first code, notes).

#include <cstdint>
#include <string>
#include <vector>

#include "formats/FormatRegistry.h"

namespace rastrel {

struct GlyphTable {
    const char *holder = "file";   // names what holds the glyphs in messages: "font", "sheet"
    int32_t firstCode = 0;         // code of entry 0
    std::vector<uint8_t> bytes;    // 8 per entry, as in Font
    std::vector<uint8_t> present;  // 1 per entry; empty = every entry is present
    int32_t uncoded = 0;           // glyphs found without a code the table can hold
    int32_t repeated = 0;          // glyphs of a code an earlier glyph has, left out
    std::vector<GlyphUnicode> unicode;  // each entry's characters; empty = the file has no table
    // A format that numbers its glyphs from 0 holds the codes 0 to heldCodes - 1,
    // blank where it has no entry, so a window may reach past its entries. 0:
    // only the entries' codes are held.
    int32_t heldCodes = 0;

    int32_t Size() const { return static_cast<int32_t>(bytes.size() / 8); }
    bool Present(int32_t entry) const { return present.empty() || present[static_cast<size_t>(entry)] != 0; }
};

// The codes a read takes: first .. first + count - 1.
struct CodeWindow {
    int32_t count = 0;
    int32_t first = 0;
};

// Count: the requested one ("count"), else 256 when the codes held cover 0-255 and
// the table holds a glyph outside 32-127, else 96. First code: the requested
// one, else 32 for 96 characters and 0 for 256 ("take-from"). Fails when the
// window leaves the codes held.
bool ChooseWindow(const GlyphTable &table, const OptionValues &options, CodeWindow &window, std::string &error);

// The font in the window; missing entries are blank. Notes any glyphs the
// window leaves out, and how many of its codes have no glyph.
ReadResult TakeWindow(const GlyphTable &table, const CodeWindow &window);

// ChooseWindow, then TakeWindow.
ReadResult TakeFont(const GlyphTable &table, const OptionValues &options);

// "codes 32-127"
std::string CodeRange(int64_t first, int64_t count);

// The note of a read that left codes blank for want of a glyph.
std::string MissingCharactersNote(uint64_t missing);

}  // namespace rastrel
