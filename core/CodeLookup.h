#pragma once
// CodeLookup: from what a person types to the character it names, for "Go to
// code": a code in decimal ("65") or hexadecimal ("0x41"), or the character
// itself ("A", or quoted: "'7'"), found through the font's Unicode table
// when it has one, else taken as its own code.

#include <cstdint>
#include <string>

#include "core/FontDocument.h"

namespace rastrel {

// The code character c carries (32 + c in a 96-character font).
int32_t CodeOf(const FontDocument &doc, int32_t c);

// A code point as Unicode writes it: "U+0041", "U+1F600".
std::string CodePointText(char32_t c);

// False with the reason when the text names no character of the font.
bool FindCode(const FontDocument &doc, const std::u32string &text, int32_t &glyph, std::string &error);

}  // namespace rastrel
