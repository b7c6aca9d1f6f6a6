#pragma once
// The text preview's picture: a laid-out text drawn with the font's glyphs
// into 1-bit rows, each font pixel a block of scale x scale picture pixels.
//
// The rows are 1 bit per pixel, leftmost pixel in the top bit, 1 = ink, as a
// glyph's own bytes are. At a scale s a glyph row is exactly s bytes, so each
// cell starts on a byte and a row of the picture is built from whole bytes.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/TextLayout.h"

namespace rastrel {

constexpr int32_t kMinPreviewScale = 1;
constexpr int32_t kMaxPreviewScale = 8;

// What a character with no glyph shows: a frame of every other pixel.
constexpr std::array<uint8_t, 8> kMissingGlyphFrame = {0xAA, 0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0x55};

// The picture's size in pixels at `scale`.
constexpr int32_t PictureWidth(const TextGrid &grid, int32_t scale) { return grid.columns * 8 * scale; }
constexpr int32_t PictureHeight(const TextGrid &grid, int32_t scale) { return grid.rows * 8 * scale; }

// Draws every cell of `grid` with the glyphs of `font` (chrCount glyphs of 8
// bytes) into `bits`: PictureHeight rows of `stride` bytes, of which the
// first PictureWidth / 8 are written. A glyph index outside the font is drawn
// as the frame. Scales outside 1..8 draw nothing.
void DrawTextPicture(const TextGrid &grid, const uint8_t *font, int32_t chrCount, int32_t scale, uint8_t *bits,
                     std::ptrdiff_t stride);

}  // namespace rastrel
