#pragma once
// SheetFormat: a font as a picture of 8 x 8 cells in rows, PNG (through
// libpng) or BMP (read and written here: the format is small and fixed, and
// a hand-written reader checks every field before it trusts it).

#include <cstdint>

namespace rastrel {

// Pictures larger than this are refused before any pixel is decoded.
constexpr int kMaxSheetSide = 16384;
constexpr int64_t kMaxSheetPixels = int64_t(4) << 20;

// The resolution both pictures are written with: 96 dpi.
constexpr uint32_t kSheetPixelsPerMetre = 3780;

}  // namespace rastrel
