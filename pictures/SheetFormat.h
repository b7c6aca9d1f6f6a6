#pragma once
// SheetFormat: a font as a picture of 8 x 8 cells in rows (PNG or BMP), read
// and written through QImage.

#include "core/FontFormat.h"

namespace rastrel {

// Pictures larger than this are refused before any pixel is decoded.
constexpr int kMaxSheetSide = 16384;
constexpr int64_t kMaxSheetPixels = int64_t(4) << 20;

// Cells of 8 x 8 picture pixels times a scale; the columns are given, or
// taken from the width: the smallest scale that makes 96 or 256 cells, else
// cells of 8 x 8 pixels. Any depth; a pixel darker than mid grey (over white,
// where it is transparent) is ink. A sheet of exactly 96 cells holds the
// codes 32-127; any other holds code i in cell i, row by row.
ReadResult ReadSheet(const uint8_t *data, size_t size, const ReadOptions &options);

// 16 or 32 columns, each font pixel a square of `scale` picture pixels,
// black ink on white, one bit per pixel; PNG or BMP as `format` says.
WriteResult WriteSheet(const Font &font, const WriteOptions &options, FormatId format);

}  // namespace rastrel
