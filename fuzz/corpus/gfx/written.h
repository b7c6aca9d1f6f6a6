/* font: Adafruit GFX font, characters 64-66 of 8 x 8 pixels, xAdvance and yAdvance 8.
 * Glyphs are cropped to their ink; a cell's top row has yOffset -6, so its 7th row
 * sits on the baseline.
 */
const uint8_t fontBitmaps[] PROGMEM = {
  0x74, 0x63, 0xF8, 0xC6, 0x20 };

const GFXglyph fontGlyphs[] PROGMEM = {
  {     0,   0,   0,   8,    0,    0 },  /* 0 '@' */
  {     0,   5,   7,   8,    0,   -6 },  /* 1 'A' */
  {     5,   0,   0,   8,    0,    0 }   /* 2 'B' */
};

const GFXfont font PROGMEM = {
  (uint8_t  *)fontBitmaps,
  (GFXglyph *)fontGlyphs,
  0x40, 0x42, 8 };
