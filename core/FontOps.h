#pragma once
// Whole-font byte operations of the Font and Font FX menus. They rewrite the
// font's bytes (0 .. 8 * ChrCount - 1) and leave the rest of FontBuf alone,
// except the two byte swaps, which always re-lay all 2048 bytes. None of
// them touches Changed: the window's history derives it.

#include "core/FontDocument.h"

namespace rastrel {

// Glyph c becomes the old glyph (c + 1) mod ChrCount / (c - 1) mod ChrCount.
void ShiftLeft1Chr(FontDocument &doc);
void ShiftRight1Chr(FontDocument &doc);

// b | (b >> 1): ink also inks the pixel to its right; column 7 does not wrap.
void BoldFont(FontDocument &doc);

// Every glyph replaced by the paper pixels next to its ink: 4 neighbours for
// the thin contour, 8 for the bold one; the outside of the glyph is paper.
void TraceThinContour(FontDocument &doc);
void TraceBoldContour(FontDocument &doc);

// Even offsets AND 0xAA, odd offsets AND 0x55: a checkerboard mask.
void GridOverlay(FontDocument &doc);

void DoubleLeftNibble(FontDocument &doc);  // left four pixels copied over the right four
void ClearLeftNibble(FontDocument &doc);   // b & 0x0F
void ClearRightNibble(FontDocument &doc);  // b & 0xF0

// Glyph order <-> eight planes of 256 bytes (plane r = row r of every char).
void SwapBytesLH(FontDocument &doc);
void SwapBytesHL(FontDocument &doc);

// 96 <-> 256 characters. Bytes 768 .. 2047 become 0 either way; going down,
// CurChr is lowered to 95 at most.
void ConvertTo256(FontDocument &doc);
void ConvertTo96(FontDocument &doc);

}  // namespace rastrel
