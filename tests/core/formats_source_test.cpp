// C and assembler source: the lines written for each option, and names that
// cannot be identifiers.

#include <gtest/gtest.h>

#include "formats/SourceFormat.h"
#include "support/Formats.h"

using namespace rastrel;
using testsupport::Options;
using testsupport::ToText;
using testsupport::WriteAs;

namespace {

// A 96-character font with "A" (code 65, index 33) drawn and the rest blank.
Font FontWithA()
{
    // Glyph i stands for code 32 + i, so "A", code 65, is index 33 and starts at byte 8 * 33 =
    // 264.
    Font font;
    font.count = 96;
    // Rows run from the top, with bit 7 at the left: 0x70 is .###.... and 0x88 is #...#... The
    // letter is not symmetric within its 8 columns, so a reversed bit order changes the numbers.
    const uint8_t a[8] = {0x70, 0x88, 0x88, 0xf8, 0x88, 0x88, 0x88, 0x00};
    std::copy(a, a + 8, font.bytes.begin() + 8 * 33);
    return font;
}

struct SourceCase {
    // Also the name of the test, so it has to be unique and made of letters, digits and
    // underscores only.
    const char *name;
    const char *format;
    // Used for assembler cases only. The C cases carry "gas" just to fill the place.
    const char *syntax;
    const char *order;
    bool invert;
    bool binary;
    const char *line;  // the line written for "A"
    const char *standard = nullptr;  // C: --c-standard; null: the default
};

class SourceLines : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceLines, GlyphLineAsWritten)
{
    const SourceCase &c = GetParam();
    OptionValues options = Options({{"bit-order", c.order}});
    // The C format is not given an assembler option, so the syntax is set only where it applies.
    if (std::string(c.format) == "asm")
        options.Set("asm-syntax", c.syntax);
    // An empty value is how a flag is switched on. Leaving the option out switches it off, so
    // there is no "false" to set.
    if (c.invert)
        options.Set("invert", "");
    if (c.binary)
        options.Set("binary", "");
    if (c.standard)
        options.Set("c-standard", c.standard);
    const WriteResult written = WriteAs(c.format, FontWithA(), options);
    ASSERT_TRUE(written.ok) << written.error;
    const std::string text = ToText(written.bytes);
    // The line ends on both sides make this a match of the whole line, so the indentation and the
    // closing comment count as well. A failure shows the first 600 characters of the file.
    EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << text.substr(0, 600);
}

