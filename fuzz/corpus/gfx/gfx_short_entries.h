/* Ring font whose glyph entries omit trailing fields, which C zeroes. */
const uint8_t ringBitmaps[] PROGMEM = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };
const GFXglyph ringGlyphs[] PROGMEM = {{ 0 }, { 0, 8, 8, 8, 0, -6 }, {}, { 0, 8, 8 }};
const GFXfont ring PROGMEM = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 0x4E, 0x51, 8};
