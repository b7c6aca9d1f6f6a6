#include "core/GlyphTransforms.h"

namespace rastrel {

namespace {

// A glyph as one 64-bit word: row 0 in the top byte, column 0 in the top bit
// of each byte, so pixel (r, c) is bit 63 - (8r + c).
uint64_t Load(const uint8_t *g)
{
    uint64_t x = 0;
    for (int r = 0; r < kGlyphBytes; ++r)
        x = (x << 8) | g[r];
    return x;
}

void Store(uint8_t *g, uint64_t x)
{
    for (int r = kGlyphBytes - 1; r >= 0; --r) {
        g[r] = static_cast<uint8_t>(x);
        x >>= 8;
    }
}

// Swaps pixel (r, c) with (c, r): three rounds of block swaps (2x2, 4x4, 8x8).
uint64_t Transpose(uint64_t x)
{
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}

// Reverses the bit order inside every byte (left and right swap).
uint64_t ReverseBytesBits(uint64_t x)
{
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
    return x;
}

uint64_t ReverseRows(uint64_t x) { return __builtin_bswap64(x); }

}  // namespace

void ScrollUp(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    const uint8_t top = g[0];
    for (int r = 0; r < 7; ++r)
        g[r] = g[r + 1];
    g[7] = top;
}

void ScrollDown(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    const uint8_t bottom = g[7];
    for (int r = 7; r > 0; --r)
        g[r] = g[r - 1];
    g[0] = bottom;
}

void ScrollLeft(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    for (int r = 0; r < kGlyphBytes; ++r)
        g[r] = static_cast<uint8_t>((g[r] << 1) | (g[r] >> 7));
}

void ScrollRight(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    for (int r = 0; r < kGlyphBytes; ++r)
        g[r] = static_cast<uint8_t>((g[r] >> 1) | (g[r] << 7));
}

void Inverse(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    for (int r = 0; r < kGlyphBytes; ++r)
        g[r] = static_cast<uint8_t>(g[r] ^ 0xFF);
}

// out(r, c) = in(7 - c, r): the transpose mirrored left to right.
void RotateClockwise(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    Store(g, ReverseBytesBits(Transpose(Load(g))));
}

// out(r, c) = in(c, 7 - r): the transpose mirrored top to bottom.
void RotateCounterClockwise(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    Store(g, ReverseRows(Transpose(Load(g))));
}

void MirrorHorizontal(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    Store(g, ReverseBytesBits(Load(g)));
}

void MirrorVertical(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    Store(g, ReverseRows(Load(g)));
}

void ClearGlyph(FontDocument &doc, int32_t c)
{
    uint8_t *g = Glyph(doc, c);
    for (int r = 0; r < kGlyphBytes; ++r)
        g[r] = 0;
}

void TransformAll(FontDocument &doc, GlyphTransform transform) { TransformRange(doc, transform, {0, doc.ChrCount - 1}); }

void TransformRange(FontDocument &doc, GlyphTransform transform, GlyphRange range)
{
    for (int32_t c = range.first; c <= range.last; ++c)
        transform(doc, c);
}

}  // namespace rastrel
