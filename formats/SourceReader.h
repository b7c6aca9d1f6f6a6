#pragma once
// SourceReader: fonts back from C and assembler source: Rastrel's own
// arrays in every layout and dialect (their header comment says the layout),
// and hand-written arrays of 8-byte glyphs.

#include <optional>
#include <string>
#include <vector>

#include "core/Font.h"
#include "formats/ByteLayout.h"
#include "formats/SourceScanner.h"

namespace rastrel {

class OptionValues;

// The codes PlaceGlyphs keeps of `glyphs` glyphs from `firstCode` on, as
// [from, to]; false where it refuses the size or the window.
bool PlacedCodes(int64_t firstCode, size_t glyphs, std::optional<int64_t> count, std::optional<int64_t> windowFirst,
                 int64_t &from, int64_t &to);

// Glyphs in the font's own layout whose codes start at `firstCode`, put
// into a font of `count` characters (unset: 96 when every code lies in
// 32-127, else 256) from code `windowFirst` (unset: 32 for 96 characters,
// 0 for 256). Codes outside the font are left out with a note, as BDF
// leaves them; when none is inside, it is refused.
ReadResult PlaceGlyphs(const std::vector<GlyphBytes> &glyphs, int64_t firstCode, std::optional<int64_t> count,
                       std::optional<int64_t> windowFirst);

// The array `--name` names, or the first; an error names what the file holds.
const SourceArray *ChooseArray(const SourceFile &file, const OptionValues &options, std::string &error);

// The values of `array` as bytes 0-255, or the reason they are not.
bool ArrayBytes(const SourceArray &array, std::vector<uint8_t> &bytes, std::string &error);

// A font from scanned C or assembler source, with the read options name,
// scan, bit-order, invert, count and first-code. Rastrel's own arrays say
// their codes (first-code and count then choose the codes taken, as for
// every format that carries codes); a hand-written array's glyphs are the
// font's in order.
ReadResult ReadSourceFont(const SourceFile &file, const OptionValues &options);

// Whole files. C holds a plain array, a u8x8 font or a GFX font (a GFXfont
// first, unless --name names another array); assembler a byte list.
ReadResult ReadCSourceFile(const uint8_t *data, size_t size, const OptionValues &options);
ReadResult ReadAsmSourceFile(const uint8_t *data, size_t size, const OptionValues &options);

}  // namespace rastrel
