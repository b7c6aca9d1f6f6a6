/*
 * Whole-font edits that rewrite the document's glyph buffer in place. Most run over the first
 * ChrCount glyphs, while the two byte swaps rearrange the full 2048 bytes whatever the count. The
 * one-character shifts and the size conversions also adjust the Unicode table, so entry c still
 * belongs to glyph c. Nothing here sets Changed.
 */
#include "core/FontOps.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

namespace {

constexpr int kSmallFontBytes = 96 * kGlyphBytes;

int32_t FontBytes(const FontDocument &doc) { return kGlyphBytes * doc.ChrCount; }

template <typename F>
void ForEachFontByte(FontDocument &doc, F f)
{
    uint8_t *p = doc.FontBuf.data();
    const int32_t n = FontBytes(doc);
    for (int32_t i = 0; i < n; ++i)
        p[i] = f(p[i]);
}

uint8_t Spread(uint8_t row) { return static_cast<uint8_t>(row | (row >> 1) | (row << 1)); }

// The contour a row at a time: the neighbours of row r are the rows above and
// below and the row itself shifted one column either way; shifted-out bits and
// the rows outside the glyph are paper. Ink pixels never stay ink.
template <bool Diagonals>
void TraceContour(FontDocument &doc)
{
    for (int32_t c = 0; c < doc.ChrCount; ++c) {
        uint8_t *g = Glyph(doc, c);
        // A blank row on each side lets rows 0 and 7 skip edge tests. Working from a copy matters
        // because g[r] is overwritten while row r + 1 still needs its old value.
        uint8_t in[kGlyphBytes + 2] = {};
        std::memcpy(in + 1, g, kGlyphBytes);
        for (int r = 0; r < kGlyphBytes; ++r) {
            const uint8_t up = in[r], row = in[r + 1], down = in[r + 2];
            uint8_t near = static_cast<uint8_t>((row >> 1) | (row << 1));
            near |= Diagonals ? static_cast<uint8_t>(Spread(up) | Spread(down))
                              : static_cast<uint8_t>(up | down);
            // A lone pixel 0x10 gives 0x28 in its own row; the rows above and below get 0x10, or
            // 0x38 with Diagonals.
            g[r] = static_cast<uint8_t>(near & ~row);
        }
    }
}

}  // namespace

void ShiftLeft1Chr(FontDocument &doc)
{
    uint8_t *p = doc.FontBuf.data();
    const int32_t n = FontBytes(doc);
    uint8_t first[kGlyphBytes];
    std::memcpy(first, p, kGlyphBytes);
    std::memmove(p, p + kGlyphBytes, n - kGlyphBytes);
    std::memcpy(p + n - kGlyphBytes, first, kGlyphBytes);
    // The guard also keeps begin() + 1 valid, since an empty table has no such position.
    if (!doc.Unicode.empty())
        std::rotate(doc.Unicode.begin(), doc.Unicode.begin() + 1, doc.Unicode.end());
}

void ShiftRight1Chr(FontDocument &doc)
{
    uint8_t *p = doc.FontBuf.data();
    const int32_t n = FontBytes(doc);
    uint8_t last[kGlyphBytes];
    std::memcpy(last, p + n - kGlyphBytes, kGlyphBytes);
    std::memmove(p + kGlyphBytes, p, n - kGlyphBytes);
    std::memcpy(p, last, kGlyphBytes);
    // Reverse iterators turn the left rotation into a right one: the last entry comes first.
    if (!doc.Unicode.empty())
        std::rotate(doc.Unicode.rbegin(), doc.Unicode.rbegin() + 1, doc.Unicode.rend());
}

void BoldFont(FontDocument &doc)
{
    ForEachFontByte(doc, [](uint8_t b) { return static_cast<uint8_t>(b | (b >> 1)); });
}

void TraceThinContour(FontDocument &doc) { TraceContour<false>(doc); }
void TraceBoldContour(FontDocument &doc) { TraceContour<true>(doc); }

void GridOverlay(FontDocument &doc)
{
    uint8_t *p = doc.FontBuf.data();
    const int32_t n = FontBytes(doc);
    // Glyphs have eight rows, so even k is an even row in each of them and the two masks form a
    // checkerboard.
    for (int32_t k = 0; k < n; k += 2) {
        p[k] &= 0xAA;
        p[k + 1] &= 0x55;
    }
}

void DoubleLeftNibble(FontDocument &doc)
{
    ForEachFontByte(doc, [](uint8_t b) { return static_cast<uint8_t>((b & 0xF0) | (b >> 4)); });
}

void ClearLeftNibble(FontDocument &doc)
{
    ForEachFontByte(doc, [](uint8_t b) { return static_cast<uint8_t>(b & 0x0F); });
}

void ClearRightNibble(FontDocument &doc)
{
    ForEachFontByte(doc, [](uint8_t b) { return static_cast<uint8_t>(b & 0xF0); });
}

// Groups bytes by row instead of by glyph: row 2 of glyph 65 moves from byte 522 to 577.
// SwapBytesHL is the exact inverse.
void SwapBytesLH(FontDocument &doc)
{
    std::array<uint8_t, kFontBufSize> out;
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < kGlyphBytes; ++r)
            out[256 * r + c] = doc.FontBuf[kGlyphBytes * c + r];
    doc.FontBuf = out;
}

void SwapBytesHL(FontDocument &doc)
{
    std::array<uint8_t, kFontBufSize> out;
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < kGlyphBytes; ++r)
            out[kGlyphBytes * c + r] = doc.FontBuf[256 * r + c];
    doc.FontBuf = out;
}

void ConvertTo256(FontDocument &doc)
{
    std::fill(doc.FontBuf.begin() + kSmallFontBytes, doc.FontBuf.end(), 0);
    doc.ChrCount = 256;
    // Resizing an empty table would create one for a font that has none.
    if (!doc.Unicode.empty())
        doc.Unicode.resize(256);
}

void ConvertTo96(FontDocument &doc)
{
    std::fill(doc.FontBuf.begin() + kSmallFontBytes, doc.FontBuf.end(), 0);
    // Keeps CurChr below the new count: 200 becomes 95.
    doc.CurChr = std::min<int32_t>(doc.CurChr, 95);
    doc.ChrCount = 96;
    if (!doc.Unicode.empty())
        doc.Unicode.resize(96);
}

}  // namespace rastrel
