// BDF fonts: glyphs placed on the 8 x 8 cell by their boxes, the text
// written, and every kind of bad input answered with its reason.

#include <gtest/gtest.h>

#include "support/Formats.h"

using namespace rastrel;
using testsupport::Bytes;
using testsupport::PatternFont;
using testsupport::ToBytes;
using testsupport::ToText;

namespace {

// Builds BDF text in memory and checks what ReadBdf and WriteBdf make of it. A read test joins a
// header, glyph blocks from Glyph and an ENDFONT line, sends the text through Read, and compares
// the eight bytes that GlyphBytes cuts out for one character. The write tests go the other way and
// search the text WriteBdf gives for a pattern font. The parameterised suite at the end sends
// broken texts through the same Read and looks for part of the expected error. The tests share
// constants only, so their order does not matter.
const char *const kHeader =
    "STARTFONT 2.1\n"
    "FONT -Misc-Test-Medium-R-Normal--8-80-75-75-C-50-ISO10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 5 8 0 -1\n"
    "STARTPROPERTIES 2\n"
    "FONT_ASCENT 7\n"
    "FONT_DESCENT 1\n"
    "ENDPROPERTIES\n"
    "CHARS 2\n";

// The widths stay fixed because the tests vary only code, box and rows. The rows must bring their
// own line ends; an empty string gives a BITMAP section without rows.
std::string Glyph(const std::string &name, int code, const std::string &bbx, const std::string &rows)
{
    return "STARTCHAR " + name + "\nENCODING " + std::to_string(code) + "\nSWIDTH 500 0\nDWIDTH 5 0\nBBX " + bbx +
           "\nBITMAP\n" + rows + "ENDCHAR\n";
}

// "A" standing on the baseline, "g" reaching one row below it and one column in.
const std::string kA = Glyph("A", 65, "5 7 0 0", "70\n88\n88\nF8\n88\n88\n88\n");
const std::string kG = Glyph("g", 103, "4 5 1 -1", "70\n90\n70\n10\nE0\n");

using testsupport::Options;

ReadResult Read(const std::string &text, const OptionValues &options = {})
{
    return testsupport::ReadAs("bdf", ToBytes(text), options);
}

// The index is a position in the font, not a code: with 96 characters, code 65 is at 65 - 32 = 33,
// with 256 it is at 65. Eight bytes make one glyph, top row first.
Bytes GlyphBytes(const Font &font, int index)
{
    return Bytes(font.bytes.begin() + 8 * index, font.bytes.begin() + 8 * index + 8);
}

TEST(BdfRead, GlyphsArePlacedOnTheBaseline)
{
    const ReadResult read = Read(kHeader + kA + kG + "ENDFONT\n");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, 96);  // nothing outside 32-127
    EXPECT_EQ(GlyphBytes(read.font, 65 - 32), (Bytes{0x70, 0x88, 0x88, 0xf8, 0x88, 0x88, 0x88, 0x00}));
    EXPECT_EQ(GlyphBytes(read.font, 103 - 32), (Bytes{0, 0, 0, 0x38, 0x48, 0x38, 0x08, 0x70}));
    EXPECT_EQ(read.notes, std::vector<std::string>{"94 characters are not in the font and stayed blank"});
}

// The codes taken that the font has no glyph for stay blank and are
// counted, as a PCF font's are; a font with every code taken says nothing.
TEST(BdfRead, CodesWithoutAGlyphAreCountedInANote)
{
    const struct {
        int first, last;  // the codes the font has glyphs for
        int32_t count;
        const char *note;  // empty: none
    } cases[] = {
        {32, 127, 96, ""},
        {0, 255, 256, ""},
        {0, 191, 256, "64 characters are not in the font and stayed blank"},
        {33, 127, 96, "1 character is not in the font and stayed blank"},
    };
    for (const auto &c : cases) {
        std::string text = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\n";
        for (int code = c.first; code <= c.last; ++code)
            text += Glyph("c" + std::to_string(code), code, "1 1 0 0", "80\n");
        const ReadResult read = Read(text + "ENDFONT\n");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.font.count, c.count) << c.first << "-" << c.last;
        const std::vector<std::string> notes = *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
        EXPECT_EQ(read.notes, notes) << c.first << "-" << c.last;
    }
}

