#pragma once
// The text preview's rules: which glyph shows a typed character, and where
// each character of a text falls in a grid of 8 x 8 cells.
//
// Characters are Unicode code points (char32_t), so one beyond the Basic
// Multilingual Plane is one character and takes one cell. Line breaks and
// tabs are layout, never glyphs, in every code page:
// - "\n", "\r", "\r\n", U+2028 and U+2029 end a line;
// - a tab moves on to the next multiple of 8 columns, leaving paper;
// - a line longer than the wrap width goes on in the next row: the word after
//   the row's last blank or tab moves down whole; a word longer than the row
//   breaks where the row ends.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/FontDocument.h"

namespace rastrel {

// How a 256-character font's glyphs are read as characters. A 96-character
// font has no choice: the codes 32-127 are its glyphs 0-95.
enum class CodePage : uint8_t {
    Pc437,           // the PC's screen set, with its pictures in 1-31 and 127
    Latin1,          // ISO 8859-1: its graphic characters only (no controls)
    CharacterCodes,  // the code point itself, 0-255
    FontTable,       // the font's own Unicode table, for a font of either count that has one
};

constexpr int32_t kNoGlyph = -1;  // a character the font cannot show: a dotted frame
constexpr int32_t kBlank = -2;    // paper: tab fill and the room after a short line
constexpr int32_t kTabColumns = 8;

// The Unicode character each byte of code page 437 shows on screen.
const std::array<char32_t, 256> &Pc437Characters();

// The glyph that shows `ch` in a font of `chrCount` (96 or 256) characters,
// or kNoGlyph. In a 96-character font the page is not consulted.
int32_t GlyphForCharacter(char32_t ch, int32_t chrCount, CodePage page);

// A text laid out in cells, row by row. There is always at least one row and
// one column, so even an empty text has a picture (of paper).
struct TextGrid {
    int32_t columns = 1;
    int32_t rows = 1;
    std::vector<int32_t> cells = std::vector<int32_t>(1, kBlank);  // glyph, kNoGlyph or kBlank
    bool cut = false;  // rows past the limit were left out

    int32_t At(int32_t row, int32_t column) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

// Lays out `text`; rows wrap after `wrapColumns` cells (at least 1) and no
// more than `maxRows` rows (at least 1) are kept. With CodePage::FontTable a
// character is shown by the first glyph `unicode` gives it alone.
TextGrid LayOutText(std::u32string_view text, int32_t chrCount, CodePage page, int32_t wrapColumns,
                    int32_t maxRows, const std::vector<GlyphUnicode> *unicode = nullptr);

// The cell under pixel (x, y) of the grid's picture drawn at `scale`: a glyph
// index, kNoGlyph, or kBlank (paper, or outside the picture).
int32_t CellAt(const TextGrid &grid, int32_t scale, int32_t x, int32_t y);

}  // namespace rastrel
