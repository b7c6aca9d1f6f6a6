#pragma once
// ByteLayout: how the 64 pixels of a glyph are packed into 8 bytes for a
// display or a retro machine. A byte holds one row or one column; `scan`
// says which and in what order the bytes come, `msbFirst` which end of the
// byte the first pixel of the row (the leftmost) or column (the top) takes.
//
// The font itself always keeps rows top first with the leftmost pixel in
// bit 7 (rows + msb), so that layout leaves the bytes as they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rastrel {

enum class ScanOrder {
    Rows,        // byte k is row k, top to bottom
    RowsUp,      // byte k is row 7 - k, bottom to top
    Columns,     // byte k is column k, left to right (SSD1306 pages, u8x8)
    ColumnsRtl,  // byte k is column 7 - k, right to left
};

struct ByteLayout {
    ScanOrder scan = ScanOrder::Rows;
    bool msbFirst = true;  // the first pixel of a row or column in bit 7; false: in bit 0
};

inline bool operator==(ByteLayout a, ByteLayout b) { return a.scan == b.scan && a.msbFirst == b.msbFirst; }

using GlyphBytes = std::array<uint8_t, 8>;

// `glyph` is the font's 8 bytes (rows top first, leftmost pixel in bit 7).
GlyphBytes EncodeGlyph(const uint8_t *glyph, ByteLayout layout);
// The inverse: the font's 8 bytes from 8 bytes in `layout`.
GlyphBytes DecodeGlyph(const uint8_t *bytes, ByteLayout layout);

// "Each byte is a column, from the left; bit 7 is its top pixel."
std::string DescribeLayout(ByteLayout layout);

// The names the command line takes: "rows", "rows-up", "columns", "columns-rtl".
const std::vector<std::string> &ScanOrderNames();
std::string ScanOrderName(ScanOrder scan);
std::optional<ScanOrder> ScanOrderByName(std::string_view name);

}  // namespace rastrel