TEST(BdfRead, CarriageReturnsCommentsAndBlankLinesAreFine)
{
    // The header is wrapped in a std::string because two C strings cannot be added with +.
    std::string text = std::string(kHeader) + "COMMENT a comment\n\n" + kA + "ENDFONT\n";
    std::string crlf;
    // Each line end gains a carriage return, so the blank line reaches the reader as a lone "\r"
    // and must still count as blank.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReadResult read = Read(crlf);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(GlyphBytes(read.font, 33)[3], 0xf8);
}

TEST(BdfRead, DescentComesFromTheBoundingBoxWithoutTheProperty)
{
    // Two rows below the baseline: the cell has 6 above it.
    const std::string header = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -2\nCHARS 1\n";
    // The box spans 6 rows above and 2 below the baseline, which fills the cell exactly. With a
    // descent of 1 the lowest row would land on row 8, outside the cell, so this passes only if
    // the -2 of FONTBOUNDINGBOX is used.
    const ReadResult read = Read(header + Glyph("bar", 65, "1 8 0 -2", "80\n80\n80\n80\n80\n80\n80\n80\n") + "ENDFONT\n");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(GlyphBytes(read.font, 33), Bytes(8, 0x80));
}

// The FONT_DESCENT property places the baseline even where the bounding box
// says otherwise, before or after it.
TEST(BdfRead, DescentPropertyOutweighsTheBoundingBox)
{
    const std::string box = "FONTBOUNDINGBOX 8 8 0 -1\n";
    const std::string property = "STARTPROPERTIES 1\nFONT_DESCENT 2\nENDPROPERTIES\n";
    const std::string bar = Glyph("bar", 65, "1 8 0 -2", "80\n80\n80\n80\n80\n80\n80\n80\n");
    for (const std::string &header : {box + property, property + box}) {
        const ReadResult read = Read("STARTFONT 2.1\n" + header + "CHARS 1\n" + bar + "ENDFONT\n");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(GlyphBytes(read.font, 33), Bytes(8, 0x80));
    }
}

TEST(BdfRead, GlyphsOutsideTheCodesAreCountedInANote)
{
    const std::string extra = Glyph("euro", 8364, "5 7 0 0", "70\n88\n88\nF8\n88\n88\n88\n") +
                              Glyph("unencoded", -1, "5 7 0 0", "70\n88\n88\nF8\n88\n88\n88\n") +
                              Glyph("ctrl", 1, "1 1 0 0", "80\n");
    const ReadResult read = Read(kHeader + kA + extra + "ENDFONT\n");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, 256);  // code 1 is outside 32-127
    EXPECT_EQ(GlyphBytes(read.font, 65)[3], 0xf8);
    EXPECT_EQ(GlyphBytes(read.font, 1)[6], 0x80);
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_EQ(read.notes[0], "took codes 0-255; 2 other glyphs were left out");
    EXPECT_EQ(read.notes[1], "254 characters are not in the font and stayed blank");

    // A second glyph of a code is said to repeat it, and the first is kept.
    const std::string again = Glyph("A2", 65, "1 1 0 0", "80\n");
    const ReadResult twice = Read(kHeader + kA + again + "ENDFONT\n");
    ASSERT_TRUE(twice.ok) << twice.error;
    EXPECT_EQ(GlyphBytes(twice.font, 33)[3], 0xf8);
    EXPECT_EQ(twice.notes, (std::vector<std::string>{"95 characters are not in the font and stayed blank",
                                                     "1 glyph has the code of an earlier one and was left out"}));
}

