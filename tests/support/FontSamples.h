#pragma once
// Fonts and byte strings for the format tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Font.h"
#include "support/RandomFont.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string &text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }

// A font of `count` characters with random pixels; the bytes past it stay 0,
// as every reader leaves them.
inline rastrel::Font RandomFont(int32_t count, uint32_t seed)
{
    rastrel::Font font;
    font.count = count;
    FillRandomFont(font.bytes, count, seed);
    return font;
}

// Glyph i row r = i + 16 r: every byte differs from its neighbours.
inline rastrel::Font PatternFont(int32_t count)
{
    rastrel::Font font;
    font.count = count;
    for (int32_t i = 0; i < count; ++i)
        for (int32_t r = 0; r < 8; ++r)
            font.bytes[static_cast<size_t>(8 * i + r)] = static_cast<uint8_t>(i + 16 * r);
    return font;
}

}  // namespace testsupport
