// The nine glyph transforms: the worked letter F, the diagonal, and the group
// laws over many random glyphs.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "core/GlyphTransforms.h"

using namespace rastrel;

namespace {

using Bytes = std::array<uint8_t, 8>;

// The glyph sits at character 5 by default, offsets 40 to 47, so a transform that ignored its
// index and worked on character 0 would be caught. Each call uses a new document, and the input is
// left unchanged.
Bytes Apply(GlyphTransform t, const Bytes &in, int32_t c = 5)
{
    FontDocument doc;
    std::copy(in.begin(), in.end(), Glyph(doc, c));
    t(doc, c);
    Bytes out;
    std::copy(Glyph(doc, c), Glyph(doc, c) + 8, out.begin());
    return out;
}

// The letter F has no symmetry, so the nine transforms give nine different results and none can
// pass for another.
const Bytes kF = {0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xC0, 0x00};

// The expected glyph is the result for kF.
struct Case {
    const char *name;
    GlyphTransform transform;
    Bytes expected;
};

// Row 0 shows the rules. Scrolling 0xFE left moves the top bit round to bit 0 and gives 0xFD. The
// clockwise turn builds its top row from the left column read from the bottom up: one blank, then
// seven pixels, which is 0x7F.
const Case kLetterF[] = {
    {"ScrollUp", ScrollUp, {0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xC0, 0x00, 0xFE}},
    {"ScrollDown", ScrollDown, {0x00, 0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xC0}},
    {"ScrollLeft", ScrollLeft, {0xFD, 0x81, 0x81, 0xF9, 0x81, 0x81, 0x81, 0x00}},
    {"ScrollRight", ScrollRight, {0x7F, 0x60, 0x60, 0x7E, 0x60, 0x60, 0x60, 0x00}},
    {"Inverse", Inverse, {0x01, 0x3F, 0x3F, 0x03, 0x3F, 0x3F, 0x3F, 0xFF}},
    {"RotateClockwise", RotateClockwise, {0x7F, 0x7F, 0x09, 0x09, 0x09, 0x09, 0x01, 0x00}},
    {"RotateCounterClockwise", RotateCounterClockwise, {0x00, 0x80, 0x90, 0x90, 0x90, 0x90, 0xFE, 0xFE}},
    {"MirrorHorizontal", MirrorHorizontal, {0x7F, 0x03, 0x03, 0x3F, 0x03, 0x03, 0x03, 0x00}},
    {"MirrorVertical", MirrorVertical, {0x00, 0xC0, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xFE}},
};

TEST(GlyphTransforms, LetterF)
{
    for (const Case &k : kLetterF)
        EXPECT_EQ(Apply(k.transform, kF), k.expected) << k.name;
}

// A clockwise quarter turn sends the top-left pixel to the top right, so the falling diagonal
// becomes the rising one.
TEST(GlyphTransforms, DiagonalTurnsIntoTheOther)
{
    const Bytes diagonal = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    const Bytes other = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    EXPECT_EQ(Apply(RotateClockwise, diagonal), other);
}

TEST(GlyphTransforms, WrapAround)
{
    // The rows left out are zero, so a single pixel at the edge shows that scrolling carries it
    // round to the other side.
    EXPECT_EQ(Apply(ScrollLeft, {0x80})[0], 0x01);
    EXPECT_EQ(Apply(ScrollRight, {0x01})[0], 0x80);
    EXPECT_EQ(Apply(ScrollUp, {0xAB}), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xAB}));
    EXPECT_EQ(Apply(ScrollDown, {0, 0, 0, 0, 0, 0, 0, 0xAB}), (Bytes{0xAB}));
}

// The pixel rules, taken literally, for checking the byte-level versions.
bool Pixel(const Bytes &g, int r, int c) { return (g[r] >> (7 - c)) & 1; }

// A clockwise turn fills (r, c) from (7 - c, r): the top-right pixel (0, 7) comes from the
// top-left (0, 0). The other direction fills (r, c) from (c, 7 - r), so the bottom-left (7, 0)
// comes from (0, 0).
TEST(GlyphTransforms, RotationsFollowThePixelRule)
{
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        Bytes in;
        for (uint8_t &b : in)
            b = static_cast<uint8_t>(rng());
        const Bytes cw = Apply(RotateClockwise, in), ccw = Apply(RotateCounterClockwise, in);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                ASSERT_EQ(Pixel(cw, r, c), Pixel(in, 7 - c, r));
                ASSERT_EQ(Pixel(ccw, r, c), Pixel(in, c, 7 - r));
            }
    }
}

