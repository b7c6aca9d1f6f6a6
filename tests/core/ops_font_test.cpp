// Whole-font byte operations: worked examples, the contour rule against the
// two-map tracing, shifts and swaps, conversion, and the untouched tail of a
// 96-character font.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <random>

#include "core/CutBits.h"
#include "core/FontOps.h"
#include "core/GlyphTransforms.h"

using namespace rastrel;

namespace {

using Bytes = std::array<uint8_t, 8>;

// The seed fixes the bytes, as the standard defines the output of mt19937 exactly, so a failure
// can be repeated anywhere. Only the first 8 * chrCount bytes are filled. The cast keeps the low 8
// bits of each 32-bit number.
FontDocument RandomFont(int32_t chrCount, unsigned seed)
{
    FontDocument doc;
    doc.ChrCount = chrCount;
    std::mt19937 rng(seed);
    for (int i = 0; i < 8 * chrCount; ++i)
        doc.FontBuf[i] = static_cast<uint8_t>(rng());
    return doc;
}

// Returns a copy, so a glyph taken before an operation keeps its old rows afterwards.
Bytes GlyphOf(const FontDocument &doc, int32_t c)
{
    Bytes g;
    std::memcpy(g.data(), Glyph(doc, c), 8);
    return g;
}

// Runs a whole-font operation on one glyph placed at character 0.
Bytes OnGlyph(void (*op)(FontDocument &), const Bytes &in)
{
    // A fresh document for each call, so nothing is left over from an earlier operation.
    FontDocument doc;
    std::memcpy(Glyph(doc, 0), in.data(), 8);
    op(doc);
    return GlyphOf(doc, 0);
}

// The byte becomes row 0 above seven blank rows, and only row 0 comes back. That suits operations
// that treat each byte by itself, but not the contours, which look at neighbouring rows.
uint8_t OnByte(void (*op)(FontDocument &), uint8_t b) { return OnGlyph(op, {b})[0]; }

TEST(FontOps, ByteRules)
{
    // Bold joins a row with itself moved one pixel right: 0xA5 with 0x52 gives 0xF7. A pixel at
    // the right edge has nowhere to go, so 0x01 stays and does not wrap. Doubling copies the left
    // nibble over the right one, so 0x0F loses its pixels and becomes 0x00.
    struct Case {
        const char *name;
        void (*op)(FontDocument &);
        uint8_t in, out;
    } cases[] = {
        {"bold", BoldFont, 0x80, 0xC0},        {"bold", BoldFont, 0x01, 0x01},
        {"bold", BoldFont, 0x41, 0x61},        {"bold", BoldFont, 0xA5, 0xF7},
        {"double", DoubleLeftNibble, 0xA5, 0xAA}, {"double", DoubleLeftNibble, 0x10, 0x11},
        {"double", DoubleLeftNibble, 0xC3, 0xCC}, {"double", DoubleLeftNibble, 0x0F, 0x00},
        {"double", DoubleLeftNibble, 0xF0, 0xFF}, {"clear left", ClearLeftNibble, 0xA5, 0x05},
        {"clear right", ClearRightNibble, 0xA5, 0xA0},
    };
    // The input is printed as an int, since a uint8_t would come out as a character.
    for (const Case &k : cases)
        EXPECT_EQ(OnByte(k.op, k.in), k.out) << k.name << " of " << int(k.in);
}

TEST(FontOps, GridOverlay)
{
    const Bytes full = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // A full glyph shows the mask itself: 0xAA on even rows and 0x55 on odd ones, a checkerboard.
    EXPECT_EQ(OnGlyph(GridOverlay, full), (Bytes{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
    // The overlay only removes pixels. Row 1 is 0xC0 with 0x55, which leaves 0x40, and row 2 is
    // 0xC0 with 0xAA, which leaves 0x80.
    EXPECT_EQ(OnGlyph(GridOverlay, {0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xC0, 0x00}),
              (Bytes{0xAA, 0x40, 0x80, 0x54, 0x80, 0x40, 0x80, 0x00}));
}

TEST(FontOps, ContourExamples)
{
    // The result holds the outline only and the original pixels go. One pixel 0x10 in row 3 gives
    // 0x10 above, 0x28 beside it and 0x10 below; the bold contour adds the corners, 0x38 above and
    // below. What would fall outside the glyph is dropped, and a full glyph leaves nothing because
    // it has no blank cell. Rows not listed in a case are zero.
    struct Case {
        const char *name;
        Bytes in, thin, bold;
    } cases[] = {
        {"one pixel", {0, 0, 0, 0x10}, {0, 0, 0x10, 0x28, 0x10}, {0, 0, 0x38, 0x28, 0x38}},
        {"corner", {0x80}, {0x40, 0x80}, {0x40, 0xC0}},
        {"block", {0, 0, 0, 0x18, 0x18}, {0, 0, 0x18, 0x24, 0x24, 0x18}, {0, 0, 0x3C, 0x24, 0x24, 0x3C}},
        {"letter F", {0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xC0, 0x00},
         {0x01, 0x3E, 0x3C, 0x02, 0x3C, 0x20, 0x20, 0xC0},
         {0x01, 0x3F, 0x3E, 0x02, 0x3E, 0x20, 0x20, 0xE0}},
        {"full", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {}, {}},
        {"empty", {}, {}, {}},
        {"bottom-right corner", {0, 0, 0, 0, 0, 0, 0, 0x01}, {0, 0, 0, 0, 0, 0, 0x01, 0x02},
         {0, 0, 0, 0, 0, 0, 0x03, 0x02}},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(OnGlyph(TraceThinContour, k.in), k.thin) << k.name;
        EXPECT_EQ(OnGlyph(TraceBoldContour, k.in), k.bold) << k.name;
    }
}

// The contour traced with a source and a result map of 10 x 10 cells, as the
// editor has always described it.
Bytes MapContour(const Bytes &in, bool diagonals)
{
    // The glyph sits in cells 1 to 8 with a border of one cell around it. A pixel at the edge can
    // then mark its neighbours without a bounds check.
    uint8_t src[10][10] = {}, res[10][10] = {};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            src[r + 1][c + 1] = (in[r] >> (7 - c)) & 1;
    // 255 stands for ink in the result map, 1 for outline and 0 for blank. Ink has to be entered
    // for all cells before any outline is marked, since the marking step asks whether a neighbour
    // is ink.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (src[i][j])
                res[i][j] = 255;
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8; ++j) {
            if (!src[i][j])
                continue;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    // Skips the pixel itself and, for the thin contour, the four corners, where
                    // both offsets are nonzero.
                    if ((di == 0 && dj == 0) || (!diagonals && di != 0 && dj != 0))
                        continue;
                    // Ink is not overwritten, so the outline lands on blank cells only. Marking a
                    // cell twice does no harm.
                    if (res[i + di][j + dj] != 255)
                        res[i + di][j + dj] = 1;
                }
        }
    // Only the inner 8 x 8 cells are read back, which drops any outline in the border, and only
    // cells that are neither ink nor blank become pixels.
    Bytes out{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (res[r + 1][c + 1] != 255 && res[r + 1][c + 1] != 0)
                out[r] = static_cast<uint8_t>(out[r] | (0x80 >> c));
    return out;
}

TEST(FontOps, ContoursMatchTheTwoMaps)
{
    FontDocument doc = RandomFont(256, 3);
    // Sparse glyphs too, where outlines do not merge.
    std::mt19937 rng(9);
    // Bytes 1024 to 2047 are characters 128 to 255. Each bit is the AND of three random bits, so
    // about one pixel in eight is set, against one in two in the first half.
    for (int i = 1024; i < 2048; ++i)
        doc.FontBuf[i] = static_cast<uint8_t>(rng() & rng() & rng());
    // The operations work in place, so they run on copies and doc keeps the input for the
    // comparison.
    FontDocument thin = doc, bold = doc;
    TraceThinContour(thin);
    TraceBoldContour(bold);
    for (int c = 0; c < 256; ++c) {
        ASSERT_EQ(GlyphOf(thin, c), MapContour(GlyphOf(doc, c), false)) << "char " << c;
        ASSERT_EQ(GlyphOf(bold, c), MapContour(GlyphOf(doc, c), true)) << "char " << c;
    }
}

TEST(FontOps, ShiftByOneWraps)
{
    // Both font sizes are tried because the wrap must happen at the font's own count: in a small
    // font character 95 takes character 0, not character 96.
    for (int32_t n : {96, 256}) {
        const FontDocument orig = RandomFont(n, 11);
        FontDocument left = orig, right = orig;
        ShiftLeft1Chr(left);
        ShiftRight1Chr(right);
        for (int c = 0; c < n; ++c) {
            ASSERT_EQ(GlyphOf(left, c), GlyphOf(orig, (c + 1) % n)) << n << " char " << c;
            // Adding n before subtracting 1 keeps the left side of % from going negative: for
            // character 0 of 96 it is 95 % 96, the last one.
            ASSERT_EQ(GlyphOf(right, c), GlyphOf(orig, (c + n - 1) % n)) << n << " char " << c;
        }
        // A right shift undoes a left shift. The whole buffer is compared here, so the bytes past
        // a small font must match as well.
        ShiftRight1Chr(left);
        EXPECT_EQ(left.FontBuf, orig.FontBuf) << n;
    }
}

TEST(FontOps, ShiftByOneRowWrapsAndComesBack)
{
    for (int32_t n : {96, 256}) {
        const FontDocument orig = RandomFont(n, 12);
        FontDocument left = orig, right = orig;
        // A row is 32 characters, and moving by one is done as 32 single shifts.
        for (int i = 0; i < 32; ++i) {
            ShiftLeft1Chr(left);
            ShiftRight1Chr(right);
        }
        for (int c = 0; c < n; ++c) {
            // With 96 characters, character 70 takes number 102 % 96 = 6, so the last row is
            // filled from the first.
            ASSERT_EQ(GlyphOf(left, c), GlyphOf(orig, (c + 32) % n)) << n << " char " << c;
            ASSERT_EQ(GlyphOf(right, c), GlyphOf(orig, (c + n - 32) % n)) << n << " char " << c;
        }
        // n / 32 row shifts go all the way round.
        FontDocument round = orig;
        // As many shifts as there are characters bring each glyph home, so no glyph may be lost at
        // the wrap.
        for (int i = 0; i < n; ++i)
            ShiftLeft1Chr(round);
        EXPECT_EQ(round.FontBuf, orig.FontBuf) << n;
    }
}

// A glyph's characters go where the glyph goes: round a shift, and into or
// out of the part a conversion keeps.
TEST(FontOps, CharactersMoveWithTheirGlyphs)
{
    // Character c gets the single code 0x400 + c. All entries differ, so each one tells where it
    // came from.
    auto table = [](int32_t n) {
        std::vector<GlyphUnicode> unicode(static_cast<size_t>(n));
        for (int32_t c = 0; c < n; ++c)
            unicode[static_cast<size_t>(c)] = {std::u32string(1, static_cast<char32_t>(0x400 + c))};
        return unicode;
    };
    for (int32_t n : {96, 256}) {
        FontDocument doc = RandomFont(n, 13);
        doc.Unicode = table(n);
        ShiftLeft1Chr(doc);
        EXPECT_EQ(doc.Unicode.front(), GlyphUnicode{U"\u0401"}) << n;
        EXPECT_EQ(doc.Unicode.back(), GlyphUnicode{U"\u0400"}) << n;
        // The first right shift restores the table and the second moves it one further, so the
        // last entry comes to the front: 0x45f for 96 characters, 0x4ff for 256.
        ShiftRight1Chr(doc);
        ShiftRight1Chr(doc);
        EXPECT_EQ(doc.Unicode.front(), GlyphUnicode{std::u32string(1, static_cast<char32_t>(0x400 + n - 1))}) << n;
    }
    FontDocument small = RandomFont(96, 14);
    small.Unicode = table(96);
    ConvertTo256(small);
    // Must hold before the entries 95 and 96 are read, as indexing a shorter vector is undefined.
    ASSERT_EQ(small.Unicode.size(), 256u);
    EXPECT_EQ(small.Unicode[95], GlyphUnicode{U"\u045f"});
    EXPECT_TRUE(small.Unicode[96].empty());
    // Going back keeps the first 96 entries and drops the blank ones that the conversion added, so
    // the table equals the one it started with.
    ConvertTo96(small);
    EXPECT_EQ(small.Unicode, table(96));

    FontDocument plain = RandomFont(96, 15);  // no table: none is made
    ShiftLeft1Chr(plain);
    ConvertTo256(plain);
    EXPECT_TRUE(plain.Unicode.empty());
}

TEST(FontOps, ByteSwaps)
{
    // The low-high swap moves row r of character c from offset 8 * c + r to 256 * r + c, so all
    // top rows come first, then all second rows. Offset 8, the top row of character 1, lands at 1.
    // Offsets 0 and 2047 stay where they are.
    const FontDocument orig = RandomFont(256, 21);
    FontDocument doc = orig;
    SwapBytesLH(doc);
    EXPECT_EQ(doc.FontBuf[1], orig.FontBuf[8]);
    EXPECT_EQ(doc.FontBuf[256], orig.FontBuf[1]);
    EXPECT_EQ(doc.FontBuf[0], orig.FontBuf[0]);
    EXPECT_EQ(doc.FontBuf[2047], orig.FontBuf[2047]);
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 8; ++r)
            ASSERT_EQ(doc.FontBuf[256 * r + c], orig.FontBuf[8 * c + r]);

    FontDocument back = doc;
    // The high-low swap is the inverse, so the two have to be used as a pair.
    SwapBytesHL(back);
    EXPECT_EQ(back.FontBuf, orig.FontBuf);

    // L->H twice is no round trip: offset 1 goes to 256, then to 32.
    FontDocument twice = doc;
    SwapBytesLH(twice);
    EXPECT_NE(twice.FontBuf, orig.FontBuf);
    EXPECT_EQ(twice.FontBuf[32], orig.FontBuf[1]);
}

TEST(FontOps, Conversion)
{
    FontDocument doc = RandomFont(96, 31);
    // Offset 768 is the first byte past 96 characters and 2047 the last of the buffer, so both
    // ends of the cleared range are checked.
    doc.FontBuf[768] = 0x55;  // stale bytes past a small font become blank characters
    doc.FontBuf[2047] = 0xAA;
    doc.CurChr = 70;
    const auto head = doc.FontBuf;
    ConvertTo256(doc);
    EXPECT_EQ(doc.ChrCount, 256);
    EXPECT_EQ(doc.CurChr, 70);
    for (int i = 0; i < kFontBufSize; ++i)
        ASSERT_EQ(doc.FontBuf[i], i < 768 ? head[i] : 0) << "offset " << i;

    // The current character has to exist after the conversion. 200 and 96 are moved to 95, the
    // last one left, while 95 and 40 stay, which pins the limit exactly.
    for (int32_t cur : {200, 96, 95, 40}) {
        FontDocument big = RandomFont(256, 32);
        big.CurChr = cur;
        const auto before = big.FontBuf;
        ConvertTo96(big);
        EXPECT_EQ(big.ChrCount, 96);
        EXPECT_EQ(big.CurChr, cur > 95 ? 95 : cur);
        // The dropped characters are blanked as well as hidden, so going back to 256 would not
        // bring them up again.
        for (int i = 0; i < kFontBufSize; ++i)
            ASSERT_EQ(big.FontBuf[i], i < 768 ? before[i] : 0) << "offset " << i;
    }
}

// Every operation on a 96-character font leaves bytes 768 .. 2047 alone, even
// when something else sits there. The two swaps are the exception by design.
TEST(FontOps, SmallFontTailUntouched)
{
    struct Op {
        const char *name;
        // std::function lets the table hold plain functions next to lambdas that capture a
        // transform or a count.
        std::function<void(FontDocument &)> run;
    };
    // The returned lambda is run after this one has ended, so it captures the transform by value.
    auto all = [](GlyphTransform t) { return [t](FontDocument &d) { TransformAll(d, t); }; };
    auto times = [](void (*op)(FontDocument &), int n) {
        return [op, n](FontDocument &d) {
            for (int i = 0; i < n; ++i)
                op(d);
        };
    };
    // ClearGlyph takes character 95, the last of a small font, where being one off would reach
    // offset 768. The shifts also run 32 times, since a fault at the wrap could need several
    // shifts to show.
    const Op ops[] = {
        {"ScrollUp", all(ScrollUp)},
        {"ScrollDown", all(ScrollDown)},
        {"ScrollLeft", all(ScrollLeft)},
        {"ScrollRight", all(ScrollRight)},
        {"Inverse", all(Inverse)},
        {"RotateClockwise", all(RotateClockwise)},
        {"RotateCounterClockwise", all(RotateCounterClockwise)},
        {"MirrorHorizontal", all(MirrorHorizontal)},
        {"MirrorVertical", all(MirrorVertical)},
        {"ClearGlyph 95", [](FontDocument &d) { ClearGlyph(d, 95); }},
        {"ShiftLeft1Chr", ShiftLeft1Chr},
        {"ShiftRight1Chr", ShiftRight1Chr},
        {"shift left 32", times(ShiftLeft1Chr, 32)},
        {"shift right 32", times(ShiftRight1Chr, 32)},
        {"BoldFont", BoldFont},
        {"TraceThinContour", TraceThinContour},
        {"TraceBoldContour", TraceBoldContour},
        {"GridOverlay", GridOverlay},
        {"DoubleLeftNibble", DoubleLeftNibble},
        {"ClearLeftNibble", ClearLeftNibble},
        {"ClearRightNibble", ClearRightNibble},
        {"CutBits left", [](FontDocument &d) { CutBits(d, 0x18, kCutLeft); }},
        {"CutBits right", [](FontDocument &d) { CutBits(d, 0x18, kCutRight); }},
    };
    for (const Op &op : ops) {
        // Each operation starts from the same fresh font, as the seeds are set anew, so the order
        // of the table does not matter.
        FontDocument doc = RandomFont(96, 41);
        std::mt19937 rng(43);
        // The tail is filled with noise. If it were zero, an operation that cleared it or
        // transformed blank glyphs there could go unnoticed.
        for (int i = 768; i < kFontBufSize; ++i)
            doc.FontBuf[i] = static_cast<uint8_t>(rng());
        const auto before = doc.FontBuf;
        op.run(doc);
        bool headChanged = false;
        for (int i = 0; i < 768; ++i)
            headChanged |= doc.FontBuf[i] != before[i];
        // Without this check an operation that did nothing at all would pass, because it leaves
        // the tail alone too.
        EXPECT_TRUE(headChanged) << op.name << " did nothing to the font";
        for (int i = 768; i < kFontBufSize; ++i)
            ASSERT_EQ(doc.FontBuf[i], before[i]) << op.name << " wrote offset " << i;
        EXPECT_EQ(doc.ChrCount, 96);
    }
}

}  // namespace
