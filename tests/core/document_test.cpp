// The font document: start state, wrap-around navigation, the one-glyph
// clipboard and the title.

#include <gtest/gtest.h>

#include "core/FontDocument.h"

using namespace rastrel;

namespace {

// The count is set after InitDocument, which itself sets ChrCount to 96; in the other order a
// request for 256 would be lost.
FontDocument Fresh(int32_t count = 96)
{
    FontDocument doc;
    InitDocument(doc);
    doc.ChrCount = count;
    return doc;
}

TEST(Document, StartState)
{
    FontDocument doc;
    // Non-zero junk goes in first, so the zero checks below prove that InitDocument clears both
    // buffers itself. Changed starts at 1 for the opposite reason: it must survive the call, which
    // is why the title still has its star.
    doc.FontBuf.fill(0xAA);
    doc.ChrClipboard.fill(0x55);
    doc.Changed = 1;
    doc.CurChr = 7;
    InitDocument(doc);
    EXPECT_EQ(doc.ChrCount, 96);
    EXPECT_EQ(doc.CurChr, 0);
    EXPECT_EQ(doc.MarkedChr, 1);
    EXPECT_EQ(doc.FileName, "(Untitled)");
    EXPECT_EQ(doc.Changed, 1) << "the window's history alone writes Changed";
    for (uint8_t b : doc.FontBuf) ASSERT_EQ(b, 0);
    for (uint8_t b : doc.ChrClipboard) ASSERT_EQ(b, 0);
    EXPECT_EQ(TitleText(doc), "(Untitled)* [96chr] - Rastrel");
}

// One row of the navigation table: `step` runs on a font of `count` glyphs with `from` current and
// must end on `to`.
struct StepCase {
    const char *name;
    void (*step)(FontDocument &);
    int32_t count;
    int32_t from;
    int32_t to;
};

TEST(Document, NavigationWraps)
{
    // Up and down move by 32 glyphs and wrap by the count: 5 - 32 = -27, which gives 69 with 96
    // glyphs and 229 with 256; 70 + 32 = 102 gives 6. Both counts are multiples of 32, so a wrap
    // keeps the column.
    const StepCase cases[] = {
        {"prev 0/96", StepPrev, 96, 0, 95},
        {"prev 0/256", StepPrev, 256, 0, 255},
        {"prev 10", StepPrev, 96, 10, 9},
        {"next 95/96", StepNext, 96, 95, 0},
        {"next 255/256", StepNext, 256, 255, 0},
        {"next 94/96", StepNext, 96, 94, 95},
        {"up 5/96", StepRowUp, 96, 5, 69},
        {"up 5/256", StepRowUp, 256, 5, 229},
        {"up 40", StepRowUp, 96, 40, 8},
        {"up 32", StepRowUp, 96, 32, 0},
        {"down 70/96", StepRowDown, 96, 70, 6},
        {"down 250/256", StepRowDown, 256, 250, 26},
        {"down 95/96", StepRowDown, 96, 95, 31},
        {"down 255/256", StepRowDown, 256, 255, 31},
        {"down 63/96", StepRowDown, 96, 63, 95},
    };
    for (const StepCase &c : cases) {
        FontDocument doc = Fresh(c.count);
        doc.CurChr = c.from;
        // A marker byte, to show that moving about leaves the glyph data alone.
        doc.FontBuf[3] = 9;
        c.step(doc);
        EXPECT_EQ(doc.CurChr, c.to) << c.name;
        EXPECT_EQ(doc.Changed, 0) << c.name;
        EXPECT_EQ(doc.FontBuf[3], 9) << c.name;
    }
}

TEST(Document, NeighboursOfTheEnds)
{
    FontDocument doc = Fresh(96);
    EXPECT_EQ(PrevChr(doc), 95);
    EXPECT_EQ(NextChr(doc), 1);
    doc.ChrCount = 256;
    doc.CurChr = 255;
    EXPECT_EQ(PrevChr(doc), 254);
    EXPECT_EQ(NextChr(doc), 0);
}

TEST(Document, CutCopyPaste)
{
    FontDocument doc = Fresh();
    doc.CurChr = 65;
    const uint8_t glyph[8] = {0x7E, 0x40, 0x40, 0x7C, 0x40, 0x40, 0x40, 0x00};
    std::copy(glyph, glyph + 8, Glyph(doc, 65));

    CopyChr(doc);
    EXPECT_EQ(doc.Changed, 0) << "Copy never marks the font changed";
    EXPECT_TRUE(std::equal(glyph, glyph + 8, doc.ChrClipboard.begin()));

    // The clipboard must be filled before the glyph is cleared, or it would end up holding zeros.
    CutChr(doc);
    EXPECT_EQ(doc.Changed, 0) << "the window's history alone writes Changed";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Glyph(doc, 65)[i], 0);
    EXPECT_TRUE(std::equal(glyph, glyph + 8, doc.ChrClipboard.begin()));

    // Carried into another font: New keeps the clipboard.
    ResetFont(doc, 256);
    // Glyph 200 exists only in the 256 font. The first bytes of its neighbours are checked to
    // catch a paste that lands one glyph off or runs past its 8 bytes.
    doc.CurChr = 200;
    PasteChr(doc);
    EXPECT_EQ(doc.Changed, 0);
    EXPECT_TRUE(std::equal(glyph, glyph + 8, Glyph(doc, 200)));
    EXPECT_EQ(Glyph(doc, 199)[0], 0);
    EXPECT_EQ(Glyph(doc, 201)[0], 0);
}

TEST(Document, CutOfEmptyAndPasteOfNothing)
{
    FontDocument doc = Fresh();
    CutChr(doc);
    for (uint8_t b : doc.ChrClipboard) EXPECT_EQ(b, 0);

    FontDocument other = Fresh();
    // Non-zero, so that pasting the empty clipboard has something visible to clear.
    other.FontBuf[0] = 0xFF;
    PasteChr(other);  // clipboard still empty: clears the glyph
    EXPECT_EQ(other.FontBuf[0], 0);
}

TEST(Document, TitleRule)
{
    FontDocument doc = Fresh();
    EXPECT_EQ(TitleText(doc), "(Untitled) [96chr] - Rastrel");
    // Set by hand, since the document's own commands leave Changed alone.
    doc.Changed = 1;
    EXPECT_EQ(TitleText(doc), "(Untitled)* [96chr] - Rastrel");
    doc.FileName = "/home/u/fonts/a.fnt";
    doc.ChrCount = 256;
    EXPECT_EQ(TitleText(doc), "/home/u/fonts/a.fnt* [256chr] - Rastrel");
    doc.Changed = 0;
    EXPECT_EQ(TitleText(doc), "/home/u/fonts/a.fnt [256chr] - Rastrel");
}

}  // namespace
