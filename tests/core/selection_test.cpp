// Selection rules, the glyphs' clipboard text and the codes "Go to code" takes.

#include <gtest/gtest.h>

#include "core/CodeLookup.h"
#include "core/CutBits.h"
#include "core/FontDocument.h"
#include "core/GlyphClip.h"

using namespace rastrel;

namespace {

// The count and the current character are set before SelectOne, so the document starts with the
// run collapsed on cur. The tests below count on having no selection at this point.
FontDocument Fresh(int32_t count, int32_t cur)
{
    FontDocument doc;
    InitDocument(doc);
    doc.ChrCount = count;
    doc.CurChr = cur;
    SelectOne(doc);
    return doc;
}

TEST(Selection, RunsFromTheCurrentCharacterAndCollapsesOnNavigation)
{
    FontDocument doc = Fresh(256, 65);
    EXPECT_FALSE(HasSelection(doc));
    SelectTo(doc, 70);
    EXPECT_EQ(Selected(doc), (GlyphRange{65, 70}));
    SelectTo(doc, 60);  // either way round, always from CurChr
    EXPECT_EQ(Selected(doc), (GlyphRange{60, 65}));
    EXPECT_EQ(doc.CurChr, 65);
    // 900 lies past the last of the 256 characters, so that end of the run is held to 255 while
    // the other stays at CurChr, 65.
    SelectTo(doc, 900);
    EXPECT_EQ(Selected(doc), (GlyphRange{65, 255}));

    const struct {
        const char *name;
        void (*step)(FontDocument &);
    } steps[] = {{"prev", StepPrev}, {"next", StepNext}, {"row up", StepRowUp}, {"row down", StepRowDown}};
    // SelectAll runs again before every step, and the ASSERT shows that there is a run to lose;
    // without it a step that leaves the selection alone could pass.
    for (const auto &step : steps) {
        SelectAll(doc);
        ASSERT_TRUE(HasSelection(doc)) << step.name;
        step.step(doc);
        // The expected range is built from CurChr after the step, so this checks the collapse and
        // not where the step lands.
        EXPECT_EQ(Selected(doc), (GlyphRange{doc.CurChr, doc.CurChr})) << step.name;
    }
}

// CurChr and ChrCount are plain fields that can change without the run being told. Selected has to
// hold the run against both and fall back to the current character when it no longer fits.
TEST(Selection, AStaleRunIsOneCharacter)
{
    FontDocument doc = Fresh(256, 100);
    SelectTo(doc, 200);
    doc.CurChr = 50;  // moved by a path that does not select (undo of a one-glyph step)
    EXPECT_EQ(Selected(doc), (GlyphRange{50, 50}));
    doc.CurChr = 80;
    // 80-120 is a good run in 256 characters. With 96 the last glyph is 95, and the run is dropped
    // whole instead of being shortened to 80-95.
    SelectTo(doc, 120);
    doc.ChrCount = 96;  // converted to 96 characters: the run now reaches past the font
    EXPECT_EQ(Selected(doc), (GlyphRange{80, 80}));
    // With 256 characters the old run 80-120 would be inside the font again, so this checks that a
    // reset does not bring it back.
    ResetFont(doc, 256);
    EXPECT_FALSE(HasSelection(doc));
}

TEST(Selection, CutBitsOnARunLeavesTheRest)
{
    FontDocument doc = Fresh(256, 0);
    // Every pixel is set first, so a cut that strays outside the run shows in the neighbouring
    // glyphs.
    doc.FontBuf.fill(0xFF);
    CutBits(doc, 0x0F, kCutLeft, {3, 4});
    // Both ends of the run 3-4 belong to it. Cutting 0x0F from a row of 0xFF leaves 0xF0, and the
    // last row of each glyph is the one looked at.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Glyph(doc, c)[7], c == 3 || c == 4 ? 0xF0 : 0xFF) << c;
}

TEST(GlyphClipText, RoundTripsCodesBytesAndCharacters)
{
    FontDocument doc = Fresh(96, 33);
    const uint8_t a[8] = {0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00};
    std::copy(a, a + 8, Glyph(doc, 33));
    // The table is indexed by glyph, not by code: entry 33 belongs to code 65. It holds two single
    // characters and one sequence of two code points.
    doc.Unicode.assign(96, {});
    doc.Unicode[33] = {U"A", U"\u0410", U"A\u0301"};
    const GlyphClip clip = [&] {
        // The run takes in glyph 34 too, which has no pixels and no characters, so the text is
        // also tested for an empty glyph.
        GlyphClip c = ClipOf(doc, {33, 34});
        c.origin = "123/4/5";
        return c;
    }();
    ASSERT_EQ(clip.glyphs.size(), 2u);
    EXPECT_EQ(clip.glyphs[0].code, 65) << "a 96-character font's glyph 33 is code 65";
    const std::string text = EncodeClip(clip);
    // After the header and the origin comes a line for each glyph: the decimal code, eight row
    // bytes as 16 hex digits, then the characters. A plus joins the code points of one sequence
    // and a blank parts the entries; code 66 has none, so its line ends with the bytes.
    EXPECT_EQ(text, "rastrel-glyphs 1\n123/4/5\n65 183C667E66666600 U+0041 U+0410 U+0041+U+0301\n66 0000000000000000\n");
    GlyphClip back;
    std::string error;
    ASSERT_TRUE(DecodeClip(text, back, error)) << error;
    EXPECT_EQ(back.origin, clip.origin);
    ASSERT_EQ(back.glyphs.size(), 2u);
    EXPECT_EQ(back.glyphs[0].bytes, clip.glyphs[0].bytes);
    EXPECT_EQ(back.glyphs[0].unicode, doc.Unicode[33]);
    EXPECT_EQ(ClipHexRows(clip), "0x41: 18 3C 66 7E 66 66 66 00\n0x42: 00 00 00 00 00 00 00 00\n");
}

TEST(GlyphClipText, RefusesWhatItDidNotWrite)
{
    // 257 glyph lines are one more than there are codes 0-255. Each line is well formed by itself,
    // so the refusal must come from all of them together.
    std::string many = "rastrel-glyphs 1\nx\n";
    for (int i = 0; i < 257; ++i)
        many += "1 0000000000000000\n";
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"other header", "rastrel-glyphs 2\nx\n65 0000000000000000\n"},
        {"no glyphs", "rastrel-glyphs 1\nx\n"},
        {"short bytes", "rastrel-glyphs 1\nx\n65 00000000000000\n"},
        {"not hex", "rastrel-glyphs 1\nx\n65 00000000000000ZZ\n"},
        {"code past 255", "rastrel-glyphs 1\nx\n256 0000000000000000\n"},
        {"negative code", "rastrel-glyphs 1\nx\n-1 0000000000000000\n"},
        {"surrogate", "rastrel-glyphs 1\nx\n65 0000000000000000 U+D800\n"},
        {"past Unicode", "rastrel-glyphs 1\nx\n65 0000000000000000 U+110000\n"},
        {"dangling sequence", "rastrel-glyphs 1\nx\n65 0000000000000000 U+0041+\n"},
        {"too many glyphs", many},
        {"huge", "rastrel-glyphs 1\nx\n" + std::string(2u << 20, ' ')},
    };
    for (const auto &c : cases) {
        // The clip and the error are new for each case, so nothing left from the case before can
        // satisfy the checks.
        GlyphClip clip;
        std::string error;
        EXPECT_FALSE(DecodeClip(c.text, clip, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A refusal must not hand over the glyphs read so far, as in the case where many good
        // lines come before the excess one.
        EXPECT_TRUE(clip.glyphs.empty()) << c.name;
    }
}

TEST(CodeLookup, NumbersAndCharacters)
{
    FontDocument withTable = Fresh(256, 0);
    withTable.Unicode.assign(256, {});
    // This is the table's only entry, so A is refused with it although 65 is a code of the font: a
    // table, where there is one, decides which characters are found.
    withTable.Unicode[0xC4] = {U"\u2500"};  // a box-drawing line, as CP437 has it
    // Digits alone are a number, so 7 is code 7 while the quoted '7' is the character of code 55.
    // Blanks around a number are dropped, but one blank alone is code 32, glyph 0 of a
    // 96-character font.
    const struct {
        const char *text;
        int32_t count;
        bool table;
        int32_t glyph;  // -1: refused
    } cases[] = {
        {"65", 256, false, 65},  {" 0x41 ", 256, false, 65}, {"0X7f", 96, false, 95},
        {"65", 96, false, 33},   {"A", 96, false, 33},       {"7", 256, false, 7},
        {"'7'", 256, false, 55}, {"\"A\"", 256, false, 65},  {"\u2500", 256, true, 0xC4},
        {"A", 256, true, -1},     // the table has no A
        {"0x10", 96, false, -1},  // below the codes of a 96-character font
        {"256", 256, false, -1}, {"0x", 256, false, -1},     {"0xZZ", 256, false, -1},
        {"AB", 256, false, -1},  {"", 256, false, -1},       {" ", 96, false, 0},  // a lone space is the character
        {"  ", 256, false, -1},  {"' '", 256, false, 32},    {"999999999", 256, false, -1},
    };
    for (const auto &c : cases) {
        FontDocument doc = c.table ? withTable : Fresh(c.count, 0);
        // The cases are UTF-8; turn them into code points.
        std::u32string text;
        const std::string utf8 = c.text;
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char b = static_cast<unsigned char>(utf8[i]);
            // The first byte tells the length, and the mask below keeps its payload bits. U+2500
            // is E2 94 80: three bytes, E2 & 0x0F gives 2, then six bits from each of the others
            // make 0x2500. Nothing checks for broken UTF-8, so the cases must be well formed.
            const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
            for (int k = 1; k < length; ++k)
                cp = cp << 6 | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
            text += cp;
            i += static_cast<size_t>(length);
        }
        int32_t glyph = -1;
        std::string error;
        const bool found = FindCode(doc, text, glyph, error);
        EXPECT_EQ(found, c.glyph >= 0) << c.text << ": " << error;
        if (found)
            EXPECT_EQ(glyph, c.glyph) << c.text;
        else
            EXPECT_FALSE(error.empty()) << c.text;
    }
    // A number of any length is a code the font lacks, not a wrong kind of text.
    const struct {
        std::u32string text;
        const char *error;
    } refusals[] = {
        {U"999999999", "the font has no character of code 999999999: it holds the codes 0-255"},
        {U"0x123456789", "the font has no character of code 4886718345: it holds the codes 0-255"},
        {U"100000000000000000000000000000", "the font has no character of code 100000000000000000000000000000: it "
                                            "holds the codes 0-255"},
        {U"0xZZ", "a hexadecimal code has the digits 0-9 and A-F after 0x"},
        {U"AB", "a code is a number (65 or 0x41), or one character"},
    };
    // The whole message is compared. 0x123456789 is 4886718345, too big for 32 bits, and the long
    // decimal is too big for 64, yet both must be named in full and not wrapped or cut short.
    for (const auto &r : refusals) {
        int32_t glyph = -1;
        std::string error;
        EXPECT_FALSE(FindCode(Fresh(256, 0), r.text, glyph, error));
        EXPECT_EQ(error, r.error);
    }
}

}  // namespace
