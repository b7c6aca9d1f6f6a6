#pragma once
// Cut bits: remove the marked pixel columns from every row of the font and
// close up the kept pixels toward the left or the right edge.

#include <cstdint>

#include "core/FontDocument.h"

namespace rastrel {

// CutMask uses the glyph bit order: bit 7 is column 0. CutDir 1 closes up to
// the right; any other value to the left.
constexpr uint8_t kCutLeft = 0;
constexpr uint8_t kCutRight = 1;

// One row with the marked columns removed and the kept ones closed up.
uint8_t CutRow(uint8_t row, uint8_t mask, uint8_t dir);

// Every byte of the font (0 .. 8 * ChrCount - 1) through CutRow.
void CutBits(FontDocument &doc, uint8_t mask, uint8_t dir);
// The same on the glyphs first..last only (a selection).
void CutBits(FontDocument &doc, uint8_t mask, uint8_t dir, GlyphRange range);

}  // namespace rastrel
