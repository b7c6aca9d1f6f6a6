#pragma once
// PsfFormat: Linux console fonts, PSF 1 and 2, plain or gzip-compressed.
// Only 8 x 8 glyphs are read; a Unicode table is ignored.

#include "core/FontFormat.h"

namespace rastrel {

// The largest a PSF font may unpack to: 512 glyphs of 8 x 8 and a generous
// Unicode table fit many times over.
constexpr size_t kMaxPsfBytes = 4u << 20;

ReadResult ReadPsf(const uint8_t *data, size_t size, const ReadOptions &options);

// 256 glyphs, glyph i at code first + i, the rest blank; PSF 2 unless the
// options ask for 1; gzip-compressed when they say so. No Unicode table.
WriteResult WritePsf(const Font &font, const WriteOptions &options);

}  // namespace rastrel
