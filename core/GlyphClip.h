#pragma once
// GlyphClip: a run of glyphs as it travels through the system clipboard
// between editors: each glyph's code, its eight bytes and its Unicode
// characters. Encoded as short lines of text (the payload of the program's
// own clipboard type), and as hex rows a person can read or paste into a
// source file. Decoding trusts nothing: the text may come from any program.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FontDocument.h"

namespace rastrel {

// No more glyphs than a font holds travel in one clip.
constexpr size_t kMaxClipGlyphs = 256;

struct ClipGlyph {
    int32_t code = 0;                     // the character code it had in its font
    std::array<uint8_t, kGlyphBytes> bytes{};
    GlyphUnicode unicode;                 // empty: its font had no table
};

struct GlyphClip {
    std::string origin;  // which editor window wrote it (see EncodeClip)
    std::vector<ClipGlyph> glyphs;
};

// The glyphs of `range` in the document, with their codes and characters.
GlyphClip ClipOf(const FontDocument &doc, GlyphRange range);

// "rastrel-glyphs 1", the origin, then one line per glyph:
// "65 183C667E66666600 U+0041", sequences joined by "+".
std::string EncodeClip(const GlyphClip &clip);
// False with the reason when the text is not a clip this program wrote.
bool DecodeClip(std::string_view text, GlyphClip &clip, std::string &error);

// One line per glyph, "0x41: 18 3C 66 7E 66 66 66 00".
std::string ClipHexRows(const GlyphClip &clip);

}  // namespace rastrel
