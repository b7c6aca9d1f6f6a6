/*
 * Repacks an 8 x 8 glyph between the font's own bytes and another byte layout, and turns layouts
 * into words and names. Encoding and decoding walk the same 64 pairs of byte index and bit
 * position through PixelOf and BitOf, which keeps them inverses of each other. The text tables are
 * indexed by ScanOrder's numeric value, so their entries must stay in the enum's order.
 */
#include "formats/ByteLayout.h"

#include "core/Font.h"

namespace rastrel {

namespace {

// Where pixel `position` of a line (0 = leftmost or top) sits in its byte.
int BitOf(int position, bool msbFirst) { return msbFirst ? 7 - position : position; }

// The row and column of pixel `position` of byte `index` in `scan`.
void PixelOf(ScanOrder scan, int index, int position, int &row, int &column)
{
    // Each case is one-to-one over 0 to 7, so no two bits share a pixel: in ColumnsRtl, byte 2 at
    // position 3 is column 5, row 3.
    switch (scan) {
    case ScanOrder::Rows: row = index; column = position; return;
    case ScanOrder::RowsUp: row = 7 - index; column = position; return;
    case ScanOrder::Columns: column = index; row = position; return;
    case ScanOrder::ColumnsRtl: column = 7 - index; row = position; return;
    }
}

}  // namespace

GlyphBytes EncodeGlyph(const uint8_t *glyph, ByteLayout layout)
{
    GlyphBytes out{};
    for (int index = 0; index < 8; ++index)
        for (int position = 0; position < 8; ++position) {
            int row = 0, column = 0;
            PixelOf(layout.scan, index, position, row, column);
            if (GlyphInk(glyph, row, column))
                out[index] = static_cast<uint8_t>(out[index] | 1 << BitOf(position, layout.msbFirst));
        }
    return out;
}

GlyphBytes DecodeGlyph(const uint8_t *bytes, ByteLayout layout)
{
    // Must start zeroed, since only set bits are written below.
    GlyphBytes glyph{};
    for (int index = 0; index < 8; ++index)
        for (int position = 0; position < 8; ++position) {
            if (!((bytes[index] >> BitOf(position, layout.msbFirst)) & 1))
                continue;
            int row = 0, column = 0;
            PixelOf(layout.scan, index, position, row, column);
            // The font's bit order applies here whatever msbFirst says: column 5 sets 0x04.
            glyph[row] = static_cast<uint8_t>(glyph[row] | 0x80 >> column);
        }
    return glyph;
}

std::string DescribeLayout(ByteLayout layout)
{
    static const char *const order[] = {"a row, from the top", "a row, from the bottom", "a column, from the left",
                                        "a column, from the right"};
    const bool rows = layout.scan == ScanOrder::Rows || layout.scan == ScanOrder::RowsUp;
    return std::string("Each byte is ") + order[static_cast<int>(layout.scan)] + "; bit " +
           (layout.msbFirst ? "7" : "0") + " is its " + (rows ? "leftmost" : "top") + " pixel.";
}

const std::vector<std::string> &ScanOrderNames()
{
    static const std::vector<std::string> names = {"rows", "rows-up", "columns", "columns-rtl"};
    return names;
}

std::string ScanOrderName(ScanOrder scan) { return ScanOrderNames()[static_cast<size_t>(scan)]; }

// The match is exact and case-sensitive, so "Rows" gives nullopt; the index found is the enum
// value.
std::optional<ScanOrder> ScanOrderByName(std::string_view name)
{
    const std::vector<std::string> &names = ScanOrderNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<ScanOrder>(i);
    return std::nullopt;
}

}  // namespace rastrel
