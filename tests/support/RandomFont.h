#pragma once
// Random glyph bytes for tests: the first 8 x `count` bytes of a font buffer
// from a fixed seed, the rest zero.

#include <array>
#include <cstdint>
#include <random>

#include "core/FontDocument.h"

namespace testsupport {

template <size_t N>
void FillRandomFont(std::array<uint8_t, N> &font, int32_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    font.fill(0);
    for (int32_t i = 0; i < 8 * count && i < static_cast<int32_t>(N); ++i)
        font[i] = static_cast<uint8_t>(rng());
}

// The document holds `count` random glyphs.
inline void FillRandomFont(rastrel::FontDocument &doc, int32_t count, unsigned seed)
{
    doc.ChrCount = count;
    FillRandomFont(doc.FontBuf, count, seed);
}

}  // namespace testsupport