// Each step feeds the last result into a new document; with 0 times the input comes back
// unchanged.
Bytes Repeat(GlyphTransform t, const Bytes &in, int times)
{
    Bytes g = in;
    for (int i = 0; i < times; ++i)
        g = Apply(t, g);
    return g;
}

TEST(GlyphTransforms, GroupLaws)
{
    std::mt19937 rng(42);
    for (int n = 0; n < 1000; ++n) {
        Bytes g;
        for (uint8_t &b : g)
            b = static_cast<uint8_t>(rng());
        // Four quarter turns make a full one, in either direction.
        ASSERT_EQ(Repeat(RotateClockwise, g, 4), g);
        ASSERT_EQ(Repeat(RotateCounterClockwise, g, 4), g);
        ASSERT_EQ(Apply(RotateCounterClockwise, Apply(RotateClockwise, g)), g);
        ASSERT_EQ(Apply(RotateClockwise, Apply(RotateCounterClockwise, g)), g);
        ASSERT_EQ(Repeat(MirrorHorizontal, g, 2), g);
        ASSERT_EQ(Repeat(MirrorVertical, g, 2), g);
        ASSERT_EQ(Repeat(Inverse, g, 2), g);
        // A glyph is 8 pixels in both directions, so eight scrolls of one pixel bring each pixel
        // home.
        for (GlyphTransform scroll : {ScrollUp, ScrollDown, ScrollLeft, ScrollRight})
            ASSERT_EQ(Repeat(scroll, g, 8), g);
        // Mirroring both ways is the same as half a turn, which ties the mirrors to the rotations.
        ASSERT_EQ(Apply(MirrorVertical, Apply(MirrorHorizontal, g)), Repeat(RotateClockwise, g, 2));
    }
}

TEST(GlyphTransforms, TouchOnlyTheirGlyph)
{
    GlyphTransform all[] = {ScrollUp, ScrollDown, ScrollLeft, ScrollRight, Inverse, RotateClockwise,
                            RotateCounterClockwise, MirrorHorizontal, MirrorVertical, ClearGlyph};
    for (GlyphTransform t : all) {
        FontDocument doc;
        // 37 is odd, so any 256 consecutive offsets hold 256 different values, and bytes moved
        // from a nearby place do not match by chance.
        for (int i = 0; i < kFontBufSize; ++i)
            doc.FontBuf[i] = static_cast<uint8_t>(i * 37 + 11);
        const auto before = doc.FontBuf;
        t(doc, 40);
        for (int i = 0; i < kFontBufSize; ++i)
            if (i < 320 || i >= 328) {
                ASSERT_EQ(doc.FontBuf[i], before[i]) << "offset " << i;
            }
        // The transforms leave the Changed field alone.
        EXPECT_EQ(doc.Changed, 0);
    }
}

// A new document counts 96 characters, so the first pass inverts 768 bytes. The second, with 256,
// covers the whole buffer: the head goes back from 0xF0 to 0x0F, while the tail is inverted for
// the first time.
TEST(GlyphTransforms, TransformAllStopsAtChrCount)
{
    FontDocument doc;
    doc.FontBuf.fill(0x0F);
    TransformAll(doc, Inverse);
    for (int i = 0; i < kFontBufSize; ++i)
        ASSERT_EQ(doc.FontBuf[i], i < 768 ? 0xF0 : 0x0F) << "offset " << i;
    doc.ChrCount = 256;
    TransformAll(doc, Inverse);
    EXPECT_EQ(doc.FontBuf[0], 0x0F);
    EXPECT_EQ(doc.FontBuf[2047], 0xF0);
}

TEST(GlyphTransforms, ClearGlyph)
{
    // An empty Bytes initialiser zeroes all eight rows, which is the blank glyph expected.
    EXPECT_EQ(Apply(ClearGlyph, kF), Bytes{});
}

}  // namespace
