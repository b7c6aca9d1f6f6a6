#pragma once
// From a client point back to what lies under it, and the pixel rule of the
// mouse: the editing area's geometry read the other way round.

#include <cstdint>

#include "core/ShiftState.h"

namespace rastrel {

namespace geom {

enum class GridSlot { None = -1, Left = 0, Middle = 1, Right = 2 };

// Which editing grid a client point falls in, with the position inside it.
// Each grid's hit area is the 128 x 128 square at its origin: the closing
// grid lines on its right and bottom lie outside.
struct GridHit {
    GridSlot slot = GridSlot::None;
    int32_t originX = 0;
    int32_t dx = 0;  // 0 to 127
    int32_t dy = 0;
};
GridHit HitGrid(int32_t x, int32_t y);

// The character picked at a client point in the character map, or -1. Pick
// cells are 18 x 18: a thumbnail and the gap to its right and below it.
int32_t HitMap(int32_t x, int32_t y, int32_t chrCount);

// Sets (ssLeft) or clears (ssRight) the pixel at (dx, dy) of an 8 x 8 glyph
// shown in a grid; both buttons clear, as the clear is taken from the old
// byte. Returns true when the glyph byte changed.
bool PlotGlyphPixel(uint8_t *glyph, int32_t dx, int32_t dy, TShiftState shift);

}  // namespace geom

}  // namespace rastrel
