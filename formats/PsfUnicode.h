#pragma once
// PsfUnicode: the Unicode table that follows a console font's glyphs, which
// says which characters each glyph shows. PSF 1 keeps it as 16-bit
// little-endian units (0xFFFE before sequences, 0xFFFF after each glyph),
// PSF 2 as UTF-8 (0xFE before sequences, 0xFF after each glyph).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Font.h"

namespace rastrel {

// No font needs more: a full console font maps a few thousand characters.
constexpr size_t kMaxPsfMappings = 65536;
constexpr size_t kMaxPsfSequence = 16;

struct PsfTableRead {
    bool ok = false;
    std::vector<GlyphUnicode> table;  // one entry per glyph read, up to `keep`
    std::string error;                // when !ok
    std::vector<std::string> notes;   // a table cut short, bytes that are no character
};

// Reads the table in `data` for `glyphs` glyphs of a PSF `version` (1 or 2)
// font, keeping the entries of the first `keep`.
PsfTableRead ReadPsfTable(int version, const uint8_t *data, size_t size, size_t glyphs, size_t keep);

// Appends the table for `glyphs` glyphs (entries past `table` are empty).
// PSF 1 holds only characters below U+10000; the number of mappings left out
// for that is returned.
size_t AppendPsfTable(int version, const std::vector<GlyphUnicode> &table, size_t glyphs, std::vector<uint8_t> &out);

// How many of the table's mappings AppendPsfTable leaves out for `version`.
size_t UnwritableMappings(int version, const std::vector<GlyphUnicode> &table);

}  // namespace rastrel
