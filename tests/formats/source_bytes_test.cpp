// C source a compiler takes, read as the bytes the compiled array holds or
// refused in one line: the preprocessor's groups, spliced lines, escapes,
// declared sizes, row types, and the choice of the array that is the font.

#include <gtest/gtest.h>

#include <string>

#include "formats/DisplayFormats.h"
#include "formats/FormatRegistry.h"
#include "formats/SourceReader.h"

using namespace rastrel;

namespace {

// Picks which parser a case in the tables runs through, so that one test body can serve C,
// assembler and GFX sources. Read turns the value into a call. A value added here needs a branch
// there as well, or its cases end in the "no reader" failure.
enum class Reader { C, Asm, Gfx };

// Takes the source as text and hands the chosen parser its bytes and length, as if a file had been
// loaded. The parsers get a default-constructed OptionValues, so no case in the tables depends on
// a setting. Both parameterized tests and the notes test go through here, which keeps the way a
// parser is called in one place.
ReadResult Read(Reader reader, const std::string &text)
{
    // The pointer reaches into the caller's string without a copy. Callers that pass a literal or
    // a const char * create a temporary string that is gone once the statement ends, so a
    // ReadResult must not point back into this data: the tests read its error, notes and font
    // bytes afterwards.
    const auto *data = reinterpret_cast<const uint8_t *>(text.data());
    // The switch has no default branch, so a compiler that warns about unhandled enumerators can
    // point out a Reader value that was added without a call here.
    switch (reader) {
    case Reader::C: return ReadCSourceFile(data, text.size(), OptionValues());
    case Reader::Asm: return ReadAsmSourceFile(data, text.size(), OptionValues());
    // GFX sources go through the general ReadFont with a format object, where the two cases above
    // call a reading function directly. In the tables below this branch serves refusals only; the
    // successful readings are all of C or assembler text.
    case Reader::Gfx: return ReadFont(GfxFormat(), data, text.size(), OptionValues());
    }
    // Reached when the value matches none of the enumerators. It yields a failed result, so a test
    // that expects a font stops with this text as its message, and a test that expects a refusal
    // fails because the text is not the one it looks for.
    return ReadFailure("no reader");
}

// The bytes of "11 22 33".
std::vector<uint8_t> Hex(const std::string &text)
{
    std::vector<uint8_t> bytes;
    // Each step covers two digits and one separator. The test on i + 1 lets the last pair count
    // although no space follows it: "11 22 33" has 8 characters, so i takes 0, 3 and 6 and stops
    // at 9. The separator itself is not looked at, so a byte written with one digit would shift
    // the pairs after it; write 08, not 8. std::stoi throws when a pair does not start with a hex
    // digit, which fails the test that called.
    for (size_t i = 0; i + 1 < text.size(); i += 3)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// One source that must be read, with the whole font it must give. The tables fill the fields by
// position, so a field added or moved here has to be added or moved in every entry. The bytes are
// worked out by the rules of C or of the assembler, not copied from what the parser returned,
// which is what makes the comparison worth something.
struct Compiled {
    // Becomes the last part of the test's name through the lambda at the end of the table.
    // GoogleTest therefore needs it unique within the table and made of letters, digits and
    // underscores; a duplicate or a hyphen is rejected when the tests are registered.
    const char *name;
    Reader reader;
    // A plain C string, so the source ends at its first zero byte. Escapes meant for the source
    // under test need a doubled backslash: \\x11 here arrives as the four characters \x11 for the
    // parser to decode, while \n is a real line end in that source.
    const char *text;
    // The number of glyph slots in the font, not of glyphs in the array. In the cases below an
    // array of a few glyphs gives 96, and one declared with 128 or 256 glyphs gives 256.
    int32_t count;      // of the font read
    // Counted in glyphs of 8 bytes, not in character codes. Slot 0 of a 96-slot font is the code
    // 32, as the notes test at the end shows. The cases below all use 0.
    int32_t firstSlot;  // where the array's first glyph lands
    // Zeros between written values must be spelled out, because position matters. In
    // font[3][2][4], {0x11} fills one glyph with 11 and seven zeros, {0x22, 0x33, 0x44, 0x55,
    // 0x66} runs on from the first row of four into the second, and {{1}, {2}} puts 01 at byte 16
    // and 02 at byte 20. Zeros after the last value may be left off, since the test expects 0
    // there anyway.
    const char *bytes;  // the array's first bytes as compiled; every other byte of the font is 0
};

// Holds no state of its own; it ties the test body to its table by name and fixes the parameter
// type. Refusals have a fixture of their own because their parameter carries an error text in
// place of a count and bytes.
class AsCompiled : public ::testing::TestWithParam<Compiled> {};

// Reads a case's source and compares the complete font, not just the array's part of it. That way
// a group that should have been left out, a second array taken by mistake or a row padded wrongly
// shows up as a byte that differs, wherever it lands.
TEST_P(AsCompiled, ReadsTheBytesTheCompilerHolds)
{
    const Compiled &c = GetParam();
    const ReadResult read = Read(c.reader, c.text);
    // Stops the test here on a refusal and prints the parser's reason, since the font fields mean
    // nothing to the checks below when the reading failed.
    ASSERT_TRUE(read.ok) << read.error;
    // The count follows from the declared size even when few values are written. With FIRST = 32
    // and LAST = 159, COUNT is 159 - 32 + 1 = 128 and ROWS is the next enumerator, 129; ROWS / 16
    // is 8 in integer division, so font[COUNT][ROWS / 16] is 128 glyphs of 8 bytes and the font
    // has 256 slots, although only four numbers are written.
    ASSERT_EQ(read.font.count, c.count);
    const std::vector<uint8_t> want = Hex(c.bytes);
    // A glyph takes 8 bytes, one for each row, so slot 1 would start at byte 8. The cast makes
    // this an unsigned size, the same type as the loop index it is compared with below.
    const size_t from = 8 * static_cast<size_t>(c.firstSlot);
    // Runs over every slot of the font, 768 bytes for 96 slots and 2048 for 256, so that the blank
    // part is checked too.
    for (size_t i = 0; i < 8 * static_cast<size_t>(read.font.count); ++i) {
        // The test of i >= from has to come first: both are unsigned, and i - from would wrap to a
        // huge number for an earlier byte. With firstSlot 0 and the bytes "11 22", i = 0 expects
        // 0x11, i = 1 expects 0x22, and from i = 2 on the expected value is 0.
        const uint8_t expected = i >= from && i - from < want.size() ? want[i - from] : 0;
        // An ASSERT rather than an EXPECT, so a shifted font reports its first differing byte and
        // not hundreds of them. The index printed, divided by 8, gives the slot, and the remainder
        // gives the row.
        ASSERT_EQ(read.font.bytes[i], expected) << "byte " << i;
    }
}

// The eight values differ from one another and from zero, so a lost, doubled or swapped byte
// cannot go unnoticed. The arrays that must not be chosen hold other numbers, such as 1, 2, 3 or
// 9, and taking one of them fails at byte 0.
const char kRow[] = "11 22 33 44 55 66 77 88";

// Values are chosen so that a shortcut gives a wrong byte. With A defined as 1 + 1, A * 2 must be
// 1 + 1 * 2 = 3 and A * 0x10 must be 1 + 16 = 0x11; putting parentheses around the body would give
// 4 and 0x20. With FLAGS 6, 6 & 1, 6 >> 3 and ~6 ^ -7 are all 0, so the #else group is compiled.
// Bytes wrap at 256: (uint8_t)300 is 0x2c, -0x22 is 0xde, and the assembler's -120 is 0x88.
INSTANTIATE_TEST_SUITE_P(
    Source, AsCompiled,
    ::testing::Values(
        // Groups a compiler leaves out, their directives read without comments.
        Compiled{"if_0_with_comments", Reader::C,
                 "#if 0 /* old */\nconst unsigned char old[8] = {1,1,1,1,1,1,1,1};\n#endif // old\n"
                 "#if (0)\nconst unsigned char older[8] = {2,2,2,2,2,2,2,2};\n#endif\n"
                 "#if 0 // x\nconst unsigned char oldest[8] = {3,3,3,3,3,3,3,3};\n#endif\n"
                 "const unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n",
                 96, 0, kRow},
        Compiled{"endif_in_a_comment_of_a_skipped_group", Reader::C,
                 "#if 0\n/*\n#endif\n*/\nconst unsigned char old[8] = {1,1,1,1,1,1,1,1};\n#endif\n"
                 "const unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n",
                 96, 0, kRow},
        Compiled{"ifdef_else_in_a_list", Reader::C,
                 "const unsigned char font[][8] = {\n  {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88},\n"
                 "#ifdef FONT_SLASHED_ZERO\n  {1,2,3,4,5,6,7,8},\n#else\n  {8,7,6,5,4,3,2,1},\n#endif\n};\n",
                 96, 0, "11 22 33 44 55 66 77 88 08 07 06 05 04 03 02 01"},
        Compiled{
            "defined_in_the_file", Reader::C,
            "#define SLASHED 1\n#define WIDE\nconst unsigned char font[][8] = {\n"
            "#if defined(SLASHED) && !defined(NARROW) && SLASHED > 0\n  {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88},\n"
            "#elif 1\n  {1,2,3,4,5,6,7,8},\n#endif\n"
            "#ifndef WIDE\n  {9,9,9,9,9,9,9,9},\n#elifdef WIDE\n  {8,7,6,5,4,3,2,1},\n#endif\n};\n",
            96, 0, "11 22 33 44 55 66 77 88 08 07 06 05 04 03 02 01"},
        Compiled{"header_guard_of_a_reserved_name", Reader::C,
                 "#ifndef __FONT8X8_H__\n#define __FONT8X8_H__\n#include <stdint.h>\n#ifdef __FONT8X8_H__\n"
                 "#ifndef _WINDOW_FONT_H\nconst unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n"
                 "#endif\n#endif\n"
                 "#if defined(FONT_WIDE) || INT_MAX_OF_MINE\nconst unsigned char wide[8] = {1};\n#endif\n#endif\n",
                 96, 0, kRow},
        Compiled{"macro_bodies_replaced_as_written", Reader::C,
                 "#define A 1 + 1\n#define B 0 || 1\n#define C 1-1\n#if A * 2 == 3 && B && !C && defined A\n"
                 "const unsigned char font[8] = {A * 0x10,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n#endif\n",
                 96, 0, "11 22 33 44 55 66 77 88"},
        Compiled{"digraph_directives", Reader::C,
                 "%:if 0\nconst unsigned char old[8] = {1,1,1,1,1,1,1,1};\n%:else\n"
                 "const unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n%:endif\n",
                 96, 0, kRow},
        Compiled{"escaped_quote_in_a_directive", Reader::C,
                 "#define S \"\\\"\" /*\n#if 0\n*/\nconst unsigned char font[8] = "
                 "{0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n"
                 "#define T '\\'' /*\n#endif\n*/\nconst unsigned char other[8] = {9,9,9,9,9,9,9,9};\n",
                 96, 0, kRow},
        Compiled{"splice_after_spaces", Reader::C,
                 "const unsigned char font[] = {0x11,0x22,0x33,0x44, // x\\ \t\n9,9,9,9,\n0x55,0x66,0x77,0x88};\n", 96,
                 0, kRow},
        Compiled{"u8_string", Reader::C, "const unsigned char font[] = u8\"\\x11\\x22\\x33\\x44\\x55\\x66\\x77\";\n",
                 96, 0, "11 22 33 44 55 66 77 00"},
        Compiled{"raw_string_holds_no_array", Reader::C,
                 "const char *doc = R\"x(\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n)x\";\n"
                 "const unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n",
                 96, 0, kRow},
        Compiled{"name_string_of_a_glyphs_length_before_the_font", Reader::C,
                 "static const char fontname[] = \"Lat15v8\";\n"
                 "const unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n",
                 96, 0, kRow},
        Compiled{"second_declarator_keeps_the_type", Reader::C,
                 "unsigned char n = 0, font[8] = {0x10 + 1,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n", 96, 0, kRow},
        Compiled{"declarator_after_a_pointer_keeps_the_type", Reader::C,
                 "const uint8_t *name = 0, font[8] = {0x10 + 1,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n", 96, 0, kRow},
        Compiled{"declarator_after_a_string_keeps_the_type", Reader::C,
                 "const unsigned char title[] = \"ab\", font[8] = {0x10 + 1,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n", 96,
                 0, kRow},
        Compiled{"declarator_after_a_parenthesis_keeps_the_type", Reader::C,
                 "const unsigned char n = (1), font[8] = {0x10 + 1,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n", 96, 0,
                 kRow},
        Compiled{"declarator_after_a_block_keeps_the_type", Reader::C,
                 "const unsigned char *q = {0}, font[8] = {0x10 + 1,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n", 96, 0,
                 kRow},
        Compiled{"type_after_a_function_body", Reader::C,
                 "void f(void) { }\nuint8_t font[8] = {0x10 + 1,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n", 96, 0, kRow},
        Compiled{"three_dimensions_filled_by_part", Reader::C,
                 "const unsigned char font[3][2][4] = { {0x11}, {0x22, 0x33, 0x44, 0x55, 0x66}, {{1}, {2}} };\n", 96, 0,
                 "11 00 00 00 00 00 00 00 22 33 44 55 66 00 00 00 01 00 00 00 02"},
        Compiled{"typedef_of_a_typedef", Reader::C,
                 "typedef unsigned char half[4];\ntypedef half glyph[2];\n"
                 "const glyph font[3] = {{{0x11},{0x22}}, {0x33}, {0x44}};\n",
                 96, 0, "11 00 00 00 22 00 00 00 33 00 00 00 00 00 00 00 44"},
        Compiled{"bits_of_a_macro_in_a_condition", Reader::C,
                 "#define FLAGS 6\n#if (FLAGS & 1) || (FLAGS >> 3) || (~FLAGS ^ -7)\nconst unsigned char old[8] = "
                 "{1,1,1,1,1,1,1,1};\n"
                 "#else\nconst unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n#endif\n",
                 96, 0, kRow},
        Compiled{"ifdef_picks_the_array", Reader::C,
                 "#ifdef USE_OLD_FONT\nconst unsigned char old[1][8] = { { 1,1,1,1,1,1,1,1 } };\n#else\n"
                 "const unsigned char font[1][8] = { { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 } };\n#endif\n",
                 96, 0, kRow},
        // An unknown condition around something else than the font's values.
        Compiled{"unknown_condition_elsewhere", Reader::C,
                 "#if __has_include(<avr/pgmspace.h>)\n#include <avr/pgmspace.h>\n#endif\n"
                 "const unsigned char font[8] = {0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88};\n",
                 96, 0, kRow},
        // Lines spliced by a backslash at their end.
        Compiled{"comment_continued", Reader::C,
                 "// glyph for '\\' below \\\n0x99,\nconst unsigned char font[][8] = {\n"
                 "  { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 }, // backslash \\\n  { 1,2,3,4,5,6,7,8 },\n};\n",
                 96, 0, kRow},
        Compiled{"string_continued", Reader::C,
                 "const unsigned char font[] = \"\\x11\\x22\\x33\\x44\\\n\\x55\\x66\\x77\\x88\";\n", 96, 0, kRow},
        Compiled{"name_and_number_continued", Reader::C,
                 "const unsigned char fo\\\nnt[1][8] = { { 0x1\\\r\n1,0x22,0x33,0x44, \\\n0x55,0x66,0x77,0x88 } };\n",
                 96, 0, kRow},
        // Escapes as gcc takes them.
        Compiled{"escapes", Reader::C,
                 "const unsigned char font[] = \"\\x0011\\e\\u00e9\\U0001F600\\x88\\1\\2\\3\\4\\5\\6\\7\";\n", 96, 0,
                 "11 1b c3 a9 f0 9f 98 80 88 01 02 03 04 05 06 07"},
        // A comment opened on a directive line runs on over the next lines.
        Compiled{"comment_after_include", Reader::C,
                 "#include <stddef.h> /* usage:\n   const unsigned char demo[8] = { 9,9,9,9,9,9,9,9 };\n*/\n"
                 "const unsigned char font[1][8] = { { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 } };\n",
                 96, 0, kRow},
        // Rows of a type the file defines are filled to its size.
        Compiled{"typedef_rows", Reader::C,
                 "typedef unsigned char glyph_t[8];\n"
                 "const glyph_t font[2] = { { 0x11, 0x22, 0x33, 0x44 }, { 0x55, 0x66, 0x77, 0x88 } };\n",
                 96, 0, "11 22 33 44 00 00 00 00 55 66 77 88 00 00 00 00"},
        Compiled{"attribute_first", Reader::C,
                 "[[maybe_unused]] static const unsigned char font[1][8] = { { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 "
                 "} };\n"
                 "static const unsigned char font_widths[8] = { 8,8,8,8,8,8,8,8 };\n",
                 96, 0, kRow},
        // The zero that ends a name's string makes it no glyph.
        Compiled{"name_string_first", Reader::C,
                 "const char font_name[] = \"Terminal\";\n"
                 "const unsigned char font[1][8] = { { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 } };\n",
                 96, 0, kRow},
        // The declared size is the array's, zeros after the rows written.
        Compiled{"declared_128_rows", Reader::C,
                 "const unsigned char font[128][8] = { { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 } };\n", 256, 0, kRow},
        Compiled{"declared_256_rows", Reader::C, "const unsigned char font[256][8] = { { 0x11,0x22,0x33,0x44 } };\n",
                 256, 0, "11 22 33 44"},
        Compiled{"string_shorter_than_declared", Reader::C, "const unsigned char font[16] = \"\\x11\\x22\";\n", 96, 0,
                 "11 22"},
        Compiled{"flat_list_short_last_row", Reader::C,
                 "const unsigned char font[][8] = { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88, 1, 2 };\n", 96, 0,
                 "11 22 33 44 55 66 77 88 01 02"},
        // Assembler: groups left out, the GNU assembler's octal and negative bytes.
        Compiled{"asm_if_0", Reader::Asm,
                 "\t.data\n\t.if 0\nold:\t.byte 1,1,1,1,1,1,1,1\n\t.endif\n%if 0\nolder: db 1\n%endif\n#if 0\n"
                 "oldest: .byte 2\n#endif\nfont:\t.byte 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88\n",
                 96, 0, kRow},
        // A comment in a group left out may hold what looks like its end.
        Compiled{"asm_if_0_over_a_comment", Reader::Asm,
                 "\t.data\n\t.if 0\n/* once\n\t.endif\n */\nold:\t.byte 1,1,1,1,1,1,1,1\n\t.endif\n"
                 "font:\t.byte 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88\n",
                 96, 0, kRow},
        // #if is the preprocessor's only in a file written for it.
        Compiled{"asm_hash_if_of_a_preprocessed_file", Reader::Asm,
                 "#include \"board.h\"\n#if 0\nold:\t.byte 1,1,1,1,1,1,1,1\n#endif\n"
                 "font:\t.byte 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88\n",
                 96, 0, kRow},
        Compiled{"asm_gas_octal_and_negative", Reader::Asm,
                 "\t.data\nfont:\n\t.byte 021,042,063,0104,0125,0146,0167,-120\n", 96, 0, kRow},
        Compiled{"asm_gas_pixel_pictures_after_semicolons", Reader::Asm,
                 "\t.section .progmem.data\nfont:\n\t.byte 0x11 ; ...#...#\n\t.byte 0x22 ; ..#...#.\n"
                 "\t.byte 0x33,0x44,0x55,0x66,0x77,0x88 ; ... the rest\n",
                 96, 0, kRow},
        Compiled{"asm_gas_words_after_a_semicolon", Reader::Asm,
                 "\t.data\nfont: .byte 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 ; glyph 32, .byte rows\n", 96, 0, kRow},
        Compiled{"asm_gas_negative_zero", Reader::Asm, "\t.data\nfont:\n\t.byte -0,-1,-128,0x44,0x55,0x66,0x77,0x88\n",
                 96, 0, "00 ff 80 44 55 66 77 88"},
        // Sizes written as expressions of the file's macros and enum members.
        Compiled{"size_of_a_macro_product", Reader::C,
                 "#define FONT_CHARS 128\nconst unsigned char font[FONT_CHARS * 8] = { 0x11,0x22,0x33,0x44 };\n", 256,
                 0, "11 22 33 44"},
        Compiled{"size_of_numbers_multiplied", Reader::C, "const unsigned char font[256 * 8] = { 0x11,0x22 };\n", 256,
                 0, "11 22"},
        Compiled{
            "rows_of_a_macro", Reader::C,
            "#define N (100 + 28)\nconst unsigned char font[N][8] = { { 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 } };\n"
            "const unsigned char widths[8] = { 8,8,8,8,8,8,8,8 };\n",
            256, 0, kRow},
        Compiled{"rows_of_an_enum_member", Reader::C,
                 "enum { FIRST = 32, LAST = 159, COUNT = LAST - FIRST + 1, ROWS };\n"
                 "const unsigned char font[COUNT][ROWS / 16] = { { 0x11,0x22,0x33,0x44 } };\n",
                 256, 0, "11 22 33 44"},
        // A size the file does not settle (a header's macro): the rows written.
        Compiled{"size_of_a_name_from_elsewhere", Reader::C,
                 "#include \"font.h\"\nconst unsigned char font[GLYPHS][8] = { { "
                 "0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88 } };\n",
                 96, 0, kRow},
        // Negative bytes of gcc's signed char, casts, and the constant
        // expressions a compiler folds.
        Compiled{"signed_bytes", Reader::C,
                 "const signed char font[8] = { -1, -128, 127, 0x11, -0x22, 200, -0, '\\xff' };\n"
                 "const int8_t font2[4] = { -1, -2, -3, -4 };\nconst char font3[8] = { -1, -2, -3, -4, 5, 6, 7, 8 };\n",
                 96, 0, "ff 80 7f 11 de c8 00 ff"},
        Compiled{"plain_char_negative", Reader::C, "char f[8] = {1, 2, 3, -1, 5, 6, 7, -128};", 96, 0,
                 "01 02 03 ff 05 06 07 80"},
        Compiled{"character_constants_in_macros_and_conditions", Reader::C,
                 "#define L 'A'\n#define M ('E')\n#define N '\\xff'\n#if 'A' == 65 && '\\n' == 10 && '\\'' == 39\n"
                 "const unsigned char f[8] = {L, M + 0, N & 0x0f, '\\101' + 1, 0x55, 0x66, 0x77, 0x88};\n#endif\n",
                 96, 0, "41 45 0f 42 55 66 77 88"},
        Compiled{"least_signed_bytes", Reader::C, "int_least8_t f[8] = {-1, -128, 0x11, 0x22, 0, 0, 0, 1 - 2};", 96, 0,
                 "ff 80 11 22 00 00 00 ff"},
        Compiled{"fast_signed_bytes", Reader::C, "int_fast8_t f[8] = {-1, -128, 0x11, 0x22, 0, 0, 0, 1 - 2};", 96, 0,
                 "ff 80 11 22 00 00 00 ff"},
        Compiled{"character_constants_in_unsigned_bytes", Reader::C,
                 "const unsigned char f[8] = {'\\xff', '\\x80', 'A', '\\x7f', '\\377', 0x55, 0x66, '\\xff' & 0x0f};",
                 96, 0, "ff 80 41 7f ff 55 66 0f"},
        Compiled{"casts_and_folded_expressions", Reader::C,
                 "#define BASE 0x40\nconst unsigned char font[16] = { (uint8_t)-1, (unsigned char)-2, (uint8_t)300, "
                 "(0x3c),\n"
                 "  1<<3, 0x80|0x01, ~0x0F & 0xFF, 'A'+1, BASE + 2, (BASE >> 2) ^ 0x01, 7 % 4 * 2, -(-3),\n"
                 "  (const uint8_t)(0x1FF & 0xF0), (1 < 2) + (3 == 3), 0b101 << 1, '\\xff' & 0x0f };\n",
                 96, 0, "ff fe 2c 3c 08 81 f0 42 42 11 06 03 f0 02 0a 0f"},
        Compiled{"casts_in_a_char_array", Reader::C,
                 "const char font[8] = { (char)0xFF, (int8_t)0x80, (signed char)383, (char)-1, 'A', -'A', 0, 0 };\n",
                 96, 0, "ff 80 7f ff 41 bf 00 00"},
        Compiled{"braces_around_one_number", Reader::C,
                 "const unsigned char font[8] = { {0x11},0x22,0x33,0x44,0x55,0x66,0x77,{0x88} };\n", 96, 0, kRow}),
    [](const auto &info) { return std::string(info.param.name); });

// One source that must be turned down, with the reason to be given. Many of these are sources a
// compiler would accept; they are refused because the bytes cannot be settled from the text alone,
// and a refusal is better than a font that might differ from the compiled one.
struct Refused {
    // Follows the same rule as the name in Compiled: unique in its table, with letters, digits and
    // underscores.
    const char *name;
    Reader reader;
    // Owns its text, unlike the field in Compiled, because several entries are put together from
    // Repeated and would otherwise point into temporaries. Those entries sit just past a limit or
    // multiply work: 8193 * 8 is 65544 numbers against 65536 kept, 1100 arrays stand against 1024,
    // and one B stands for 60 * 127 * 127 = 967740 uses of E, written 60000 times over.
    std::string text;
    // Matched as a substring, so an entry can pin down the part that matters and leave the rest of
    // the sentence free to change. Lines and elements in it count from 1: in font[2][8] the term
    // 1<<WIDTH is the fourth number of the second row, hence element 8 + 4 = 12.
    const char *error;  // a part of the one line said
};

// `piece` `times` over: a directive longer than the reader keeps.
std::string Repeated(const std::string &piece, size_t times)
{
    // Appends in a loop, so zero repetitions give an empty string. The long condition is built to
    // have a telling value: 1, then 2500 times +0, then -1 makes 0, and a compiler takes the #else
    // array. A parser that cut the line short and evaluated the rest would get 1 and return the
    // other array, so the entry demands a refusal.
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The counterpart of AsCompiled, also without state. It needs to be a type of its own since a
// fixture class has one parameter type.
class NotAsCompiled : public ::testing::TestWithParam<Refused> {};

// Checks three things in order: that the source was refused, that the reason is the expected one,
// and that it fits on one line. The second check matters because a source can be refused for an
// unrelated reason, which would otherwise pass as a success.
TEST_P(NotAsCompiled, IsRefusedInOneLine)
{
    const Refused &r = GetParam();
    const ReadResult read = Read(r.reader, r.text);
    // Ends the test if a font was read after all, as there is then no error text worth comparing.
    ASSERT_FALSE(read.ok);
    // Streams the full error on a mismatch, so the log shows what was said and not just that the
    // expected part was not found. The check after it still runs, since this is an EXPECT.
    EXPECT_NE(read.error.find(r.error), std::string::npos) << read.error;
    // Messages quote pieces of the source, and sources have line ends, so a quoted piece could
    // carry one into the message. This check runs for every entry, including those whose expected
    // part does not reach the quoted text.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

// The trigraph entries are written as several adjacent literals, such as "?" followed by "?=".
// Trigraphs are replaced before adjacent literals are joined, so the split keeps a compiler that
// honours them from changing the text of this test; joining the pieces would let the source under
// test lose the very characters it is about. Entries that expect "depends on the condition of
// line" mostly put different bytes in the two branches or leave one branch without the font, so
// neither branch may be guessed.
INSTANTIATE_TEST_SUITE_P(
    Source, NotAsCompiled,
    ::testing::Values(
        Refused{"unknown_condition_in_the_list", Reader::C,
                "const unsigned char font[][8] = {\n  {1,2,3,4,5,6,7,8},\n#if FONT_VERSION(2)\n  {1,2,3,4,5,6,7,8},\n"
                "#endif\n};\n",
                "depends on the condition of line 3"},
        Refused{"compiler_names_are_unknown", Reader::C,
                "#ifdef __GNUC__\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n#else\n"
                "const unsigned char font[8] = {8,7,6,5,4,3,2,1};\n#endif\n",
                "depends on the condition of line 1"},
        Refused{"compiler_values_are_unknown", Reader::C,
                "#define GUARD_H\n#if __STDC_VERSION__ >= 201112L || __x86_64__ || __SIZEOF_INT__ == 4 || _WIN32 || "
                "__AVR__\n"
                "const unsigned char font[8] = {1,2,3,4,5,6,7,8};\n#endif\n",
                "depends on the condition of line 2"},
        Refused{"header_limits_after_an_include", Reader::C,
                "#include <limits.h>\n#if CHAR_BIT == 8 && UINT8_MAX > 0\nconst unsigned char font[8] = "
                "{1,2,3,4,5,6,7,8};\n"
                "#else\nconst unsigned char font[8] = {8,7,6,5,4,3,2,1};\n#endif\n",
                "depends on the condition of line 2"},
        Refused{"unsigned_numbers_in_a_condition", Reader::C,
                "#if -1u > 0\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n#else\n"
                "const unsigned char font[8] = {8,7,6,5,4,3,2,1};\n#endif\n",
                "depends on the condition of line 1"},
        Refused{"wide_string", Reader::C, "const unsigned char font[8] = L\"abcdefg\";\n", "a string of L characters"},
        Refused{"trigraph_in_a_string", Reader::C,
                "const unsigned char font[16] = \"?"
                "?=?"
                "?/x41\";\n",
                "the trigraph ?"
                "?="},
        Refused{"trigraph_at_a_line_end", Reader::C,
                "// a note ?"
                "?/\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n",
                "line 1 ends in the trigraph ?"
                "?/"},
        Refused{"typedef_in_an_unsettled_group", Reader::C,
                "#if __has_include(<stdio.h>)\ntypedef unsigned char row[8];\n#else\ntypedef unsigned char "
                "row[3];\n#endif\n"
                "row font[4] = {{1},{2},{3}};\n",
                "its type depends on the condition of line 1"},
        Refused{"braced_element_past_the_size", Reader::C,
                "const unsigned char font[8] = {1,2,3,4,5,6,7,8,{9},10,11,12,13,14,15,16};\n",
                "it holds 16 numbers, more than the 8 declared"},
        Refused{"binary_macro_of_the_files_own", Reader::C,
                "#define B8(x) 0x##x\nconst unsigned char font[8] = {B8(10),B8(11),3,4,5,6,7,8};\n",
                "\"B8(10)\", is not a number"},
        Refused{"three_dimensions_of_a_size_not_known", Reader::C,
                "const unsigned char font[2][N][4] = { {1}, {2} };\n", "a size of its 3 dimensions is not worked out"},
        Refused{"condition_longer_than_kept", Reader::C,
                "#if 1" + Repeated("+0", 2500) +
                    " -1\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n#else\n"
                    "const unsigned char font[8] = {8,7,6,5,4,3,2,1};\n#endif\n",
                "depends on the condition of line 1"},
        Refused{"name_longer_than_kept", Reader::C,
                "#define " + std::string(5000, 'A') + "X 1\n#ifndef " + std::string(5000, 'A') +
                    "Y\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n#endif\n",
                "depends on the condition of line 2"},
        Refused{"unknown_condition_around_the_font", Reader::C,
                "#if __has_include(<font.h>)\nconst unsigned char font[8] = {1,2,3,4,5,6,7,8};\n#else\n"
                "const unsigned char font[8] = {8,7,6,5,4,3,2,1};\n#endif\n",
                "depends on the condition of line 1"},
        Refused{"hex_escape_past_a_byte", Reader::C,
                "const unsigned char font[] = \"\\x141\\x22\\x33\\x44\\x55\\x66\\x77\";\n",
                "a hex escape holds more than a byte"},
        Refused{"octal_escape_past_a_byte", Reader::C,
                "const unsigned char font[] = \"\\777\\x22\\x33\\x44\\x55\\x66\\x77\";\n", "more than a byte"},
        Refused{"surrogate_escape", Reader::C, "const unsigned char font[] = \"\\ud800\\x22\\x33\\x44\\x55\\x66\";\n",
                "names no character"},
        Refused{"rows_of_a_type_declared_elsewhere", Reader::C,
                "const glyph_t font[2] = { { 0x18, 0x3c, 0x66, 0x7e }, { 0x66, 0x66, 0x66, 0x00 } };\n",
                "row 1 of \"font\" (line 1) holds 4 numbers, and the size of its type \"glyph_t\""},
        Refused{"font_with_an_expression_before_a_table", Reader::C,
                "const unsigned char font[2][8] = { { 1,2,3,4,5,6,7,8 }, { 1,2,3, 1<<WIDTH, 5,6,7,8 } };\n"
                "const unsigned char widths[8] = { 8,8,8,8,8,8,8,8 };\n",
                "element 12 (line 1), \"1<<WIDTH\", is not a number"},
        Refused{"char_value_past_a_byte", Reader::C, "char f[8] = {1, 2, 3, 300, 5, 6, 7, 8};",
                "is 300, not a byte (-128 to 255)"},
        Refused{"char_value_below_a_byte", Reader::C, "const signed char f[8] = {1, 2, 3, -129, 5, 6, 7, 8};",
                "is -129, not a byte (-128 to 255)"},
        Refused{"negative_in_an_unsigned_array", Reader::C, "const uint8_t f[8] = {1, 2, 3, 4, 5, 6, 7, 2 - 3};",
                "is -1, not a byte (0-255)"},
        Refused{"unsigned_arithmetic", Reader::C, "const unsigned char f[8] = {1, 2, 3, 4, 5, 6, 7, 1u - 2};",
                "\"1u-2\", is not a number"},
        Refused{"cast_to_bool", Reader::C, "const unsigned char f[8] = {1, 2, 3, 4, 5, 6, 7, (bool)5};",
                "is not a number"},
        Refused{"cast_to_a_wider_type_past_a_byte", Reader::C,
                "const unsigned char f[8] = {1, 2, 3, 4, 5, 6, 7, (uint16_t)-1};", "is 65535, not a byte"},
        Refused{"font_with_a_designator_before_a_table", Reader::C,
                "const unsigned char font[] = { [0] = 1,2,3,4,5,6,7,8 };\n"
                "const unsigned char widths[8] = { 8,8,8,8,8,8,8,8 };\n",
                "is not a number"},
        Refused{"element_past_the_token_limit", Reader::C,
                "const unsigned char font[8] = { 1,2,3,4,5,6,7, (char)(char)(char)(char)(char) 1 + 2 };\n",
                "element 8 (line 1)"},
        Refused{"more_rows_than_a_macro_size", Reader::C,
                "#define GLYPHS 1\nconst unsigned char font[GLYPHS][8] = { {1,2,3,4,5,6,7,8}, {1,2,3,4,5,6,7,8} };\n",
                "it holds 2 rows, more than the 1 declared"},
        Refused{"excess_numbers_in_scalar_braces", Reader::C,
                "const unsigned char font[16] = { {1,2,3,4,5,6,7,8}, {9,10,11,12,13,14,15,16} };\n",
                "a list in braces on line 1 holds 8 numbers where the array holds one"},
        Refused{"string_longer_than_declared", Reader::C,
                "const unsigned char font[8] = \"\\x11\\x22\\x33\\x44\\x55\\x66\\x77\\x88\\x99\";\n",
                "its string holds 9 bytes, more than the 8 declared"},
        Refused{"string_not_closed", Reader::C, "const unsigned char font[8] = \"\\x11\\x22\\x33\n;\n",
                "a string is not closed on its line"},
        // Small files that once cost minutes: rows filled with zeros after the
        // array was refused, and every use of nested macros expanded whole.
        Refused{"empty_rows_past_the_numbers_kept", Reader::C,
                "const unsigned char font[1][65536] = {" + Repeated("{},", 60000) + "};\n",
                "it holds more than 65536 numbers"},
        Refused{"nested_macros_used_often", Reader::C,
                "#define B " + Repeated("C ", 60) + "\n#define C " + Repeated("D ", 127) + "\n#define D " +
                    Repeated("E ", 127) + "\n#define E 1\nconst unsigned char font[] = {" + Repeated("B,", 60000) +
                    "};\n",
                "element 1 (line 5), \"B\", is not a number"},
        Refused{"declared_past_the_numbers_kept", Reader::C, "const unsigned char f[8193][8] = {{1}};\n",
                "it is declared to hold more than 65536 numbers"},
        Refused{"font_past_the_arrays_kept", Reader::C,
                Repeated("int a[3] = {1, 2, 3};\n", 1100) + "const unsigned char font[8] = {1,2,3,4,5,6,7,8};\n",
                "the file names more than 1024 arrays or labels, and those past them are not read"},
        Refused{"asm_font_past_the_labels_kept", Reader::Asm,
                Repeated("a: .byte 1, 2, 3\n", 1100) + "font: .byte 1,2,3,4,5,6,7,8\n",
                "the file names more than 1024 arrays or labels, and those past them are not read"},
        Refused{"asm_gas_directive_after_a_semicolon", Reader::Asm,
                "\t.data\nfont: .byte 1,2,3,4,5,6,7,8 ; .byte 9,9,9,9,9,9,9,9\n",
                "line 2 holds \"; .byte 9,9,9,9,9,9,9,9\", a statement to the GNU assembler of most machines"},
        Refused{"asm_gas_label_then_a_directive_after_a_semicolon", Reader::Asm,
                "\t.data\nfont: ; .byte 1,2,3,4,5,6,7,8\n\t.byte 8,7,6,5,4,3,2,1\n", "line 2 holds \"; .byte"},
        Refused{"asm_fill_in_the_list", Reader::Asm, "\t.data\nfont:\n\t.fill 8, 1, 0xff\n\t.byte 1,2,3,4,5,6,7,8\n",
                "line 3 puts bytes into it with \".fill\""},
        Refused{"asm_bytes_after_an_alignment", Reader::Asm,
                "\t.data\nfont:\n\t.byte 1,2,3,4,5,6,7,8\n\t.p2align 3\n\t.byte 9,9,9,9,9,9,9,9\n",
                "its bytes go on at line 5 after \".p2align\" on line 4"},
        Refused{"asm_times", Reader::Asm, "font: db 1,2,3,4,5,6,7,8\n times 8 db 0xff\n db 9,9,9,9,9,9,9,9\n",
                "\"times\""},
        Refused{"asm_unknown_condition", Reader::Asm, "font:\n\t.ifdef WIDE\n\t.byte 1,2,3,4,5,6,7,8\n\t.endif\n",
                "depends on the condition of line 2"},
        Refused{"asm_hash_if_without_the_preprocessor", Reader::Asm,
                "font:\n#if 0\n\t.byte 1,1,1,1,1,1,1,1\n#endif\n\t.byte 0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88\n",
                "depends on the condition of line 2"},
        Refused{"asm_leading_zero_of_no_known_dialect", Reader::Asm, "font: .byte 010,2,3,4,5,6,7,8\n",
                "\"010\", is octal to some assemblers and decimal to others"},
        Refused{"gfx_sum_among_the_fields", Reader::Gfx,
                "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {{0,1,1,8,0,-6}, {0,1,1,8,0,-6}, "
                "{0,1,1,8,0,-6}, {0,1,1,8,0,-6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 0x41 + 3, 0x41, 0x44, 8};\n",
                "element 3 (line 3), \"0x41+3\", is not a number"},
        Refused{"only_an_attribute_before_the_sign", Reader::C, "[[maybe_unused]] = {1,2,3,4,5,6,7,8};\n",
                "holds no array"},
        Refused{"gfx_bitmap_past_its_array", Reader::Gfx,
                "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {{0,8,8,8,0,-6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, 0x43, 0x43, 8};\n",
                "the bitmap of glyph 67 'C' runs past the end of \"b\""},
        Refused{"gfx_name_among_the_fields", Reader::Gfx,
                "const uint8_t b[] = {0x80};\nconst GFXglyph g[] = {{0,1,1,8,0,-6}};\n"
                "const GFXfont f = {(uint8_t *)b, (GFXglyph *)g, FIRST, 0x41, 8};\n",
                "not all numbers"}),
    [](const auto &info) { return std::string(info.param.name); });

// The note of the codes a hand-written array fills names one code alone.
TEST(SourceNotes, OneGlyphFillsOneCode)
{
    // Eight bytes are exactly one glyph, placed in the first of 96 slots, so the note has a single
    // code to name.
    const ReadResult one = Read(Reader::C, "const unsigned char font[8] = {1,2,3,4,5,6,7,8};\n");
    ASSERT_TRUE(one.ok) << one.error;
    // Must hold before the note is indexed below, since reading element 0 of an empty vector is
    // undefined. It also settles that no other remark comes with a plain array.
    ASSERT_EQ(one.notes.size(), 1u);
    EXPECT_EQ(one.notes[0], "the glyph fills the code 32 of 32-127; the rest are blank");
    // Eight numbers are written but 16 are declared, so the array holds 16 / 8 = 2 glyphs, the
    // second all zeros. The note follows the declared size and not the values written, and the
    // range ends at 32 + 2 - 1 = 33.
    const ReadResult two = Read(Reader::C, "const unsigned char font[16] = {1,2,3,4,5,6,7,8};\n");
    ASSERT_TRUE(two.ok) << two.error;
    ASSERT_EQ(two.notes.size(), 1u);
    // The plural wording and the range go together; the singular form above must not turn up as a
    // range such as 32-32. Both texts are compared whole, so a change of wording has to be made
    // here too.
    EXPECT_EQ(two.notes[0], "the glyphs fill the codes 32-33 of 32-127; the rest are blank");
}

}  // namespace
