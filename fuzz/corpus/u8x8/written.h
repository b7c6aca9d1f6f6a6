/* font: u8x8 font, characters 64-66 in tiles of 1 x 1 (8 x 8 pixels).
 * Header: first code, last code, tile width, tile height; then 8 bytes
 * per glyph, one per column from left to right, bit 0 the top pixel.
 */
#include <stdint.h>
#ifndef U8X8_FONT_SECTION
#define U8X8_FONT_SECTION(name)
#endif

const uint8_t font[28] U8X8_FONT_SECTION("font") = {
    0x40, 0x42, 0x01, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 0 '@' */
    0x7e, 0x09, 0x09, 0x09, 0x7e, 0x00, 0x00, 0x00, /* 1 'A' */
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, /* 2 'B' */
};
