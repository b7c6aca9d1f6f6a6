/*
 * Turns a grid of glyph indices into 1-bit rows by copying whole bytes, never setting single
 * pixels in the output. The public function picks the drawing template for its scale; that one
 * widens glyph bytes through a table, draws each glyph row once and repeats the finished line
 * downward. The caller owns the output buffer and must size it for the grid and scale beforehand,
 * since nothing here checks its length.
 */
#include "core/TextPicture.h"

#include <cstring>
#include <vector>

namespace rastrel {

namespace {

// Each glyph row byte stretched to S bytes: every pixel repeated S times.
template <int S>
using StretchTable = std::array<std::array<uint8_t, S>, 256>;

template <int S>
StretchTable<S> MakeStretchTable()
{
    StretchTable<S> table{};
    for (int value = 0; value < 256; ++value)
        for (int pixel = 0; pixel < 8; ++pixel) {
            // The top bit is pixel 0, the leftmost. At S = 3, value 0x20 has only pixel 2 set,
            // which covers bits 6 to 8 and so spans two bytes: 03 80 00.
            if (((value >> (7 - pixel)) & 1) == 0)
                continue;
            for (int k = 0; k < S; ++k) {
                const int bit = pixel * S + k;
                table[value][bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
            }
        }
    return table;
}

// One scale at a time, so each cell is a copy of a length known here.
template <int S>
void DrawAtScale(const TextGrid &grid, const uint8_t *font, int32_t chrCount, uint8_t *bits, std::ptrdiff_t stride)
{
    // Built on the first call at this scale and shared by later ones.
    static const StretchTable<S> stretch = MakeStretchTable<S>();
    static const uint8_t paper[8] = {};
    const size_t rowBytes = static_cast<size_t>(grid.columns) * S;
    std::vector<const uint8_t *> glyphs(grid.columns);
    for (int32_t row = 0; row < grid.rows; ++row) {
        for (int32_t column = 0; column < grid.columns; ++column) {
            const int32_t g = grid.At(row, column);
            // Blank is tested first: it is negative too, and the range test alone would draw it as
            // the missing-glyph frame.
            glyphs[column] = g == kBlank ? paper
                           : g >= 0 && g < chrCount ? font + 8 * g
                                                    : kMissingGlyphFrame.data();
        }
        for (int glyphRow = 0; glyphRow < 8; ++glyphRow) {
            // At S = 3, glyph row 2 of text row 1 starts at picture line (8 + 2) * 3 = 30.
            uint8_t *line = bits + stride * ((8 * row + glyphRow) * S);
            for (int32_t column = 0; column < grid.columns; ++column)
                std::memcpy(line + column * S, stretch[glyphs[column][glyphRow]].data(), S);
            // Only rowBytes are copied, so padding between the picture's width and the stride
            // keeps its contents.
            for (int k = 1; k < S; ++k)
                std::memcpy(line + stride * k, line, rowBytes);
        }
    }
}

}  // namespace

void DrawTextPicture(const TextGrid &grid, const uint8_t *font, int32_t chrCount, int32_t scale, uint8_t *bits,
                     std::ptrdiff_t stride)
{
    switch (scale) {
    case 1: DrawAtScale<1>(grid, font, chrCount, bits, stride); break;
    case 2: DrawAtScale<2>(grid, font, chrCount, bits, stride); break;
    case 3: DrawAtScale<3>(grid, font, chrCount, bits, stride); break;
    case 4: DrawAtScale<4>(grid, font, chrCount, bits, stride); break;
    case 5: DrawAtScale<5>(grid, font, chrCount, bits, stride); break;
    case 6: DrawAtScale<6>(grid, font, chrCount, bits, stride); break;
    case 7: DrawAtScale<7>(grid, font, chrCount, bits, stride); break;
    case 8: DrawAtScale<8>(grid, font, chrCount, bits, stride); break;
    default: break;
    }
}

}  // namespace rastrel
