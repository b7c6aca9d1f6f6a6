#pragma once
// Where everything sits on the client area, in client pixels. Drawing and
// mouse editing both take their positions from here.

#include <cstdint>

namespace rastrel {

namespace geom {

constexpr int kClientWidth = 595;
constexpr int kClientHeight96 = 251;
constexpr int kClientHeight256 = 341;  // five more 18-pixel map rows

constexpr int ClientHeightFor(int32_t chrCount) { return chrCount == 256 ? kClientHeight256 : kClientHeight96; }

// Editing grids: 8 x 8 cells of 16 pixels, lines shared, 129 x 129 drawn.
constexpr int kGridTop = 10;
constexpr int kLeftGridX = 10;
constexpr int kMiddleGridX = 145;
constexpr int kRightGridX = 280;
constexpr int kCellPitch = 16;
constexpr int kCellSize = 17;
constexpr int kGridHitSize = 128;  // the last grid line lies outside the hit area
constexpr int kGridExtent = 129;   // 8 cells of 16 plus the closing line
constexpr int kGridOrigins[3] = {kLeftGridX, kMiddleGridX, kRightGridX};

// Left edge of the cell of glyph bit j (bit 7 is the leftmost column).
constexpr int CellLeftOfBit(int gridX, int bit) { return gridX + 112 - kCellPitch * bit; }

// Character map: 16 x 16 thumbnails on an 18-pixel pitch, 32 to a row.
constexpr int kMapLeft = 10;
constexpr int kMapTop = 190;
constexpr int kThumbPitch = 18;
constexpr int kThumbSize = 16;
constexpr int kMapColumns = 32;

constexpr int ThumbLeft(int32_t c) { return kMapLeft + kThumbPitch * (c & 31); }
constexpr int ThumbTop(int32_t c) { return kMapTop + kThumbPitch * (c >> 5); }
constexpr int MapRows(int32_t chrCount) { return chrCount / kMapColumns; }
// One past the map's last pick row (and its last ring pixel row is one less).
constexpr int MapBottom(int32_t chrCount) { return kMapTop + kThumbPitch * MapRows(chrCount); }
constexpr int kMapPickRight = kMapLeft + kThumbPitch * kMapColumns;  // 586, exclusive

// The highlight ring: an 18 x 18 frame lying directly around the thumbnail.
constexpr int kRingSize = 18;
constexpr int RingLeft(int32_t c) { return ThumbLeft(c) - 1; }
constexpr int RingTop(int32_t c) { return ThumbTop(c) - 1; }

// Mode switch picture and the label lying over it.
constexpr int kModeSwitchX = 431;
constexpr int kModeSwitchY = 47;
constexpr int kModeSwitchWidth = 158;
constexpr int kModeSwitchHeight = 25;

}  // namespace geom

}  // namespace rastrel