TEST(BdfRead, FirstCodeTakesAnotherRange)
{
    const ReadResult read = Read(kHeader + Glyph("euro", 8364, "5 7 0 0", "70\n88\n88\nF8\n88\n88\n88\n") + "ENDFONT\n",
                                 Options({{"count", "96"}, {"take-from", "8300"}}));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(GlyphBytes(read.font, 64)[3], 0xf8);
}

// A font whose registry is ISO10646 has Unicode's codes: each glyph taken
// carries its character (a console font written from it keeps them); a
// font-specific one has none, nor do the usual 96 codes.
TEST(BdfRead, UnicodeFontsGiveTheirGlyphsTheirCharacters)
{
    const std::string glyphs = Glyph("euro", 8364, "5 7 0 0", "70\n88\n88\nF8\n88\n88\n88\n") + kA + "ENDFONT\n";
    const std::string unicode = "CHARSET_REGISTRY \"ISO10646\"\n";
    const std::string header(kHeader);
    const std::string withRegistry = header.substr(0, header.find("ENDPROPERTIES")) + unicode +
                                     header.substr(header.find("ENDPROPERTIES"));
    const ReadResult euro = Read(withRegistry + glyphs, Options({{"count", "96"}, {"take-from", "8300"}}));
    ASSERT_TRUE(euro.ok) << euro.error;
    ASSERT_EQ(euro.font.unicode.size(), 96u);
    EXPECT_EQ(euro.font.unicode[64], GlyphUnicode{U"\u20AC"});
    EXPECT_TRUE(euro.font.unicode[63].empty()) << "no glyph, no character";

    const ReadResult latin = Read(withRegistry + glyphs, Options({{"count", "256"}}));
    ASSERT_TRUE(latin.ok) << latin.error;
    EXPECT_EQ(latin.font.unicode.at(65), GlyphUnicode{U"A"});
    const WriteResult psf = WriteFont(testsupport::Format("psf"), latin.font, {});
    ASSERT_TRUE(psf.ok);
    EXPECT_EQ(testsupport::ReadAs("psf", psf.bytes, {}).font.unicode.at(65), GlyphUnicode{U"A"});

    EXPECT_TRUE(Read(withRegistry + kA + "ENDFONT\n").font.unicode.empty()) << "the usual 96 codes";
    EXPECT_TRUE(Read(header + glyphs, Options({{"count", "256"}})).font.unicode.empty()) << "font-specific";
}

// A font whose glyphs all lie past the codes taken is refused, saying where
// they are, not read as a blank font.
TEST(BdfRead, NoGlyphInTheCodesTakenIsRefused)
{
    const std::string high = Glyph("box", 9472, "8 8 0 -1", "FF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\n") +
                             Glyph("box2", 9474, "8 8 0 -1", "FF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\n");
    const ReadResult read = Read(kHeader + high + "ENDFONT\n");
    ASSERT_FALSE(read.ok);
    EXPECT_EQ(read.error, "no glyph has codes 0-255; the font's glyphs have codes 9472-9474: "
                          "--take-from and --count take them");
    EXPECT_TRUE(Read(kHeader + high + "ENDFONT\n", Options({{"count", "96"}, {"take-from", "9440"}})).ok);
}

