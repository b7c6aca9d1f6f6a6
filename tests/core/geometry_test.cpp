// Hit tests of the editing area and the mouse's pixel rule, at their edges.

#include <gtest/gtest.h>

#include "core/Geometry.h"
#include "core/HitTest.h"

using namespace rastrel;

using geom::GridSlot;

namespace {

// A mouse position and the hit expected there. The offsets dx and dy count pixels from the grid's
// own origin, and they are not compared when the slot is None.
struct GridCase {
    int32_t x, y;
    GridSlot slot;
    int32_t dx, dy;
};

// Each grid is 128 pixels wide and high, with origins at x = 10, 145 and 280 and at y = 10. The
// last pixel inside the left grid is therefore 10 + 127 = 137, and 138 is already outside. The
// rows take both sides of such edges, then negative and very large positions.
const GridCase kGridCases[] = {
    {10, 10, GridSlot::Left, 0, 0},
    {137, 137, GridSlot::Left, 127, 127},
    {138, 50, GridSlot::None, 0, 0},    // closing line of the left grid
    {140, 50, GridSlot::None, 0, 0},    // gap between grids
    {144, 50, GridSlot::None, 0, 0},
    {145, 10, GridSlot::Middle, 0, 0},
    {272, 137, GridSlot::Middle, 127, 127},
    {273, 20, GridSlot::None, 0, 0},
    {280, 10, GridSlot::Right, 0, 0},
    {407, 137, GridSlot::Right, 127, 127},
    {408, 20, GridSlot::None, 0, 0},
    {150, 138, GridSlot::None, 0, 0},   // bottom grid line
    {150, 9, GridSlot::None, 0, 0},
    {9, 50, GridSlot::None, 0, 0},
    {-5, 20, GridSlot::None, 0, 0},
    {150, -1, GridSlot::None, 0, 0},
    {100000, 50, GridSlot::None, 0, 0},
};

TEST(HitGrid, EdgesOfTheThreeGrids)
{
    for (const GridCase &c : kGridCases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
        const geom::GridHit hit = geom::HitGrid(c.x, c.y);
        EXPECT_EQ(hit.slot, c.slot);
        // A miss has no origin to look up: the slot number indexes kGridOrigins, so the check is
        // made for real grids only.
        if (c.slot != GridSlot::None) {
            EXPECT_EQ(hit.originX, geom::kGridOrigins[static_cast<int>(c.slot)]);
            EXPECT_EQ(hit.dx, c.dx);
            EXPECT_EQ(hit.dy, c.dy);
        }
    }
}

struct MapCase {
    int32_t x, y, chrCount, chr;
};

// Cells lie 18 pixels apart, 32 to a row, starting at (10, 190). The right edge is 10 + 32 * 18 =
// 586, the first x that misses. A 96-character map has 3 rows and ends before y = 190 + 54 = 244,
// where a 256-character map goes on with character 96. Its 8 rows end before 334. A miss gives -1.
const MapCase kMapCases[] = {
    {10, 190, 96, 0},
    {26, 190, 96, 0},    // the thumbnail ends at 25; the gap still picks it
    {27, 190, 96, 0},
    {28, 190, 96, 1},
    {585, 190, 96, 31},
    {586, 190, 96, -1},
    {9, 190, 96, -1},
    {10, 189, 96, -1},
    {10, 243, 96, 64},   // last pick row of a 96-character map
    {10, 244, 96, -1},
    {10, 244, 256, 96},
    {585, 333, 256, 255},
    {10, 334, 256, -1},
    {-10, -10, 256, -1},
    {50, 150, 256, -1},
};

TEST(HitMap, PickCellsAndEdges)
{
    for (const MapCase &c : kMapCases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ") of " << c.chrCount);
        EXPECT_EQ(geom::HitMap(c.x, c.y, c.chrCount), c.chr);
    }
}

// The before and after bytes belong to the row under the mouse, and changed is the expected return
// value, which tells whether the byte now differs.
struct PlotCase {
    const char *name;
    uint8_t before;
    int32_t dx, dy;
    TShiftState shift;
    uint8_t after;
    bool changed;
};

// A pixel cell is 16 screen pixels, so dx = 16 is column 1, bit 0x40, and dx = 112 or 127 is
// column 7, bit 0x01. When both buttons are down, right wins and the pixel is cleared.
const PlotCase kPlotCases[] = {
    {"left sets the leftmost pixel", 0x00, 0, 0, ssLeft, 0x80, true},
    {"left on ink changes nothing", 0x80, 15, 15, ssLeft, 0x80, false},
    {"right clears the rightmost pixel", 0xFF, 127, 127, ssRight, 0xFE, true},
    {"right on paper changes nothing", 0x00, 127, 0, ssRight, 0x00, false},
    {"both buttons clear", 0x00, 16, 0, ssLeft | ssRight, 0x00, false},
    {"both buttons clear ink", 0x40, 16, 0, ssLeft | ssRight, 0x00, true},
    {"modifiers make no difference", 0x00, 112, 0, ssLeft | ssCtrl | ssShift | ssAlt | ssDouble, 0x01, true},
    {"middle button alone does nothing", 0x00, 0, 0, ssMiddle, 0x00, false},
};

TEST(PlotGlyphPixel, ByteRule)
{
    for (const PlotCase &c : kPlotCases) {
        SCOPED_TRACE(c.name);
        uint8_t glyph[8] = {};
        // Dividing by 16 gives the row: dy = 15 is still row 0, and dy = 127 is row 7.
        const int row = c.dy >> 4;
        glyph[row] = c.before;
        EXPECT_EQ(geom::PlotGlyphPixel(glyph, c.dx, c.dy, c.shift), c.changed);
        // The other seven rows start at zero and must stay so.
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(glyph[r], r == row ? c.after : 0) << "row " << r;
    }
}

// Character 33 is row 1, column 1 of the map: 10 + 18 = 28 across and 190 + 18 = 208 down. The
// ring starts one pixel further out on each side. Adding a size minus one gives the last pixel
// covered, 583 for the thumbnail of character 255 and 584 for its ring.
TEST(Geometry, ThumbnailAndRingPositions)
{
    EXPECT_EQ(geom::ThumbLeft(33), 28);
    EXPECT_EQ(geom::ThumbTop(33), 208);
    EXPECT_EQ(geom::RingLeft(33), 27);
    EXPECT_EQ(geom::RingTop(33), 207);
    EXPECT_EQ(geom::ThumbLeft(255) + geom::kThumbSize - 1, 583);
    EXPECT_EQ(geom::ThumbTop(255) + geom::kThumbSize - 1, 331);
    EXPECT_EQ(geom::RingLeft(255) + geom::kRingSize - 1, 584);
    EXPECT_EQ(geom::RingTop(255) + geom::kRingSize - 1, 332);
    EXPECT_EQ(geom::CellLeftOfBit(145, 7), 145);
    // Bit 0 is the rightmost of eight 16-pixel cells: 145 + 7 * 16 = 257.
    EXPECT_EQ(geom::CellLeftOfBit(145, 0), 257);
}

}  // namespace
