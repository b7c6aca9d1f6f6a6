#include "core/CutBits.h"

#include <array>

namespace rastrel {

uint8_t CutRow(uint8_t row, uint8_t mask, uint8_t dir)
{
    row = static_cast<uint8_t>(row & ~mask);
    unsigned result = 0;
    if (dir == kCutRight) {
        // Columns left to right; each kept one pushes what came before leftward.
        for (int j = 0; j < 8; ++j) {
            const int bit = 7 - j;
            if (!(mask >> bit & 1))
                result <<= 1;
            result |= (row >> bit) & 1u;
        }
        return static_cast<uint8_t>(result);
    }
    // Columns right to left; each kept one pushes what came before rightward.
    for (int j = 0; j < 8; ++j) {
        if (!(mask >> j & 1))
            result >>= 1;
        result |= ((row >> j) & 1u) << 7;
    }
    return static_cast<uint8_t>(result);
}

void CutBits(FontDocument &doc, uint8_t mask, uint8_t dir) { CutBits(doc, mask, dir, {0, doc.ChrCount - 1}); }

void CutBits(FontDocument &doc, uint8_t mask, uint8_t dir, GlyphRange range)
{
    // One mask and direction for every row: work out each row value once.
    std::array<uint8_t, 256> table;
    for (int v = 0; v < 256; ++v)
        table[v] = CutRow(static_cast<uint8_t>(v), mask, dir);
    uint8_t *const end = Glyph(doc, range.last) + kGlyphBytes;
    for (uint8_t *p = Glyph(doc, range.first); p < end; ++p)
        *p = table[*p];
}

}  // namespace rastrel
