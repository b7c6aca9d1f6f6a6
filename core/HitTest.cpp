/*
 * Maps client points to a grid position or a character cell, and applies mouse buttons to a
 * glyph's bytes. The dx and dy that HitGrid reports are in the form PlotGlyphPixel takes.
 */
#include "core/HitTest.h"

#include "core/Geometry.h"

namespace rastrel {

namespace geom {

GridHit HitGrid(int32_t x, int32_t y)
{
    GridHit hit;
    if (y < kGridTop || y >= kGridTop + kGridHitSize)
        return hit;
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t origin = kGridOrigins[slot];
        if (x >= origin && x < origin + kGridHitSize) {
            hit.slot = static_cast<GridSlot>(slot);
            hit.originX = origin;
            hit.dx = x - origin;
            hit.dy = y - kGridTop;
            return hit;
        }
    }
    return hit;
}

int32_t HitMap(int32_t x, int32_t y, int32_t chrCount)
{
    // The range test must come before the division, which rounds toward zero and would put points
    // just left of or above the map in cell 0.
    if (y < kMapTop || y >= MapBottom(chrCount) || x < kMapLeft || x >= kMapPickRight)
        return -1;
    return ((y - kMapTop) / kThumbPitch) * kMapColumns + (x - kMapLeft) / kThumbPitch;
}

bool PlotGlyphPixel(uint8_t *glyph, int32_t dx, int32_t dy, TShiftState shift)
{
    if (dx < 0 || dx >= kGridHitSize || dy < 0 || dy >= kGridHitSize)
        return false;  // not a pixel of the glyph
    // Each glyph pixel is 16 screen pixels wide: dx 37 gives column 2 and mask 0x20.
    const int column = dx >> 4;
    const int row = dy >> 4;
    const uint8_t mask = static_cast<uint8_t>(128 >> column);
    const uint8_t old = glyph[row];
    uint8_t now = old;
    if (shift & ssLeft)
        now = old | mask;
    if (shift & ssRight)
        now = old & static_cast<uint8_t>(~mask);
    glyph[row] = now;
    return now != old;
}

}  // namespace geom

}  // namespace rastrel