TEST(BdfRead, AGlyphThatCannotFitIsRefusedByNameOnlyWhereItIsTaken)
{
    const std::string tall = Glyph("tall", 66, "5 9 0 -1", "F8\n88\n88\nF8\n88\n88\n88\n88\nF8\n");
    const ReadResult read = Read(kHeader + kA + tall + "ENDFONT\n");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error,
              "glyph \"tall\" (code 66) does not fit an 8 x 8 cell: its 5 x 9 box at 0,-1 puts ink outside the 7 rows "
              "above the baseline and 1 below");
    // Ink right of the cell is said to be past its columns, not its rows.
    const std::string wide = Glyph("wide", 66, "8 8 2 -1", "FF\n00\n00\n00\n00\n00\n00\n00\n");
    EXPECT_EQ(Read(kHeader + wide + "ENDFONT\n").error,
              "glyph \"wide\" (code 66) does not fit an 8 x 8 cell: its 8 x 8 box at 2,-1 puts ink outside the 8 "
              "columns from the origin");
    // Blank rows outside the cell are no ink: such a box is read.
    const std::string padded = Glyph("padded", 66, "5 9 0 -1", "00\n88\n88\nF8\n88\n88\n88\n88\nF8\n");
    EXPECT_TRUE(Read(kHeader + padded + "ENDFONT\n").ok);
    // Outside the codes taken, a misfit is just left out.
    const std::string inside = Glyph("inside", 130, "5 7 0 0", "70\n88\n88\nF8\n88\n88\n88\n");
    const ReadResult elsewhere =
        Read(kHeader + tall + inside + "ENDFONT\n", Options({{"count", "96"}, {"take-from", "128"}}));
    EXPECT_TRUE(elsewhere.ok) << elsewhere.error;
}

