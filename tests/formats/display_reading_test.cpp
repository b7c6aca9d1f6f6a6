// Source written by hand, read back: the number forms of C and of each
// assembler, several arrays, layouts given as options, the libraries' own
// declarations; and input that is no font, answered with one clear line.

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/DisplayFormats.h"
#include "formats/FormatRegistry.h"
#include "formats/SourceReader.h"
#include "formats/SourceScanner.h"

using namespace rastrel;

namespace {

// The letter the fixtures draw: an "O" of 8 rows.
const uint8_t kRing[8] = {0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c};

enum class Reader { C, Asm, U8x8, Gfx };

ReadResult Read(Reader reader, const std::string &text, const OptionValues &options)
{
    const auto *data = reinterpret_cast<const uint8_t *>(text.data());
    switch (reader) {
    case Reader::C: return ReadCSourceFile(data, text.size(), options);
    case Reader::Asm: return ReadAsmSourceFile(data, text.size(), options);
    case Reader::U8x8: return ReadFont(U8x8Format(), data, text.size(), options);
    case Reader::Gfx: return ReadFont(GfxFormat(), data, text.size(), options);
    }
    return ReadFailure("no reader");
}

struct GoodCase {
    const char *name;
    Reader reader;
    const char *text;
    const char *options;  // "name=value;flag;..."
    int32_t count;        // of the font read
    int32_t slot;         // where the ring lands
};

OptionValues Options(const std::string &list)
{
    OptionValues options;
    size_t from = 0;
    while (from < list.size()) {
        size_t end = list.find(';', from);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(from, end - from);
        const size_t eq = item.find('=');
        options.Set(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
        from = end + 1;
    }
    return options;
}

class HandWritten : public ::testing::TestWithParam<GoodCase> {};

TEST_P(HandWritten, ReadsTheRingWhereItBelongs)
{
    const GoodCase &gc = GetParam();
    const ReadResult read = Read(gc.reader, gc.text, Options(gc.options));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, gc.count);
    for (int32_t g = 0; g < read.font.count; ++g)
        for (int r = 0; r < 8; ++r)
            ASSERT_EQ(read.font.bytes[static_cast<size_t>(8 * g + r)], g == gc.slot ? kRing[r] : 0)
                << "glyph " << g << " row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Source, HandWritten,
    ::testing::Values(
        // C: every number form, a second dimension, comments, preprocessor
        // lines and a function before the array.
        GoodCase{
            "c_number_forms", Reader::C,
            "#include <stdint.h>\n#define GLYPHS 1 \\\n  /* continued */\n"
            "static int unused(void) { int x[2] = {1, 2}; return x[0]; }\n"
            "// the ring\nconst uint8_t ring[][8] = { { 0x3C, 0b01000010, 129, 0201, 0x81U, 0X81, 'B', 074 }, };\n",
            "", 96, 0},
        // The binary byte macro of C before binary literals, as Rastrel and others write it.
        GoodCase{
            "c_binary_macro", Reader::C,
            "#define B8(bits) ((unsigned char)(0x##bits##UL & 1))\n"
            "const unsigned char ring[8] = {B8(00111100), B8(01000010), B8(10000001), (unsigned char)B8(10000001),\n"
            "  0x81, 0x81, B8(1000010), B8(111100)};\n",
            "", 96, 0},
        GoodCase{"c_string", Reader::C, "const char ring[] = \"\\x3c\\102\" \"\\201\\x81\\201\\x81\" \"B<\";\n", "", 96,
                 0},
        GoodCase{"c_named_second", Reader::C,
                 "unsigned char other[8] = {255,255,255,255,255,255,255,255};\n"
                 "unsigned char ring[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\n",
                 "name=ring", 96, 0},
        // Up to 96 glyphs are codes 32-127, in a font of 256 characters too.
        GoodCase{"c_count", Reader::C, "unsigned char r[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\n", "count=256",
                 256, 32},
        GoodCase{"asm_count", Reader::Asm, "r:\n\t.byte 0,0,0,0,0,0,0,0\n\t.byte $3c,$42,$81,$81,$81,$81,$42,$3c\n",
                 "count=256", 256, 33},
        // What headers and editors put around an array: a row a compiler
        // fills with zeros, a C++ wrapper, a block switched off, a name and
        // a size before the font, a byte order mark, CR LF continuations.
        GoodCase{"c_short_row", Reader::C,
                 "const unsigned char f[][8] = {\n  {0},\n  {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c},\n};\n", "", 96,
                 1},
        GoodCase{"c_fewer_rows_than_declared", Reader::C,
                 "const unsigned char f[4][8] = {\n  {0},\n  {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c},\n};\n", "", 96,
                 1},
        GoodCase{"c_extern_c", Reader::C,
                 "#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
                 "const unsigned char f[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\n"
                 "#ifdef __cplusplus\n}\n#endif\n",
                 "", 96, 0},
        GoodCase{"c_if_0", Reader::C,
                 "#if 0\nconst unsigned char old[8] = {1,2,3,4,5,6,7,8};\n#if 1\n#endif\n#else\n"
                 "const unsigned char f[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\n#endif\n",
                 "", 96, 0},
        GoodCase{"c_name_and_size_first", Reader::C,
                 "const char *font_name = \"VGA font\";\nstatic const int size[2] = {8, 8};\n"
                 "const unsigned char f[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\n",
                 "", 96, 0},
        GoodCase{"c_crlf_continuation", Reader::C,
                 "#define BLANK(n) \\\r\n  const unsigned char n[8] = {0,0,0,0,0,0,0,0}\r\n"
                 "const unsigned char f[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\r\n",
                 "", 96, 0},
        GoodCase{"asm_local_labels", Reader::Asm,
                 "f:\n\t.byte 0,0,0,0,0,0,0,0\n@b:\n\t.byte $3c,$42,$81,$81\n1:\t.byte $81,$81,$42,$3c\n", "", 96, 1},
        GoodCase{"asm_mark_and_star_comment", Reader::Asm,
                 "\xEF\xBB\xBF"
                 "f:\n\t.byte 0,0,0,0,0,0,0,0\n* the ring\n# and a gas comment\n"
                 "\t.byte $3c,$42,$81,$81,$81,$81,$42,$3c\n",
                 "", 96, 1},
        // A u8x8 font carries its codes: take-from and count choose the codes taken.
        GoodCase{"u8x8_codes_taken", Reader::U8x8,
                 "const uint8_t f[12] = {79, 79, 1, 1, 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c};\n",
                 "take-from=64;count=256", 256, 79 - 64},
        // Columns, bit 0 on top, as an SSD1306 page holds the ring.
        GoodCase{"c_columns_lsb", Reader::C, "unsigned char r[8] = {0x3c,0x42,0x81,0x81,0x81,0x81,0x42,0x3c};\n",
                 "scan=columns;bit-order=lsb", 96, 0},
        GoodCase{"c_rows_up_inverted", Reader::C, "unsigned char r[8] = {0xc3,0xbd,0x7e,0x7e,0x7e,0x7e,0xbd,0xc3};\n",
                 "scan=rows-up;invert", 96, 0},
        // Assembler: each dialect's number forms and directives.
        GoodCase{"asm_6502", Reader::Asm,
                 "; ring\nring:\n\t.byte $3c,%01000010\n\t.byt 129, $81\n\t!by $81\n\t!byte $81,$42,$3C\n", "", 96, 0},
        GoodCase{"asm_z80", Reader::Asm, "ring:  DEFB 03ch, 01000010b, 81H ; top\n       defb 81h,81h,81h,42h,3ch\n",
                 "", 96, 0},
        GoodCase{"asm_label_without_colon", Reader::Asm, "ring .byte $3c,$42,$81,$81,$81,$81,$42,$3c\n", "", 96, 0},
        GoodCase{"asm_named_second", Reader::Asm,
                 "first: db 1,2,3,4,5,6,7,8\n\talign 8\nring:\n\tdb 0x3c,0x42,0x81,0x81\n\tdb 0x81,0x81,0x42,0x3c\n",
                 "name=ring", 96, 0},
        GoodCase{"asm_68k", Reader::Asm, "ring:\tdc.b\t$3c,$42,$81,$81,$81,$81,$42,$3c\n", "", 96, 0},
        // The libraries' own files, as written by hand or by their tools.
        // u8g2 keeps its fonts as strings; the ring's columns are its rows.
        GoodCase{"u8x8_string", Reader::U8x8,
                 "const uint8_t u8x8_ring[12] U8X8_FONT_SECTION(\"u8x8_ring\") =\n"
                 "  \"OO\\1\\1<B\\201\\201\\201\\201B<\";\n",
                 "", 96, 79 - 32},
        GoodCase{"u8x8_via_c", Reader::C,
                 "const uint8_t f[12] U8X8_FONT_SECTION(\"f\") = {79, 79, 1, 1, 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, "
                 "0x42, 0x3c};\n",
                 "", 96, 79 - 32},
        GoodCase{"gfx_glyph", Reader::Gfx,
                 "const uint8_t ringBitmaps[] PROGMEM = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };\n"
                 "const GFXglyph ringGlyphs[] PROGMEM = {{ 0, 8, 8, 8, 0, -6 }};  // 0x4F 'O'\n"
                 "const GFXfont ring PROGMEM = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 0x4F, 0x4F, 8};\n",
                 "", 96, 79 - 32},
        GoodCase{"gfx_sized_tables", Reader::Gfx,
                 "const uint8_t ringBitmaps[8] PROGMEM = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };\n"
                 "const GFXglyph ringGlyphs[1] PROGMEM = {{ 0, 8, 8, 8, 0, -6 }};\n"
                 "const GFXfont ring PROGMEM = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 0x4F, 0x4F, 8};\n",
                 "", 96, 79 - 32},
        GoodCase{"gfx_via_c", Reader::C,
                 "const uint8_t ringBitmaps[] PROGMEM = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };\n"
                 "const GFXglyph ringGlyphs[] PROGMEM = {{ 0, 8, 8, 8, 0, -6 }};\n"
                 "const GFXfont ring PROGMEM = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 0x4F, 0x4F, 8};\n",
                 "", 96, 79 - 32},
        // A blank glyph written short is filled with zeros, as a compiler
        // fills the structure; the ring after it keeps its code.
        GoodCase{"gfx_short_entry", Reader::Gfx,
                 "const uint8_t ringBitmaps[] PROGMEM = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };\n"
                 "const GFXglyph ringGlyphs[] PROGMEM = {{ 0 }, { 0, 8, 8, 8, 0, -6 }, {}};\n"
                 "const GFXfont ring PROGMEM = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 0x4E, 0x50, 8};\n",
                 "", 96, 79 - 32},
        // Fonts of other tools put the cell a row higher or a column left:
        // the whole font is moved into the cell.
        GoodCase{"gfx_a_row_higher", Reader::Gfx,
                 "static const uint8_t ringBitmaps[] PROGMEM = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };\n"
                 "static const GFXglyph ringGlyphs[] PROGMEM = {{ 0, 8, 8, 8, 0, -7 }};\n"
                 "static const GFXfont ring PROGMEM = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 79, 79, 8};\n",
                 "", 96, 79 - 32},
        GoodCase{"gfx_a_column_left_via_c", Reader::C,
                 "const uint8_t ringBitmaps[] = { 0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c };\n"
                 "const GFXglyph ringGlyphs[] = {{ 0, 8, 8, 8, -1, -6 }};\n"
                 "const GFXfont ring = {(uint8_t *)ringBitmaps, (GFXglyph *)ringGlyphs, 79, 79, 8};\n",
                 "", 96, 79 - 32}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadCase {
    const char *name;
    Reader reader;
    const char *text;
    const char *options;
    const char *error;  // a part of the one line said
};

class NoFont : public ::testing::TestWithParam<BadCase> {};

TEST_P(NoFont, SaysWhyInOneLine)
{
    const BadCase &bc = GetParam();
    const ReadResult read = Read(bc.reader, bc.text, Options(bc.options));
    ASSERT_FALSE(read.ok);
    EXPECT_NE(read.error.find(bc.error), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Source, NoFont,
    ::testing::Values(
        BadCase{"empty_c", Reader::C, "", "", "holds no array"},
        BadCase{"empty_asm", Reader::Asm, "; nothing\n\tnop\n", "", "holds no array"},
        BadCase{"not_a_number", Reader::C, "char f[8] = {1, 2, 3, SEVEN, 5, 6, 7, 8};", "",
                "\"SEVEN\", is not a number"},
        BadCase{"quote_over_a_line_break", Reader::C, "char f[8] = {1, 2, 3, 'a\\nb', 5, 6, 7, 8};", "",
                "\"'a b'\", is not a number"},
        BadCase{"asm_not_a_number", Reader::Asm, "f: .byte 1,2,3,<label,5,6,7,8\n", "", "is not a number"},
        BadCase{"binary_macro_not_binary", Reader::C, "char f[8] = {1, 2, 3, B8(00000002), 5, 6, 7, 8};", "",
                "\"B8(00000002)\", is not a number"},
        BadCase{"binary_macro_too_long", Reader::C, "char f[8] = {1, 2, 3, B8(000000001), 5, 6, 7, 8};", "",
                "\"B8(000000001)\", is not a number"},
        BadCase{"not_a_byte", Reader::C, "char f[8] = {1, 2, 3, 256, 5, 6, 7, 8};", "", "is 256, not a byte"},
        BadCase{"negative", Reader::C, "unsigned char f[8] = {1, 2, 3, -1, 5, 6, 7, 8};", "", "is -1, not a byte"},
        BadCase{"huge", Reader::C, "char f[8] = {1, 2, 3, 0x123456789abcdef0123, 5, 6, 7, 8};", "", "is not a number"},
        BadCase{"part_of_a_glyph", Reader::C, "char f[7] = {1, 2, 3, 4, 5, 6, 7};", "", "holds 7 numbers"},
        BadCase{"array_of_structures", Reader::C,
                "struct g { char code; unsigned char rows[8]; };\n"
                "const struct g f[] = {{'A', {1,2,3,4,5,6,7,8}}, {'B', {1,2,3,4,5,6,7,8}}};\n",
                "", "as an array of structures does"},
        BadCase{"row_too_long", Reader::C, "char f[][8] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};", "",
                "a row holds 9 numbers, more than the 8 declared"},
        BadCase{"rows_past_the_declared", Reader::C,
                "char f[2][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}};", "",
                "\"f\" (line 1) cannot be read: it holds 3 rows, more than the 2 declared"},
        BadCase{"entries_past_the_declared", Reader::Gfx,
                "const uint8_t b[] = {0};\nconst GFXglyph g[1] = {{0, 1, 1, 8, 0, -6}, {0, 1, 1, 8, 0, -6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 66, 8};\n",
                "", "it holds 2 entries, more than the 1 declared"},
        BadCase{"numbers_past_the_declared", Reader::C, "char f[8] = {1, 2, 3, 4, 5, 6, 7, 8, 9};", "",
                "it holds 9 numbers, more than the 8 declared"},
        BadCase{"unknown_name", Reader::C, "char f[8] = {0};\nchar g[8] = {0};", "name=h",
                "no array named \"h\", only f, g"},
        BadCase{"ends_inside", Reader::C, "char f[8] = {1, 2, 3, {4", "", "ends inside"},
        BadCase{"u8x8_big_tiles", Reader::U8x8, "const uint8_t f[4] = {32, 32, 2, 2};", "", "tiles of 2 x 2"},
        BadCase{"u8x8_short", Reader::U8x8, "const uint8_t f[12] = {32, 33, 1, 1, 0,0,0,0,0,0,0,0};", "",
                "16 bytes of glyphs, but holds 8"},
        BadCase{"u8x8_backwards", Reader::U8x8, "const uint8_t f[4] = {40, 32, 1, 1};", "", "comes before"},
        BadCase{"gfx_long_entry", Reader::Gfx,
                "const uint8_t b[] = {0};\nconst GFXglyph g[] = {{0, 0, 0, 8, 0, 0}, {0, 1, 1, 8, 0, -6, 0}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 66, 8};\n",
                "", "entry 2 of the glyph table \"g\" holds 7 numbers, more than a GFXglyph's 6"},
        BadCase{"gfx_no_font", Reader::Gfx, "const uint8_t b[] = {0};", "", "holds no GFXfont"},
        BadCase{"gfx_missing_array", Reader::Gfx,
                "const GFXglyph g[] = {{0,0,0,8,0,0}};\nconst GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 32, 32, 8};",
                "", "names \"b\", which the file does not hold"},
        BadCase{"gfx_short_table", Reader::Gfx,
                "const uint8_t b[] = {0};\nconst GFXglyph g[] = {{0,0,0,8,0,0}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 32, 33, 8};",
                "", "holds 1 glyph"},
        BadCase{"gfx_bitmap_past_end", Reader::Gfx,
                "const uint8_t b[] = {0xff};\nconst GFXglyph g[] = {{0,8,8,8,0,-6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 65, 8};",
                "", "runs past the end"},
        BadCase{"gfx_ink_outside", Reader::Gfx,
                "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {{0,1,1,8,0,-7}, {0,1,1,8,0,1}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 66, 8};",
                "",
                "the font's ink spans rows -7..1 from the baseline, 9 rows (glyph 65 'A' reaches row -7 and "
                "glyph 66 'B' row 1): the 8 x 8 cell holds 8"},
        BadCase{"gfx_ink_too_wide", Reader::Gfx,
                "const uint8_t b[] = {0x80, 0x80};\nconst GFXglyph g[] = {{0,0,0,8,0,0}, {0,9,1,8,-3,-6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 66, 8};",
                "", "the font's ink spans columns -3..5 from the cursor, 9 columns (all in glyph 66 'B')"},
        BadCase{"gfx_offset_out_of_range", Reader::Gfx,
                "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {{0,1,1,8,0,-6}, {0,1,1,8,-1099511627776,-6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 66, 8};",
                "", "glyph 66 'B' has an xOffset or yOffset outside -32768..32767"}),
    [](const auto &info) { return std::string(info.param.name); });

// A count of one takes its noun in the singular.
TEST(HandWrittenNotes, OneOfSomethingIsSingular)
{
    const struct {
        Reader reader;
        const char *text;
        const char *error;
    } cases[] = {
        {Reader::C, "char f[1] = {1};",
         "\"f\" (line 1) holds 1 number: a font is 8 numbers per glyph, 1 to 256 glyphs"},
        {Reader::Gfx,
         "const uint8_t b[] = {0};\nconst GFXglyph g[] = {{0,0,0,8,0,0}};\n"
         "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 32, 33, 8};",
         "the GFXfont has codes 32-33, but its glyph table holds 1 glyph"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Read(c.reader, c.text, {}).error, c.error);
}

// A GFX font whose ink fits the cell only elsewhere than Rastrel puts it
// is moved as a whole, every glyph by the same rows and columns, and said;
// Rastrel's own placement, to the cell's edges, is kept without a word.
TEST(GfxPlacement, TheWholeFontMovesIntoTheCellByOneAmount)
{
    const struct {
        const char *name;
        int x[2], y[2];         // the xOffset and yOffset of the two one-pixel glyphs
        int baseline, cursor;   // the cell's row and column they put at yOffset and xOffset 0
        int row[2], column[2];  // where the pixels land
    } cases[] = {
        {"ours", {0, 7}, {-6, 1}, 6, 0, {0, 7}, {0, 7}},
        {"a row higher", {0, 3}, {-7, -1}, 7, 0, {0, 6}, {0, 3}},
        {"a column left", {-1, 6}, {0, 0}, 6, 1, {6, 6}, {0, 7}},
        {"low and right", {2, 9}, {-3, 4}, 3, -2, {0, 7}, {0, 7}},
        {"far off", {120, 127}, {-128, -124}, 128, -120, {0, 4}, {0, 7}},
    };
    for (const auto &c : cases) {
        std::string text = "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {";
        for (int i = 0; i < 2; ++i)
            text += "{0, 1, 1, 8, " + std::to_string(c.x[i]) + ", " + std::to_string(c.y[i]) + "},";
        text += "};\nconst GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 66, 8};\n";
        const ReadResult read = Read(Reader::Gfx, text, {});
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        Font want;
        want.count = 96;
        for (int i = 0; i < 2; ++i)
            want.bytes[static_cast<size_t>(8 * (65 + i - 32) + c.row[i])] = static_cast<uint8_t>(0x80 >> c.column[i]);
        EXPECT_TRUE(read.font == want) << c.name;
        // A note for each move, before the note of the codes filled.
        std::vector<std::string> moves;
        if (c.baseline != kGfxBaselineRow)
            moves.push_back("the baseline is put at row " + std::to_string(c.baseline) + " ");
        if (c.cursor != 0)
            moves.push_back("the cursor is put at column " + std::to_string(c.cursor) + " ");
        ASSERT_EQ(read.notes.size(), moves.size() + 1) << c.name;
        for (size_t n = 0; n < moves.size(); ++n)
            EXPECT_NE(read.notes[n].find(moves[n]), std::string::npos) << c.name << ": " << read.notes[n];
    }
    const std::string higher = "const uint8_t b[] = {0xfe};\nconst GFXglyph g[] = {{0, 1, 7, 8, 0, -7}};\n"
                               "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 65, 65, 8};\n";
    EXPECT_EQ(Read(Reader::Gfx, higher, {}).notes.at(0),
              "the font's ink spans rows -7..-1 from the baseline: the baseline is put at row 7 from the cell's top "
              "(row 0), not 6");
}

// Only the glyphs read place the font: a glyph outside the codes taken,
// however far it reaches, neither refuses the read nor moves the rest.
TEST(GfxPlacement, GlyphsLeftOutDoNotPlaceTheFont)
{
    std::string text = "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {";
    for (int code = 0; code < 256; ++code)
        text += code == 200 ? "{0, 1, 1, 8, 0, 4}," : "{0, 1, 1, 8, 0, -6},";
    text += "};\nconst GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 0, 255, 8};\n";
    const ReadResult part = Read(Reader::Gfx, text, Options("count=96"));
    ASSERT_TRUE(part.ok) << part.error;
    for (int slot = 0; slot < 96; ++slot)
        ASSERT_EQ(part.font.bytes[static_cast<size_t>(8 * slot)], 0x80) << "slot " << slot;
    ASSERT_EQ(part.notes.size(), 1u);  // the glyphs left out; no move
    const ReadResult whole = Read(Reader::Gfx, text, {});
    ASSERT_FALSE(whole.ok);
    EXPECT_NE(whole.error.find("11 rows"), std::string::npos) << whole.error;
}

// Codes a font does not hold are left out and said, as BDF leaves them.
TEST(HandWrittenNotes, CodesOutsideTheFontAreLeftOutAndSaid)
{
    const std::string text = "const uint8_t f[20] = {32, 33, 1, 1, 1,2,3,4,5,6,7,8, 1,2,3,4,5,6,7,8};";
    const ReadResult some = Read(Reader::U8x8, text, Options("take-from=33"));
    ASSERT_TRUE(some.ok) << some.error;
    ASSERT_EQ(some.notes.size(), 1u);
    EXPECT_NE(some.notes[0].find("1 glyph of the codes 32-33 left out"), std::string::npos) << some.notes[0];
    // None inside the codes taken is no font: refused, saying where they are.
    const ReadResult none = Read(Reader::U8x8, text, Options("take-from=200"));
    ASSERT_FALSE(none.ok);
    EXPECT_EQ(none.error, "no glyph has codes 200-295; the glyphs have codes 32-33: --take-from and --count take them");
}

// The codes a read takes are its codes in the array, as for a raw font: a
// hand-written 256-glyph array gives codes 32-127 for 96 characters, and a
// file whose recorded codes miss the ones asked for is refused, not blank.
TEST(HandWrittenNotes, TheCodesTakenAreTheArraysCodes)
{
    std::string whole = "const unsigned char f[256][8] = {";
    for (int g = 0; g < 256; ++g)
        whole += "{" + std::to_string(g) + ",0,0,0,0,0,0,0},";
    whole += "};";
    for (const char *options : {"count=96;take-from=32", "count=96", "count=96;take-from=64"}) {
        const ReadResult read = Read(Reader::C, whole, Options(options));
        ASSERT_TRUE(read.ok) << options << ": " << read.error;
        const int first = std::string(options).find("64") != std::string::npos ? 64 : 32;
        for (int slot = 0; slot < 96; ++slot)
            ASSERT_EQ(read.font.bytes[static_cast<size_t>(8 * slot)], first + slot) << options << " slot " << slot;
    }

    Font font;
    font.count = 256;
    font.bytes[0] = 0x18;
    OptionValues high;
    high.Set("first-code", "256");
    const WriteResult written = WriteFont(*FormatByName("c"), font, high);
    ASSERT_TRUE(written.ok) << written.error;
    const std::string text(written.bytes.begin(), written.bytes.end());
    const ReadResult missed = Read(Reader::C, text, OptionValues());
    ASSERT_FALSE(missed.ok);
    EXPECT_EQ(missed.error, "no glyph has codes 0-255; the glyphs have codes 256-511: --take-from and --count take them");
    const ReadResult taken = Read(Reader::C, text, Options("take-from=256"));
    ASSERT_TRUE(taken.ok) << taken.error;
    EXPECT_TRUE(taken.font == font);
}

// Rastrel's own files record their codes, and every glyph comes back at its
// code: the font of the size recorded where its usual codes hold them all,
// else one of 256 characters, which holds the codes up to 255 and says what
// it leaves out; read from the first code written, the font as it was. In
// every layout, in C and in each assembler dialect.
struct RecordedCodesCase {
    int64_t firstCode;  // written
    int32_t count;      // of the font written
    int32_t readCount;  // of the font read without options
    int32_t leftOut;    // of the glyphs, past code 255
};

const RecordedCodesCase kRecordedCodes[] = {
    {0, 96, 256, 0},    {32, 96, 96, 0},    {64, 96, 256, 0},   {200, 96, 256, 40},
    {0, 256, 256, 0},   {32, 256, 256, 32}, {64, 256, 256, 64}, {200, 256, 256, 200},
};

std::vector<OptionValues> EveryLayoutAndDialect()
{
    std::vector<OptionValues> all;
    for (const char *syntax : {"", "gas", "db", "ca65", "acme", "z80"})
        for (const char *scan : {"rows", "rows-up", "columns", "columns-rtl"})
            for (const char *order : {"msb", "lsb"})
                for (bool binaryInverted : {false, true}) {
                    OptionValues options = Options(std::string("scan=") + scan + ";bit-order=" + order);
                    if (*syntax)
                        options.Set("asm-syntax", syntax);
                    if (binaryInverted) {
                        options.Set("binary", "");
                        options.Set("invert", "");
                    }
                    all.push_back(options);
                }
    return all;
}

TEST(OwnFiles, EveryGlyphComesBackAtItsCode)
{
    for (const RecordedCodesCase &rc : kRecordedCodes)
        for (const OptionValues &layout : EveryLayoutAndDialect()) {
            Font font;
            font.count = rc.count;
            for (size_t i = 0; i < 8 * static_cast<size_t>(rc.count); ++i)
                font.bytes[i] = static_cast<uint8_t>(i * 37 / 8 + i % 8 + 1);
            OptionValues options = layout;
            options.Set("first-code", std::to_string(rc.firstCode));
            const FormatDescriptor &format = *FormatByName(layout.Has("asm-syntax") ? "asm" : "c");
            std::string what = format.name + " from code " + std::to_string(rc.firstCode) + ", " +
                               std::to_string(rc.count) + " characters,";
            for (const auto &[name, value] : layout.All())
                what += " --" + name + " " + value;
            const WriteResult written = WriteFont(format, font, options);
            ASSERT_TRUE(written.ok) << what << ": " << written.error;

            const ReadResult read = ReadFont(format, written.bytes.data(), written.bytes.size(), OptionValues());
            ASSERT_TRUE(read.ok) << what << ": " << read.error;
            ASSERT_EQ(read.font.count, rc.readCount) << what;
            const int64_t readFirst = DefaultFirstCode(read.font.count);
            Font expected;
            expected.count = read.font.count;
            int32_t leftOut = 0;
            for (int32_t i = 0; i < rc.count; ++i) {
                const int64_t slot = rc.firstCode + i - readFirst;
                if (slot < 0 || slot >= read.font.count) {
                    ++leftOut;
                    continue;
                }
                std::copy_n(font.bytes.begin() + 8 * i, 8, expected.bytes.begin() + 8 * slot);
            }
            EXPECT_EQ(leftOut, rc.leftOut) << what;
            EXPECT_TRUE(read.font == expected) << what << ": glyphs not at their codes";
            const bool said = std::any_of(read.notes.begin(), read.notes.end(), [](const std::string &note) {
                return note.find("left out") != std::string::npos;
            });
            EXPECT_EQ(said, rc.leftOut > 0) << what;

            const ReadResult fromFirst = ReadFont(format, written.bytes.data(), written.bytes.size(),
                                                  Options("take-from=" + std::to_string(rc.firstCode)));
            ASSERT_TRUE(fromFirst.ok) << what << ": " << fromFirst.error;
            EXPECT_TRUE(fromFirst.font == font) << what << ", read from code " << rc.firstCode;
        }
}

// An assembler list has no end mark, so a file of Rastrel's cut after a line
// is told by the count its header records, and refused; in every dialect.
TEST(OwnFiles, AFileCutShortIsRefused)
{
    const struct {
        int32_t count;
        const char *codes;  // written; empty: all
        int32_t recorded;
    } cases[] = {{256, "", 256}, {96, "", 96}, {256, "65-90", 26}};
    for (const auto &c : cases)
        for (const char *syntax : {"gas", "db", "ca65", "acme", "z80"}) {
            OptionValues options = Options(std::string("asm-syntax=") + syntax);
            if (*c.codes)
                options.Set("codes", c.codes);
            Font font;
            font.count = c.count;
            std::fill_n(font.bytes.begin(), 8 * c.count, 0x5a);
            const WriteResult written = WriteFont(*FormatByName("asm"), font, options);
            ASSERT_TRUE(written.ok) << written.error;
            std::string text(written.bytes.begin(), written.bytes.end());
            text.erase(text.rfind('\n', text.size() - 2) + 1);  // the last glyph's line
            const ReadResult read = Read(Reader::Asm, text, OptionValues());
            ASSERT_FALSE(read.ok) << syntax << " " << c.recorded;
            EXPECT_EQ(read.error.rfind("the file is cut short: \"font\" (line ", 0), 0u) << read.error;
            EXPECT_NE(read.error.find(" holds " + std::to_string(c.recorded - 1) +
                                      " glyphs, but its header comment records " + std::to_string(c.recorded) +
                                      " glyphs"),
                      std::string::npos)
                << read.error;
        }
}

// The file's first comment, "/* ... */", its words rewrapped at `width`
// columns with `leader` in front of each line after the first, or as "//"
// lines when `leader` is "//": as a formatter or an editor reflows it.
std::string Rewrapped(const std::string &text, size_t width, const std::string &leader)
{
    const size_t open = text.find("/*"), close = text.find("*/");
    std::string words = text.substr(open + 2, close - open - 2), word, out, line;
    std::replace(words.begin(), words.end(), '*', ' ');  // the old leaders
    std::vector<std::string> lines;
    for (size_t i = 0; i <= words.size(); ++i) {
        if (i < words.size() && !std::isspace(static_cast<unsigned char>(words[i]))) {
            word += words[i];
            continue;
        }
        if (word.empty())
            continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    }
    lines.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i)
        out += (leader == "//" ? "// " : i == 0 ? "/* " : leader) + lines[i] + "\n";
    if (leader != "//")
        out += " */";
    return text.substr(0, open) + out + text.substr(close + 2);
}

// A record reflowed by an editor or a formatter still gives the layout and
// the codes; one in front of an array renamed by hand is taken for it with a
// note; one that cannot be read whole says so rather than read silently.
TEST(OwnFiles, RecordsReflowedOrRenamedStillSayTheLayout)
{
    Font font;
    font.count = 256;
    for (size_t i = 0; i < font.bytes.size(); ++i)
        font.bytes[i] = static_cast<uint8_t>(i * 37 / 8 + i % 8 + 1);
    const struct {
        const char *name;
        const char *options;
        std::string (*edit)(const std::string &);
        const char *note;  // a part of one note; "" for none
        bool sameGlyphs;
    } cases[] = {
        {"c rewrapped", "name=lcd_font_8x8;scan=columns;bit-order=lsb;invert;codes=65-90",
         [](const std::string &t) { return Rewrapped(t, 30, " * "); }, "", true},
        {"c as line comments", "scan=rows-up;bit-order=lsb;first-code=64",
         [](const std::string &t) { return Rewrapped(t, 40, "//"); }, "", true},
        {"asm rewrapped", "asm-syntax=gas;scan=columns-rtl;codes=40-200",
         [](const std::string &t) { return Rewrapped(t, 24, "   "); }, "", true},
        {"renamed", "name=lcd_font_8x8;scan=columns;bit-order=lsb",
         [](const std::string &t) {
             std::string r = t;
             r.replace(r.find("lcd_font_8x8["), 12, "lcd");
             return r;
         },
         "records the layout of \"lcd_font_8x8\", taken for it", true},
        {"name in front lost", "scan=columns;bit-order=lsb;invert",
         [](const std::string &t) {
             std::string r = t;
             r.erase(r.find("font: "), 6);
             return r;
         },
         "", true},
        {"prose in front", "scan=columns;bit-order=lsb",
         [](const std::string &t) {
             std::string r = t;
             r.replace(r.find("font: "), 6, "License: MIT. ");
             return r;
         },
         "", true},
        {"layout words edited", "scan=columns",
         [](const std::string &t) {
             std::string r = t;
             r.replace(r.find("leftmost column first"), 21, "columns from the left");
             return r;
         },
         "records a layout that cannot be read whole", false},
    };
    for (const auto &c : cases) {
        const OptionValues options = Options(c.options);
        const FormatDescriptor &format = *FormatByName(options.Has("asm-syntax") ? "asm" : "c");
        const WriteResult written = WriteFont(format, font, options);
        ASSERT_TRUE(written.ok) << c.name << ": " << written.error;
        const std::string text(written.bytes.begin(), written.bytes.end());
        const ReadResult as = ReadFont(format, written.bytes.data(), written.bytes.size(), OptionValues());
        ASSERT_TRUE(as.ok) << c.name << ": " << as.error;
        const std::string edited = c.edit(text);
        const ReadResult read =
            ReadFont(format, reinterpret_cast<const uint8_t *>(edited.data()), edited.size(), OptionValues());
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.font == as.font, c.sameGlyphs) << c.name << ":\n" << edited.substr(0, 400);
        const bool noted = std::any_of(read.notes.begin(), read.notes.end(), [&](const std::string &note) {
            return *c.note != '\0' && note.find(c.note) != std::string::npos;
        });
        EXPECT_EQ(noted, *c.note != '\0') << c.name;
        EXPECT_EQ(read.notes.size(), as.notes.size() + (*c.note != '\0' ? 1 : 0)) << c.name;
    }
    // Layout options are for files that do not record theirs: against a
    // record they change nothing, and say so.
    const WriteResult own = WriteFont(*FormatByName("c"), font, Options("scan=columns;bit-order=lsb"));
    ASSERT_TRUE(own.ok) << own.error;
    const ReadResult plain = ReadFont(*FormatByName("c"), own.bytes.data(), own.bytes.size(), OptionValues());
    const ReadResult asked =
        ReadFont(*FormatByName("c"), own.bytes.data(), own.bytes.size(), Options("scan=rows;bit-order=lsb;invert"));
    ASSERT_TRUE(plain.ok && asked.ok) << plain.error << asked.error;
    EXPECT_TRUE(asked.font == plain.font);
    ASSERT_EQ(asked.notes.size(), plain.notes.size() + 1);
    EXPECT_NE(asked.notes.back().find("records its layout (columns, lsb): --scan and --invert are not used"),
              std::string::npos)
        << asked.notes.back();
}

// A library's font in a plain C file lays its bytes out as the library
// draws them: layout options change nothing and are said to.
TEST(OwnFiles, LibraryFontsInPlainCTakeNoLayoutOptions)
{
    Font font;
    font.count = 96;
    for (size_t i = 0; i < 8 * 96; ++i)
        font.bytes[i] = static_cast<uint8_t>(i * 37 / 8 + i % 8 + 1);
    for (const char *library : {"gfx", "u8x8"}) {
        const WriteResult written = WriteFont(*FormatByName(library), font, OptionValues());
        ASSERT_TRUE(written.ok) << library << ": " << written.error;
        const std::string text(written.bytes.begin(), written.bytes.end());
        const ReadResult plain = Read(Reader::C, text, OptionValues());
        const ReadResult asked = Read(Reader::C, text, Options("scan=columns;invert"));
        ASSERT_TRUE(plain.ok && asked.ok) << library << ": " << plain.error << asked.error;
        EXPECT_TRUE(asked.font == plain.font) << library;
        ASSERT_EQ(asked.notes.size(), plain.notes.size() + 1) << library;
        EXPECT_NE(asked.notes.back().find("laid out as that library draws them: --scan and --invert are not used"),
                  std::string::npos)
            << asked.notes.back();
    }
}

// Edited by hand: a count in the header comment that no font has is no
// guide (the glyphs' codes decide), and bytes past a u8x8 font's last code
// are left out with a note.
TEST(OwnFiles, HandEditsReadAsTheGlyphsSay)
{
    Font font;
    font.count = 96;
    std::fill_n(font.bytes.begin(), 8 * 96, 0x5a);
    const WriteResult c = WriteFont(*FormatByName("c"), font, OptionValues());
    ASSERT_TRUE(c.ok) << c.error;
    std::string text(c.bytes.begin(), c.bytes.end());
    const size_t recorded = text.find("96 characters");
    ASSERT_NE(recorded, std::string::npos) << text.substr(0, 200);
    text.replace(recorded, 2, "100");  // and four glyphs added: codes 32-131
    const size_t size = text.find("[96][8]");
    ASSERT_NE(size, std::string::npos);
    text.replace(size, 7, "[100][8]");
    for (int i = 0; i < 4; ++i)
        text.insert(text.rfind("};"), "    {1, 2, 3, 4, 5, 6, 7, 8},\n");
    const ReadResult edited = Read(Reader::C, text, OptionValues());
    ASSERT_TRUE(edited.ok) << edited.error;
    EXPECT_EQ(edited.font.count, 256);
    EXPECT_EQ(edited.font.bytes[8 * 131 + 7], 8);

    const std::string u8x8 = "const uint8_t f[20] = {65, 65, 1, 1, 1,2,3,4,5,6,7,8, 9,9,9,9,9,9,9,9};";
    const ReadResult extra = Read(Reader::U8x8, u8x8, OptionValues());
    ASSERT_TRUE(extra.ok) << extra.error;
    ASSERT_FALSE(extra.notes.empty());
    EXPECT_EQ(extra.notes.back(), "the u8x8 font's codes end at 65: 8 bytes after its glyphs are left out");
}

// A line is kept up to a megabyte of code whatever its length, so a long one
// costs no copies of itself: a longer list is refused, blanks and comments
// past the limit are no loss.
TEST(NoFont, AssemblerLinesPastAMegabyteOfCode)
{
    std::string numbers;
    for (int i = 0; i < 600000; ++i)
        numbers += "1,";
    const ReadResult longList = Read(Reader::Asm, "f:\n .byte " + numbers + "1\n", OptionValues());
    ASSERT_FALSE(longList.ok);
    EXPECT_NE(longList.error.find("line 2 is longer than 1048576 bytes"), std::string::npos) << longList.error;

    const std::string glyph = " .byte 1,2,3,4,5,6,7,8";
    for (const std::string &padding : {std::string(2 << 20, ' '), " ; " + std::string(2 << 20, 'x')}) {
        const ReadResult read = Read(Reader::Asm, "f:\n" + glyph + padding + "\n", OptionValues());
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.font.bytes[8 * 0], 1);
        EXPECT_EQ(read.font.bytes[8 * 0 + 7], 8);
    }
}

TEST(NoFont, MoreGlyphsThanAFontHolds)
{
    std::string text = "f:\n";
    for (int g = 0; g < 257; ++g)
        text += "\t.byte 1,2,3,4,5,6,7,8\n";
    const ReadResult read = Read(Reader::Asm, text, OptionValues());
    ASSERT_FALSE(read.ok);
    EXPECT_NE(read.error.find("holds 2056 numbers"), std::string::npos) << read.error;
}

// Long comments in front of each of many arrays: only the lines that may
// record a layout are kept, so the file's headers stay small in all.
TEST(NoFont, ManyLongCommentsKeepLittleInAll)
{
    const std::string prose(65000, 'x');
    const std::string record = "/* a1: 96 characters of 8 x 8 pixels, 8 bytes each, top row first.\n" + prose + " */\n";
    std::string text;
    for (int a = 0; a < 960; ++a)
        text += (a % 2 ? record : "/* " + prose + " */\n") + "const unsigned char a" + std::to_string(a) +
                "[8] = {1,2,3,4,5,6,7,8};\n";
    const SourceFile file = ScanC(reinterpret_cast<const uint8_t *>(text.data()), text.size());
    ASSERT_EQ(file.arrays.size(), 960u);
    size_t kept = 0;
    for (const SourceArray &array : file.arrays)
        kept += array.header.capacity();
    EXPECT_LT(kept, 2u << 20);
    EXPECT_NE(file.arrays[1].header.find("a1: 96 characters"), std::string::npos);
}

// What the scanner keeps is bounded for the whole file, not per array: many
// arrays of names or numbers once took gigabytes for a 64 MB source.
TEST(NoFont, ManyLargeArraysKeepAFewMegabytesInAll)
{
    std::string text = "const unsigned char *names[] = {";
    for (int i = 0; i < 1000; ++i)
        text += "glyph" + std::to_string(i) + ",";
    text += "};\n";
    const size_t arrays = kMaxFileValues / kMaxArrayValues + 2;
    std::string numbers;
    for (size_t i = 0; i < kMaxArrayValues; ++i)
        numbers += "1,";
    for (size_t a = 0; a < arrays; ++a)
        text += "const unsigned char a" + std::to_string(a) + "[] = {" + numbers + "};\n";
    const SourceFile file = ScanC(reinterpret_cast<const uint8_t *>(text.data()), text.size());
    ASSERT_EQ(file.arrays.size(), arrays + 1);
    EXPECT_EQ(file.arrays.front().names.size(), kMaxArrayNames);
    size_t kept = 0;
    for (const SourceArray &array : file.arrays)
        kept += array.values.size();
    EXPECT_EQ(kept, kMaxFileValues);
    EXPECT_EQ(file.arrays.back().values.size(), 0u);
    EXPECT_NE(file.arrays.back().problem.find("numbers and lists in all"), std::string::npos)
        << file.arrays.back().problem;
}

}  // namespace
