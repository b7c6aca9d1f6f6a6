#pragma once
// BdfFormat: Glyph Bitmap Distribution Format 2.1, the X11 and embedded
// bitmap font source.

#include "core/FontFormat.h"

namespace rastrel {

// No BDF line is longer than this; a longer one is refused, not buffered.
constexpr size_t kMaxBdfLine = 4096;

// Glyphs are placed on an 8 x 8 cell whose baseline leaves FONT_DESCENT rows
// below it (else the bounding box's descent, else 1). Glyphs outside the
// codes taken are left out and counted in a note; a glyph inside them whose
// ink falls outside the cell is refused by name.
ReadResult ReadBdf(const uint8_t *data, size_t size, const ReadOptions &options);

// 8 x 8 cells, FONT_ASCENT 7, FONT_DESCENT 1, an XLFD name, one STARTCHAR per
// glyph at code first + i.
WriteResult WriteBdf(const Font &font, const WriteOptions &options);

}  // namespace rastrel