// The top row, 0x70, shows each option. Mirrored for lsb it is 0x0e, inverted it is 0x8f, and with
// both it is 0xf1. The blank bottom row becomes 0xff when inverted. The number in the closing
// comment is the glyph's index, 33, not its code, 65.
INSTANTIATE_TEST_SUITE_P(
    Source, SourceLines,
    ::testing::Values(
        SourceCase{"c_hex", "c", "gas", "msb", false, false,
                   "    {0x70, 0x88, 0x88, 0xf8, 0x88, 0x88, 0x88, 0x00}, /* 33 'A' */"},
        SourceCase{"c_lsb", "c", "gas", "lsb", false, false,
                   "    {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11, 0x00}, /* 33 'A' */"},
        SourceCase{"c_inverted", "c", "gas", "msb", true, false,
                   "    {0x8f, 0x77, 0x77, 0x07, 0x77, 0x77, 0x77, 0xff}, /* 33 'A' */"},
        SourceCase{"c_binary", "c", "gas", "msb", false, true,
                   "    {0b01110000, 0b10001000, 0b10001000, 0b11111000, 0b10001000, 0b10001000, 0b10001000, "
                   "0b00000000}, /* 33 'A' */",
                   "c23"},
        SourceCase{"c_binary_cxx14", "c", "gas", "msb", false, true,
                   "    {0b01110000, 0b10001000, 0b10001000, 0b11111000, 0b10001000, 0b10001000, 0b10001000, "
                   "0b00000000}, /* 33 'A' */",
                   "c++14"},
        // Before C23 and C++14 there are no binary literals: the B8 macro.
        SourceCase{"c_binary_c89", "c", "gas", "msb", false, true,
                   "    {B8(01110000), B8(10001000), B8(10001000), B8(11111000), B8(10001000), B8(10001000), "
                   "B8(10001000), B8(00000000)}, /* 33 'A' */"},
        SourceCase{"c_binary_cxx11", "c", "gas", "msb", false, true,
                   "    {B8(01110000), B8(10001000), B8(10001000), B8(11111000), B8(10001000), B8(10001000), "
                   "B8(10001000), B8(00000000)}, /* 33 'A' */",
                   "c++11"},
        SourceCase{"c_hex_c17", "c", "gas", "msb", false, false,
                   "    {0x70, 0x88, 0x88, 0xf8, 0x88, 0x88, 0x88, 0x00}, /* 33 'A' */", "c17"},
        SourceCase{"gas_binary", "asm", "gas", "msb", false, true,
                   "\t.byte 0b01110000,0b10001000,0b10001000,0b11111000,0b10001000,0b10001000,0b10001000,0b00000000 "
                   "/* 33 'A' */"},
        SourceCase{"gas", "asm", "gas", "msb", false, false,
                   "\t.byte 0x70,0x88,0x88,0xf8,0x88,0x88,0x88,0x00 /* 33 'A' */"},
        SourceCase{"db", "asm", "db", "msb", false, false,
                   "\tdb 0x70, 0x88, 0x88, 0xf8, 0x88, 0x88, 0x88, 0x00 ; 33 'A'"},
        SourceCase{"db_lsb_inverted", "asm", "db", "lsb", true, false,
                   "\tdb 0xf1, 0xee, 0xee, 0xe0, 0xee, 0xee, 0xee, 0xff ; 33 'A'"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SourceWrite, CHeaderDeclarationAndEnd)
{
    const std::string text = ToText(WriteAs("c", FontWithA(), Options({{"name", "vga_font"}})).bytes);
    // Everything up to and including the first "{" that ends a line is compared, which is the
    // comment and the declaration. The name appears in both, and the first code, 32, is worked
    // into the text.
    EXPECT_EQ(text.substr(0, text.find("{\n") + 2),
              "/* vga_font: 96 characters of 8 x 8 pixels, 8 bytes each, top row first.\n"
              " * The leftmost pixel is bit 7; ink is 1. Glyph i has character code 32 + i.\n"
              " */\n"
              "const unsigned char vga_font[96][8] = {\n");
    // The last three characters close the array, so nothing may be written after it.
    EXPECT_EQ(text.substr(text.size() - 3), "};\n");
    // Index 0 is code 32, a space; index 95 is code 127, not printable.
    EXPECT_NE(text.find("/* 0 ' ' */"), std::string::npos);
    // Code 127 is a control character, so its comment has the index alone. A raw control byte
    // would otherwise end up in the source.
    EXPECT_NE(text.find("/* 95 */"), std::string::npos);
}

TEST(SourceWrite, AssemblerLabelAndSection)
{
    OptionValues options = Options({{"name", "glyphs"}});
    std::string gas = ToText(WriteAs("asm", FontWithA(), options).bytes);
    // One search across several lines checks their order too: section, global name, label, then
    // the first data line directly after it.
    EXPECT_NE(gas.find("\t.section .rodata\n\t.globl glyphs\nglyphs:\n\t.byte "), std::string::npos);
    // Only the syntax changes. The name set above stays in the options, so both outputs must use
    // the same label.
    options.Set("asm-syntax", "db");
    std::string db = ToText(WriteAs("asm", FontWithA(), options).bytes);
    EXPECT_NE(db.find("\tsection .rodata\n\tglobal glyphs\nglyphs:\n\tdb "), std::string::npos);
}

TEST(SourceWrite, NamesThatAreNoIdentifiersAreRefused)
{
    // One case for each way to fail: empty, a digit first, a character outside the set, a C
    // keyword, a space, and a letter beyond ASCII given as its two UTF-8 bytes.
    for (const char *bad : {"", "9lives", "my-font", "int", "a b", "caf\xc3\xa9"}) {
        const OptionValues options = Options({{"name", bad}});
        EXPECT_FALSE(IsSourceName(bad)) << bad;
        const WriteResult written = WriteAs("c", FontWithA(), options);
        // The writer applies the same rule as IsSourceName, so a bad name that comes straight
        // through the options gives an error and not source that will not compile.
        EXPECT_FALSE(written.ok) << bad;
        EXPECT_NE(written.error.find("cannot name an array"), std::string::npos) << written.error;
        EXPECT_FALSE(WriteAs("asm", FontWithA(), options).ok) << bad;
    }
    for (const char *good : {"font", "_f", "Font8x8", "f_2"})
        EXPECT_TRUE(IsSourceName(good)) << good;
    // A label cannot be a word of the written files nor a register of the
    // machines they are for, in any case; C takes them.
    for (const char *word : {"db", "Section", "eax", "A", "x", "hl"}) {
        // The words are given in mixed case because the test is not about spelling: "Section" and
        // "A" are refused like "section" and "a".
        EXPECT_FALSE(IsAsmLabelName(word)) << word;
        const WriteResult written = WriteAs("asm", FontWithA(), Options({{"name", word}}));
        EXPECT_FALSE(written.ok) << word;
        EXPECT_NE(written.error.find("cannot name a label"), std::string::npos) << written.error;
        // The same word must pass as a C name, which shows that the refusal comes from the label
        // rule and not from the general one.
        EXPECT_TRUE(WriteAs("c", FontWithA(), Options({{"name", word}})).ok) << word;
    }
    // A plain name has to pass, or a rule that refused everything would satisfy the loop above.
    EXPECT_TRUE(IsAsmLabelName("font"));
}

}  // namespace
