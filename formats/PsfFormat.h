#pragma once
// PsfFormat: Linux console fonts, PSF 1 and 2, plain or gzip-compressed.
// Only 8 x 8 glyphs are read; a Unicode table is ignored.

#include <cstddef>

namespace rastrel {

// The largest a PSF font may unpack to: 512 glyphs of 8 x 8 and a generous
// Unicode table fit many times over.
constexpr size_t kMaxPsfBytes = 4u << 20;

}  // namespace rastrel
