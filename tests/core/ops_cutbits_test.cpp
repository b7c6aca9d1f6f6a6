// Cut bits: the close-up rule in both directions.

#include <gtest/gtest.h>

#include <random>

#include "core/CutBits.h"

using namespace rastrel;

namespace {

TEST(CutBits, WorkedRows)
{
    // Set bits in the mask mark the columns to drop. Mask 0x18 on 0x81 drops the two middle
    // columns and keeps 100001, which gives 10000100 = 0x84 against the left edge and 00100001 =
    // 0x21 against the right. The freed columns become 0.
    struct Case {
        uint8_t mask, in, left, right;
    } cases[] = {
        {0x18, 0xFF, 0xFC, 0x3F}, {0x18, 0x81, 0x84, 0x21}, {0x18, 0xA5, 0xB4, 0x2D},
        {0x80, 0xC3, 0x86, 0x43}, {0x01, 0xC3, 0xC2, 0x61}, {0x00, 0x5A, 0x5A, 0x5A},
        {0xFF, 0xFF, 0x00, 0x00}, {0xFF, 0x5A, 0x00, 0x00},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(CutRow(k.in, k.mask, kCutLeft), k.left) << std::hex << int(k.mask) << " " << int(k.in);
        EXPECT_EQ(CutRow(k.in, k.mask, kCutRight), k.right) << std::hex << int(k.mask) << " " << int(k.in);
    }
}

TEST(CutBits, AnyOtherDirectionIsLeft)
{
    // The right-hand cut would give 0x3F here, so 0xFC shows which way was taken.
    EXPECT_EQ(CutRow(0xFF, 0x18, 2), 0xFC);
    EXPECT_EQ(CutRow(0xFF, 0x18, 255), 0xFC);
}

// The kept pixels keep their order and land against the chosen edge.
TEST(CutBits, KeptPixelsCloseUp)
{
    // All 256 masks are tried, each with 37 rows from 0 to 252 in steps of 7.
    for (int mask = 0; mask < 256; ++mask)
        for (int row = 0; row < 256; row += 7) {
            int kept[8], k = 0;
            for (int c = 0; c < 8; ++c)
                if (!((mask >> (7 - c)) & 1))
                    kept[k++] = (row >> (7 - c)) & 1;
            uint8_t left = 0, right = 0;
            for (int i = 0; i < k; ++i) {
                // On the left, kept pixel i goes to bit 7 - i. On the right, the last kept pixel
                // goes to bit 0. With mask 0xFF nothing is kept and both stay 0.
                left = static_cast<uint8_t>(left | kept[i] << (7 - i));
                right = static_cast<uint8_t>(right | kept[i] << (k - 1 - i));
            }
            ASSERT_EQ(CutRow(static_cast<uint8_t>(row), static_cast<uint8_t>(mask), kCutLeft), left);
            ASSERT_EQ(CutRow(static_cast<uint8_t>(row), static_cast<uint8_t>(mask), kCutRight), right);
        }
}

TEST(CutBits, WholeFont)
{
    FontDocument doc;
    // The cut covers ChrCount characters, so 256 is needed for it to reach the whole buffer.
    doc.ChrCount = 256;
    std::mt19937 rng(5);
    for (uint8_t &b : doc.FontBuf)
        b = static_cast<uint8_t>(rng());
    const auto before = doc.FontBuf;
    // Dropping just the rightmost column and closing up to the right is a plain shift right by
    // one.
    CutBits(doc, 0x01, kCutRight);
    for (int i = 0; i < kFontBufSize; ++i)
        ASSERT_EQ(doc.FontBuf[i], before[i] >> 1) << "offset " << i;
    CutBits(doc, 0xFF, kCutLeft);
    for (uint8_t b : doc.FontBuf)
        ASSERT_EQ(b, 0);
    // Neither cut marks the document as changed.
    EXPECT_EQ(doc.Changed, 0);
}

}  // namespace
