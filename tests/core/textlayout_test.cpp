// The text preview's rules: the glyph each character shows in each font size
// and code page, the layout of lines, tabs and word wrapping, the cell under a
// point, and the picture drawn from the glyph bytes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/TextLayout.h"
#include "core/TextPicture.h"
#include "support/RandomFont.h"

using namespace rastrel;

namespace {

constexpr int32_t F = kNoGlyph;  // the dotted frame
// Paper where no character stands. It differs from a space, which is a glyph of the font (0 in a
// font of 96) and is drawn from the font's bytes.
constexpr int32_t B = kBlank;

struct GlyphCase {
    int32_t chrCount;
    CodePage page;
    char32_t ch;
    int32_t expected;
};

TEST(TextLayout, GlyphOfEachCharacterByFontSizeAndCodePage)
{
    // The same character can land in three places: U+00E9 is glyph 0x82 on CP437, 0xE9 on Latin-1
    // and a frame in a font of 96. Likewise U+0085 is a frame on Latin-1 but glyph 0x85 when the
    // page is the character codes.
    const GlyphCase cases[] = {
        // 96 characters: the codes 32-127 are glyphs 0-95, whatever the page.
        {96, CodePage::Pc437, U' ', 0},
        {96, CodePage::Pc437, U'A', 33},
        {96, CodePage::Latin1, U'A', 33},
        {96, CodePage::CharacterCodes, U'~', 94},
        {96, CodePage::Pc437, 0x7F, 95},
        {96, CodePage::CharacterCodes, 0x1F, F},
        {96, CodePage::CharacterCodes, 0x80, F},
        {96, CodePage::Latin1, 0xE9, F},          // é
        {96, CodePage::Pc437, 0x263A, F},         // ☺
        {96, CodePage::Pc437, 0x1F600, F},        // beyond the BMP
        // CP437: the PC's pictures, letters, boxes and mathematics.
        {256, CodePage::Pc437, U'A', 65},
        {256, CodePage::Pc437, 0x263A, 0x01},     // ☺
        {256, CodePage::Pc437, 0x2022, 0x07},     // •
        {256, CodePage::Pc437, 0x2302, 0x7F},     // ⌂
        {256, CodePage::Pc437, 0x00E9, 0x82},     // é
        {256, CodePage::Pc437, 0x2591, 0xB0},     // ░
        {256, CodePage::Pc437, 0x2500, 0xC4},     // ─
        {256, CodePage::Pc437, 0x2588, 0xDB},     // █
        {256, CodePage::Pc437, 0x00DF, 0xE1},     // ß
        {256, CodePage::Pc437, 0x03B2, 0xE1},     // β, drawn with the same glyph
        {256, CodePage::Pc437, 0x2219, 0xF9},     // ∙
        {256, CodePage::Pc437, 0x00B7, 0xFA},     // ·
        {256, CodePage::Pc437, 0x25A0, 0xFE},     // ■
        {256, CodePage::Pc437, 0x00A0, 0xFF},     // no-break space
        {256, CodePage::Pc437, 0x01, F},          // a control, not the smiley
        {256, CodePage::Pc437, 0x7F, F},
        {256, CodePage::Pc437, 0x00A4, F},        // ¤ is not on the page
        {256, CodePage::Pc437, 0x0100, F},
        {256, CodePage::Pc437, 0xFFFD, F},
        {256, CodePage::Pc437, 0x1F600, F},
        // ISO 8859-1: its graphic characters are their own codes.
        {256, CodePage::Latin1, U'A', 65},
        {256, CodePage::Latin1, 0x00A0, 0xA0},
        {256, CodePage::Latin1, 0x00E9, 0xE9},
        {256, CodePage::Latin1, 0x00FF, 0xFF},
        {256, CodePage::Latin1, 0x01, F},
        {256, CodePage::Latin1, 0x7F, F},
        {256, CodePage::Latin1, 0x85, F},
        {256, CodePage::Latin1, 0x0100, F},
        {256, CodePage::Latin1, 0x263A, F},
        {256, CodePage::Latin1, 0x1F600, F},
        // Character codes: any code point up to 255, controls included.
        {256, CodePage::CharacterCodes, 0x00, 0},
        {256, CodePage::CharacterCodes, 0x01, 1},
        {256, CodePage::CharacterCodes, 0x7F, 127},
        {256, CodePage::CharacterCodes, 0x85, 0x85},
        {256, CodePage::CharacterCodes, 0xFF, 255},
        {256, CodePage::CharacterCodes, 0x0100, F},
        {256, CodePage::CharacterCodes, 0x263A, F},
        {256, CodePage::CharacterCodes, 0x10FFFF, F},
    };
    // std::hex comes after the count and the page, so those print in decimal and only the code
    // point in hexadecimal.
    for (const GlyphCase &c : cases)
        EXPECT_EQ(GlyphForCharacter(c.ch, c.chrCount, c.page), c.expected)
            << "count " << c.chrCount << " page " << static_cast<int>(c.page) << " U+" << std::hex
            << static_cast<uint32_t>(c.ch);
}

TEST(TextLayout, Pc437TableIsOneToOneAndEveryCharacterFindsItsByte)
{
    const auto &table = Pc437Characters();
    // A set drops duplicates, so a size of 256 means that no two bytes share a character.
    // Otherwise the lookup below could return only one of the two.
    EXPECT_EQ(std::set<char32_t>(table.begin(), table.end()).size(), 256u);
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(GlyphForCharacter(table[code], 256, CodePage::Pc437), code) << "byte " << code;
    // The printable ASCII characters stand for themselves. The loop stops before 0x7F, where the
    // page has U+2302 instead.
    for (int code = 0x20; code < 0x7F; ++code)
        EXPECT_EQ(table[code], static_cast<char32_t>(code));
}

struct LayoutCase {
    const char *name;
    std::u32string text;
    int32_t chrCount;
    // The widest row allowed, in cells. The grid itself is only as wide as its longest row: text
    // that never reaches column 80 gives a narrower one.
    int32_t wrap;
    int32_t maxRows;
    std::vector<std::vector<int32_t>> expected;  // every row, columns padded with B
    // Whether characters were lost to maxRows. A line break at the very end that only opens one
    // more empty row loses nothing and leaves this false.
    bool cut;
};

// The font's own table: the first glyph that shows a character alone; a
// sequence shows nothing by itself, and no table shows nothing at all.
TEST(TextLayout, FontTableFindsTheFirstGlyphOfACharacter)
{
    std::vector<GlyphUnicode> unicode(96);
    unicode[3] = {U"\u0410", U"A"};  // Cyrillic A and Latin A look alike
    unicode[40] = {U"A"};
    unicode[41] = {U"e\u0301"};
    // A is listed at glyphs 3 and 40, and the lower one wins. The e occurs only inside the
    // sequence of glyph 41, so it gets a frame, and so does U+00E9, which is not matched to that
    // sequence either.
    const TextGrid grid = LayOutText(U"A\u0410e\u00e9", 96, CodePage::FontTable, 10, 1, &unicode);
    EXPECT_EQ(grid.cells, (std::vector<int32_t>{3, 3, kNoGlyph, kNoGlyph}));
    // Without a table there is no falling back to codes: A is a frame, not glyph 33.
    EXPECT_EQ(LayOutText(U"A", 96, CodePage::FontTable, 10, 1, nullptr).cells, std::vector<int32_t>{kNoGlyph});
}

TEST(TextLayout, LinesTabsWrappingAndLimits)
{
    // With wrap 4, the D of "AB CD" does not fit, so the C already placed goes down with it and
    // the first row keeps A, B and the blank. CDEFG is longer than a row: it moves down too, then
    // breaks after F. With a single row there is nowhere to move to, so C stays, D is lost and the
    // text counts as cut. A tab fills with paper up to the next multiple of 8: after A it covers
    // columns 1-7.
    const LayoutCase cases[] = {
        {"empty text: one cell of paper", U"", 96, 80, 100, {{B}}, false},
        {"newline", U"AB\nC", 96, 80, 100, {{33, 34}, {35, B}}, false},
        {"CR LF is one break", U"A\r\nB", 96, 80, 100, {{33}, {34}}, false},
        {"a lone CR breaks", U"A\rB", 96, 80, 100, {{33}, {34}}, false},
        {"line and paragraph separators", U"A\u2028B\u2029C", 96, 80, 100, {{33}, {34}, {35}}, false},
        {"empty lines keep their rows", U"A\n\nB\n", 96, 80, 100, {{33}, {B}, {34}, {B}}, false},
        {"tab to column 8", U"A\tB", 96, 80, 100, {{33, B, B, B, B, B, B, B, 34}}, false},
        {"tab from a stop goes to the next", U"ABCDEFGH\tI", 96, 80, 100,
         {{33, 34, 35, 36, 37, 38, 39, 40, B, B, B, B, B, B, B, B, 41}}, false},
        {"a tab alone is paper", U"\t", 96, 80, 100, {{B, B, B, B, B, B, B, B}}, false},
        {"wrap character by character", U"ABCDE", 96, 2, 100, {{33, 34}, {35, 36}, {37, B}}, false},
        {"a tab stops at the wrap edge", U"A\tB", 96, 8, 100, {{33, B, B, B, B, B, B, B}, {34, B, B, B, B, B, B, B}},
         false},
        {"the word after a tab moves down whole", U"A\tBC", 96, 9, 100,
         {{33, B, B, B, B, B, B, B}, {34, 35, B, B, B, B, B, B}}, false},
        {"the word after a blank moves down whole", U"AB CD", 96, 4, 100, {{33, 34, 0}, {35, 36, B}}, false},
        {"a word longer than the row breaks at its end", U"AB CDEFG", 96, 4, 100,
         {{33, 34, 0, B}, {35, 36, 37, 38}, {39, B, B, B}}, false},
        {"a blank at the row's end leaves nothing to move", U"AB C", 96, 3, 100, {{33, 34, 0}, {35, B, B}}, false},
        {"unmapped characters are frames, not gaps", U"A\u00E9B", 96, 80, 100, {{33, F, 34}}, false},
        {"beyond the BMP: one cell each", U"A\U0001F600\U0001F600B", 256, 80, 100, {{65, F, F, 66}}, false},
        {"CP437 pictures", U"\u263A\u2588", 256, 80, 100, {{1, 0xDB}}, false},
        {"rows past the limit are cut", U"A\nB\nC", 96, 80, 2, {{33}, {34}}, true},
        {"wrapped rows count too", U"ABCDE", 96, 2, 2, {{33, 34}, {35, 36}}, true},
        {"a word cannot move past the last row", U"AB CD", 96, 4, 1, {{33, 34, 0, 35}}, true},
        {"a trailing break at the limit loses nothing", U"A\nB\n", 96, 80, 2, {{33}, {34}}, false},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TextGrid grid = LayOutText(c.text, c.chrCount, CodePage::Pc437, c.wrap, c.maxRows);
        // The shape is asserted before the cells, because the loops below index the expected rows
        // by the grid's own sizes.
        ASSERT_EQ(grid.rows, static_cast<int32_t>(c.expected.size()));
        ASSERT_EQ(grid.columns, static_cast<int32_t>(c.expected[0].size()));
        ASSERT_EQ(grid.cells.size(), static_cast<size_t>(grid.rows * grid.columns));
        for (int32_t r = 0; r < grid.rows; ++r)
            for (int32_t col = 0; col < grid.columns; ++col)
                EXPECT_EQ(grid.At(r, col), c.expected[r][col]) << "row " << r << " column " << col;
        EXPECT_EQ(grid.cut, c.cut);
    }
}

TEST(TextLayout, CellUnderAPoint)
{
    // The grid is two by two, with glyphs 33 and 34 above 35 and one cell of paper that pads the
    // short line.
    const TextGrid grid = LayOutText(U"AB\nC", 96, CodePage::Pc437, 80, 100);
    struct {
        // At scale 2 a cell is 16 pixels square, so x 15 is still in the first and x 16 in the
        // second. Points outside give paper. -1 needs its own check, since -1 / 16 is 0 in C++ and
        // would hit the first cell; scale 0 must give paper without a division.
        int32_t scale, x, y, expected;
    } const cases[] = {
        {2, 0, 0, 33},   {2, 15, 15, 33}, {2, 16, 0, 34},  {2, 31, 15, 34}, {2, 0, 16, 35},
        {2, 16, 16, B},  {2, 32, 0, B},   {2, 0, 32, B},   {2, -1, 0, B},   {2, 0, -1, B},
        {1, 8, 7, 34},   {8, 63, 64, 35}, {8, 64, 63, 34}, {0, 0, 0, B},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CellAt(grid, c.scale, c.x, c.y), c.expected) << c.scale << " " << c.x << "," << c.y;
}

// Each picture pixel against the bit of the glyph row it stands for.
TEST(TextPicture, EveryPixelIsItsGlyphBitAtEveryScale)
{
    std::array<uint8_t, kFontBufSize> font;
    testsupport::FillRandomFont(font, 96, 7);
    // Glyphs, a frame, paper from a tab and from a short line.
    const TextGrid grid = LayOutText(U"Hi\u00E9\tQ\n~", 96, CodePage::Pc437, 80, 10);
    for (int32_t scale = kMinPreviewScale; scale <= kMaxPreviewScale; ++scale) {
        SCOPED_TRACE(scale);
        const int32_t width = PictureWidth(grid, scale), height = PictureHeight(grid, scale);
        const std::ptrdiff_t stride = width / 8 + 3;  // rows longer than the picture, as images pad them
        // 0x5A mixes set and clear bits, so paper that is not cleared shows as wrong pixels, and a
        // write into the padding shows as a changed byte. A cell is 8 * scale pixels wide, so each
        // row ends on a whole byte and the padding starts at width / 8.
        std::vector<uint8_t> bits(stride * height, 0x5A);
        DrawTextPicture(grid, font.data(), 96, scale, bits.data(), stride);
        int wrong = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Dividing by the cell's size finds the cell; dividing by the scale and taking the
                // rest by 8 finds the pixel within its glyph. At scale 3, y 30 is in row 1 of the
                // grid (30 / 24) and in row 2 of the glyph (10 % 8).
                const int32_t cell = grid.At(y / (8 * scale), x / (8 * scale));
                const int row = y / scale % 8, column = x / scale % 8;
                // The two special values are sorted out first, because only a real glyph number
                // may index the font, at eight bytes a glyph.
                const uint8_t glyphRow = cell == kBlank     ? 0
                                         : cell == kNoGlyph ? kMissingGlyphFrame[row]
                                                            : font[8 * cell + row];
                const bool ink = (glyphRow >> (7 - column)) & 1;
                // Picture and glyph rows both keep their leftmost pixel in bit 7.
                const bool drawn = (bits[y * stride + x / 8] >> (7 - x % 8)) & 1;
                // Differences are counted, so a broken scale gives one failure with a number and
                // not one for every pixel.
                wrong += ink != drawn;
            }
        EXPECT_EQ(wrong, 0);
        // The padding past the picture's width is left alone.
        for (int32_t y = 0; y < height; ++y)
            for (std::ptrdiff_t b = width / 8; b < stride; ++b)
                ASSERT_EQ(bits[y * stride + b], 0x5A);
    }
}

TEST(TextPicture, GlyphsOutsideTheFontAreFrames)
{
    // A grid laid out for 256 characters drawn with a font of 96.
    std::array<uint8_t, kFontBufSize> font;
    // With every font byte 0xFF, a glyph taken from the buffer would come out solid and could not
    // be mistaken for the frame.
    font.fill(0xFF);
    // The cell holds glyph 255, valid for the 256 characters of the layout but past glyph 95, the
    // last of the font drawn with. The drawing has to check against its own count, not trust the
    // grid.
    const TextGrid grid = LayOutText(U"\u00FF", 256, CodePage::CharacterCodes, 80, 10);
    std::array<uint8_t, 8> bits{};
    // One cell at scale 1 with a stride of 1 is exactly eight bytes, one for each row, so the
    // picture can be compared with the frame directly.
    DrawTextPicture(grid, font.data(), 96, 1, bits.data(), 1);
    EXPECT_EQ(bits, kMissingGlyphFrame);
}

}  // namespace