TEST(BdfWrite, HeaderAndOneGlyphAsWritten)
{
    Font font = PatternFont(96);
    const WriteResult written = testsupport::WriteAs("bdf", font);
    ASSERT_TRUE(written.ok);
    const std::string text = ToText(written.bytes);
    EXPECT_EQ(text.substr(0, text.find("STARTPROPERTIES")),
              "STARTFONT 2.1\n"
              "FONT -Misc-font-Medium-R-Normal--8-80-72-72-C-80-FontSpecific-0\n"
              "SIZE 8 72 72\n"
              "FONTBOUNDINGBOX 8 8 0 -1\n");
    EXPECT_NE(text.find("FONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 96\n"), std::string::npos);
    // Glyph 33 (rows 33 + 16 r) at code 65.
    EXPECT_NE(text.find("STARTCHAR char65\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n"
                        "21\n31\n41\n51\n61\n71\n81\n91\nENDCHAR\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 16), "ENDCHAR\nENDFONT\n");
    // The XLFD name has its 14 fields.
    const std::string name = text.substr(text.find("FONT -") + 5, text.find('\n', text.find("FONT -")) - text.find("FONT -") - 5);
    EXPECT_EQ(std::count(name.begin(), name.end(), '-'), 14) << name;
}

TEST(BdfWrite, NameBecomesAValidFamily)
{
    const WriteResult written = testsupport::WriteAs("bdf", PatternFont(96), Options({{"name", "my-font*"}}));
    const std::string text = ToText(written.bytes);
    EXPECT_NE(text.find("FONT -Misc-my_font_-Medium"), std::string::npos);
    EXPECT_NE(text.find("FAMILY_NAME \"my_font_\""), std::string::npos);
    // The change is said; a name that needs none says nothing.
    ASSERT_EQ(written.notes.size(), 1u);
    EXPECT_EQ(written.notes[0],
              "the family name is written \"my_font_\": a BDF font's name holds only letters, digits, spaces and _");
    EXPECT_TRUE(testsupport::WriteAs("bdf", PatternFont(96), Options({{"name", "My Font_2"}})).notes.empty());
}

// A Unicode font: inked glyphs at `mapped` with their code as character,
// the rest blank with none.
Font UnicodeFont(std::initializer_list<int> mapped)
{
    Font font;
    font.unicode.resize(256);
    for (int code : mapped) {
        font.bytes[static_cast<size_t>(8 * code)] = 0x81;
        font.unicode[static_cast<size_t>(code)] = {std::u32string(1, static_cast<char32_t>(code))};
    }
    return font;
}

// BDF says characters only by its registry, where each code is its own
// character: a table of that kind is written as ISO10646 with the glyphs
// that have one, and reads back the same; any other is left out, and said.
TEST(BdfWrite, ATableWhereCodesAreCharactersIsWrittenAsUnicode)
{
    Font other = UnicodeFont({65, 233});
    other.unicode[65] = {U"\u0391"};
    Font inkWithout = UnicodeFont({65, 233});
    inkWithout.bytes[8 * 66] = 0xFF;
    Font inkTakesItsCode = inkWithout;
    inkTakesItsCode.unicode[66] = {U"B"};
    const struct {
        const char *name;
        Font font;
        OptionValues options;
        int chars;  // glyphs in the Unicode file; 0: left out, all 256 written
        Font back;
        bool onlyUsualCodes = false;  // left out because it would read back as 96
    } cases[] = {
        {"codes are characters", UnicodeFont({0, 65, 233}), {}, 3, UnicodeFont({0, 65, 233})},
        {"ink without a character takes its code", inkWithout, {}, 3, inkTakesItsCode},
        {"another character", other, {}, 0, {}},
        {"only the usual codes, which read back as 96", UnicodeFont({65, 66}), {}, 0, {}, true},
        {"written at other codes", UnicodeFont({0, 65, 233}), Options({{"first-code", "256"}}), 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WriteResult written = testsupport::WriteAs("bdf", c.font, c.options);
        ASSERT_TRUE(written.ok) << written.error;
        const std::string text = ToText(written.bytes);
        const std::string leftOut = WhatIsLeftOut(testsupport::Format("bdf"), c.font, c.options);
        if (c.chars == 0) {
            EXPECT_NE(text.find("CHARSET_REGISTRY \"FontSpecific\"\n"), std::string::npos);
            EXPECT_NE(text.find("CHARS 256\n"), std::string::npos);
            EXPECT_EQ(leftOut, c.onlyUsualCodes
                                   ? "the font's Unicode table is left out: a BDF font of only the glyphs it gives "
                                     "characters, all of codes 32-127, would read back as 96 characters, not 256"
                                   : "the font's Unicode table is left out: a BDF font holds one only where each "
                                     "glyph's character is its code");
            continue;
        }
        EXPECT_EQ(leftOut, "");
        EXPECT_NE(text.find("-ISO10646-1\n"), std::string::npos);
        EXPECT_NE(text.find("CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"), std::string::npos);
        EXPECT_NE(text.find("CHARS " + std::to_string(c.chars) + "\n"), std::string::npos);
        const ReadResult back = Read(text);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.font, c.back);
    }
}

// --codes writes a subset: the table is judged on the glyphs written (a
// subset of the usual codes is what was asked for), and the codes may reach
// the top one whatever lies past them.
TEST(BdfWrite, CodesWriteASubsetJudgedOnItsOwnGlyphs)
{
    const WriteResult usual = testsupport::WriteAs("bdf", UnicodeFont({65, 66}), Options({{"codes", "65-70"}}));
    ASSERT_TRUE(usual.ok) << usual.error;
    EXPECT_NE(ToText(usual.bytes).find("CHARSET_REGISTRY \"ISO10646\"\n"), std::string::npos);
    EXPECT_NE(ToText(usual.bytes).find("CHARS 2\n"), std::string::npos);
    EXPECT_EQ(WhatIsLeftOut(testsupport::Format("bdf"), UnicodeFont({65, 66}), Options({{"codes", "65-70"}})), "");

    const Font font = PatternFont(96);
    const WriteResult top =
        testsupport::WriteAs("bdf", font, Options({{"first-code", "65500"}, {"codes", "65500-65535"}}));
    ASSERT_TRUE(top.ok) << top.error;
    EXPECT_NE(ToText(top.bytes).find("CHARS 36\n"), std::string::npos);
    const ReadResult back = Read(ToText(top.bytes), Options({{"count", "96"}, {"take-from", "65440"}}));
    ASSERT_TRUE(back.ok) << back.error;
    for (size_t i = 0; i < 8 * 36; ++i)
        ASSERT_EQ(back.font.bytes[8 * 60 + i], font.bytes[i]) << i;

    // Codes where no glyph has a character are written as they are.
    const WriteResult plain = testsupport::WriteAs("bdf", UnicodeFont({65}), Options({{"codes", "0-31"}}));
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_NE(ToText(plain.bytes).find("CHARS 32\n"), std::string::npos);
}

// The text is a std::string because most cases are put together at run time; the reason is only a
// part of the error, so the wording around it may change.
struct BadBdf {
    const char *name;
    std::string text;
    const char *reason;
};

class BdfBadInput : public ::testing::TestWithParam<BadBdf> {};

TEST_P(BdfBadInput, IsRefusedWithItsReason)
{
    const ReadResult read = Read(GetParam().text);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line: " << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Bdf, BdfBadInput,
    ::testing::Values(
        BadBdf{"empty", "", "no STARTFONT"},
        BadBdf{"not_bdf", "hello\nworld\n", "does not start with STARTFONT"},
        BadBdf{"version", "STARTFONT 3.0\nENDFONT\n", "version 3.0 is unknown"},
        BadBdf{"megabyte_line", std::string(kHeader) + "COMMENT " + std::string(1 << 20, 'x') + "\nENDFONT\n",
               "line 10 is longer than 4096 characters"},
        BadBdf{"no_endfont", std::string(kHeader) + kA, "cut short"},
        BadBdf{"cut_in_bitmap", std::string(kHeader) + "STARTCHAR A\nENCODING 65\nBBX 5 7 0 0\nBITMAP\n70\n88\n",
               "cut short"},
        BadBdf{"few_rows", std::string(kHeader) + Glyph("A", 65, "5 7 0 0", "70\n88\n") + "ENDFONT\n",
               "glyph \"A\" has 2 bitmap rows, but its box is 7 high"},
        BadBdf{"one_row", std::string(kHeader) + Glyph("A", 65, "5 7 0 0", "70\n") + "ENDFONT\n",
               "glyph \"A\" has 1 bitmap row, but its box is 7 high"},
        BadBdf{"many_rows", std::string(kHeader) + Glyph("A", 65, "5 1 0 0", "70\n88\n") + "ENDFONT\n",
               "more bitmap rows than its box"},
        BadBdf{"not_hex", std::string(kHeader) + Glyph("A", 65, "5 1 0 0", "7G\n") + "ENDFONT\n", "not hexadecimal"},
        BadBdf{"short_row", std::string(kHeader) + Glyph("A", 65, "12 1 0 0", "70\n") + "ENDFONT\n",
               "shorter than the box is wide"},
        BadBdf{"huge_box", std::string(kHeader) + Glyph("A", 65, "100000 100000 0 0", "") + "ENDFONT\n",
               "box of 100000 x 100000 pixels"},
        BadBdf{"negative_box", std::string(kHeader) + Glyph("A", 65, "-5 3 0 0", "") + "ENDFONT\n", "box of -5 x 3"},
        BadBdf{"bad_bbx", std::string(kHeader) + Glyph("A", 65, "5 x 0 0", "") + "ENDFONT\n", "BBX needs four numbers"},
        BadBdf{"bad_encoding", std::string(kHeader) + "STARTCHAR A\nENCODING A\n", "ENCODING needs a number"},
        BadBdf{"no_bbx", std::string(kHeader) + "STARTCHAR A\nENCODING 65\nBITMAP\nENDCHAR\nENDFONT\n", "no BBX line"},
        BadBdf{"no_endchar", std::string(kHeader) + "STARTCHAR A\nENCODING 65\nSTARTCHAR B\n", "no ENDCHAR"},
        BadBdf{"no_glyphs", std::string(kHeader) + "ENDFONT\n", "the font holds no glyphs"},
        BadBdf{"no_coded_glyphs", std::string(kHeader) + Glyph("A", -1, "5 1 0 0", "70\n") + "ENDFONT\n",
               "the font holds no glyphs with codes 0-65535"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
