// The fonts of display libraries and program memory, judged by the
// compilers: u8x8 and Adafruit GFX fonts compile with gcc behind a prelude
// declaring the libraries' macros and structures as published, and a small
// program reads them the way each library does; program-memory C compiles
// for the AVR with the array in .progmem.data. Subsets and Commodore
// program files come back as written.

#include <gtest/gtest.h>

#include "formats/DisplayFormats.h"
#include "formats/FormatRegistry.h"
#include "formats/SourceReader.h"
#include "formats/SourceWriter.h"
#include "support/FileBytes.h"
#include "support/OutsideTools.h"
#include "support/RandomFont.h"
#include "support/ScratchDir.h"

using namespace rastrel;
using namespace testsupport;

namespace {

Font RandomTestFont(int32_t count, unsigned seed)
{
    Font font;
    font.count = count;
    FillRandomFont(font.bytes, count, seed);
    return font;
}

bool FontPixel(const Font &font, int glyph, int row, int column)
{
    return (font.bytes[static_cast<size_t>(8 * glyph + row)] >> (7 - column)) & 1;
}

std::string Text(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }

// Adafruit GFX's structures and its program-memory macro, as published.
const char kGfxDeclarations[] =
    "#include <stdint.h>\n#define PROGMEM\n"
    "typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, yOffset; } GFXglyph;\n"
    "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t yAdvance; } GFXfont;\n";

// Writes `font` through `format` into dir/font.h; the file's bytes.
Bytes WriteInto(const ScratchDir &dir, const FormatDescriptor &format, const Font &font, const OptionValues &options)
{
    const WriteResult written = WriteFont(format, font, options);
    EXPECT_TRUE(written.ok) << written.error;
    PutFile(dir.Path("font.h"), written.bytes);
    return written.bytes;
}

// Compiles main.c (the prelude, the font, a printer) and runs it into out.bin.
bool CompileAndRun(const ScratchDir &dir, const std::string &program, std::string &log)
{
    PutFile(dir.Path("main.c"), program.data(), program.size());
    const bool ran = RunTool("cd '" + dir.Path() + "' && gcc -std=c99 -Wall -Wextra -Werror -o printer main.c && ./printer > out.bin",
                             dir.Path("log.txt"));
    log = Text(FileBytes(dir.Path("log.txt"))).substr(0, 2000);
    return ran;
}

// u8x8's own declaration, from its published header: the font section
// macro, which a build for a board defines and a plain one leaves empty.
const char kU8x8Prelude[] =
    "#include <stdint.h>\n"
    "#include <stdio.h>\n"
    "#define U8X8_FONT_SECTION(name)\n"
    "#include \"font.h\"\n";

TEST(U8x8, CompilesAndHoldsHeaderThenColumnsWithBit0OnTop)
{
    if (!HaveTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    ScratchDir dir("rastrel-u8x8");
    const Font font = RandomTestFont(256, 7);
    WriteInto(dir, U8x8Format(), font, OptionValues());
    std::string log;
    ASSERT_TRUE(CompileAndRun(dir, std::string(kU8x8Prelude) +
                                       "int main(void) { fwrite(font, 1, sizeof font, stdout); return 0; }\n",
                              log))
        << log;
    const Bytes made = FileBytes(dir.Path("out.bin"));
    ASSERT_EQ(made.size(), 4u + 8 * 256);
    EXPECT_EQ(made[0], 0);    // first code
    EXPECT_EQ(made[1], 255);  // last code
    EXPECT_EQ(made[2], 1);    // tile width
    EXPECT_EQ(made[3], 1);    // tile height
    int wrong = 0;
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                wrong += ((made[static_cast<size_t>(4 + 8 * g + c)] >> r) & 1) != FontPixel(font, g, r, c);
    EXPECT_EQ(wrong, 0);

    const Bytes file = FileBytes(dir.Path("font.h"));
    const ReadResult back = ReadFont(U8x8Format(), file.data(), file.size(), OptionValues());
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.font == font);
    // The C reader knows a u8x8 font by its section macro.
    const ReadResult asC = ReadCSourceFile(file.data(), file.size(), OptionValues());
    ASSERT_TRUE(asC.ok) << asC.error;
    EXPECT_TRUE(asC.font == font);
}

// Adafruit GFX's structures as its gfxfont.h publishes them, and its way of
// drawing a glyph (Adafruit_GFX::drawChar for custom fonts): rows in turn,
// bits most significant first and continuing across rows, each set bit at
// the cursor plus the glyph's offsets, the cursor's y on the baseline. The
// program draws every glyph at (8, 12) on a 24 x 24 canvas and writes
// xAdvance, the canvas and the count of pixels that fell off it.
const char kGfxPrelude[] =
    "#include <stdint.h>\n"
    "#include <stdio.h>\n"
    "#define PROGMEM\n"
    "typedef struct { uint16_t bitmapOffset; uint8_t width; uint8_t height; uint8_t xAdvance;\n"
    "                 int8_t xOffset; int8_t yOffset; } GFXglyph;\n"
    "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first; uint16_t last;\n"
    "                 uint8_t yAdvance; } GFXfont;\n"
    "#include \"font.h\"\n"
    "static unsigned char canvas[24][24];\n"
    "static int off;\n"
    "static void pixel(int x, int y) { if (x < 0 || y < 0 || x >= 24 || y >= 24) ++off; else canvas[y][x] = 1; }\n"
    "static void drawChar(const GFXfont *f, int x, int y, unsigned c)\n"
    "{\n"
    "    const GFXglyph *glyph = &f->glyph[c - f->first];\n"
    "    const uint8_t *bitmap = f->bitmap;\n"
    "    unsigned bo = glyph->bitmapOffset;\n"
    "    uint8_t w = glyph->width, h = glyph->height, xx, yy, bits = 0, bit = 0;\n"
    "    int8_t xo = glyph->xOffset, yo = glyph->yOffset;\n"
    "    for (yy = 0; yy < h; yy++)\n"
    "        for (xx = 0; xx < w; xx++) {\n"
    "            if (!(bit++ & 7)) bits = bitmap[bo++];\n"
    "            if (bits & 0x80) pixel(x + xo + xx, y + yo + yy);\n"
    "            bits <<= 1;\n"
    "        }\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    putchar(font.yAdvance); putchar(font.first); putchar(font.last);\n"
    "    for (unsigned c = font.first; c <= font.last; ++c) {\n"
    "        for (int y = 0; y < 24; ++y) for (int x = 0; x < 24; ++x) canvas[y][x] = 0;\n"
    "        off = 0;\n"
    "        drawChar(&font, 8, 12, c);\n"
    "        putchar(font.glyph[c - font.first].xAdvance);\n"
    "        fwrite(canvas, 1, sizeof canvas, stdout);\n"
    "        putchar(off);\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

TEST(Gfx, DrawnAsTheLibraryDrawsItGivesTheFontOnOneBaseline)
{
    if (!HaveTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    ScratchDir dir("rastrel-gfx");
    Font font = RandomTestFont(96, 8);
    // Blank glyphs and ink in single corners: the crop's edge cases.
    std::fill(font.bytes.begin(), font.bytes.begin() + 8, 0);
    std::fill(font.bytes.begin() + 8, font.bytes.begin() + 16, 0);
    font.bytes[8 + 7] = 0x01;
    std::fill(font.bytes.begin() + 16, font.bytes.begin() + 24, 0);
    font.bytes[16] = 0x80;
    WriteInto(dir, GfxFormat(), font, OptionValues());
    std::string log;
    ASSERT_TRUE(CompileAndRun(dir, kGfxPrelude, log)) << log;
    const Bytes made = FileBytes(dir.Path("out.bin"));
    const size_t entry = 1 + 24 * 24 + 1;
    ASSERT_EQ(made.size(), 3 + 96 * entry);
    EXPECT_EQ(made[0], 8);   // yAdvance
    EXPECT_EQ(made[1], 32);  // first
    EXPECT_EQ(made[2], 127);  // last
    // The cell's top left corner on the canvas: the cursor's x, and one
    // row offset for the whole font, found from the first glyph with ink.
    int top = -1;
    for (int g = 0; g < 96 && top < 0; ++g)
        for (int r = 0; r < 8 && top < 0; ++r)
            if (font.bytes[static_cast<size_t>(8 * g + r)] != 0) {
                const uint8_t *canvas = made.data() + 3 + g * entry + 1;
                for (int y = 0; y < 24 && top < 0; ++y)
                    for (int x = 0; x < 24; ++x)
                        if (canvas[24 * y + x]) {
                            top = y - r;
                            break;
                        }
            }
    ASSERT_GE(top, 0);
    for (int g = 0; g < 96; ++g) {
        const uint8_t *at = made.data() + 3 + g * entry;
        EXPECT_EQ(at[0], 8) << "xAdvance of glyph " << g;
        EXPECT_EQ(at[entry - 1], 0) << "pixels off the canvas, glyph " << g;
        int wrong = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const int r = y - top, c = x - 8;
                const bool want = r >= 0 && r < 8 && c >= 0 && c < 8 && FontPixel(font, g, r, c);
                wrong += (at[1 + 24 * y + x] != 0) != want;
            }
        EXPECT_EQ(wrong, 0) << "glyph " << g;
    }

    const Bytes file = FileBytes(dir.Path("font.h"));
    const ReadResult back = ReadFont(GfxFormat(), file.data(), file.size(), OptionValues());
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.font == font);
    const ReadResult asC = ReadCSourceFile(file.data(), file.size(), OptionValues());
    ASSERT_TRUE(asC.ok) << asC.error;
    EXPECT_TRUE(asC.font == font);
}

// Program memory for the AVR: C with --progmem, and GFX fonts (PROGMEM
// from the AVR's own header), compiled for an ATmega328P.
TEST(ProgramMemory, ArraysLandInProgmemDataForTheAvr)
{
    if (!HaveTool("avr-gcc") || !HaveTool("avr-objcopy"))
        GTEST_SKIP() << "avr-gcc is not installed (scripts/bootstrap installs gcc-avr and avr-libc)";
    ScratchDir dir("rastrel-avr");
    const Font font = RandomTestFont(96, 9);
    const FormatDescriptor *c = FormatByName("c");
    OptionValues progmem;
    progmem.Set("progmem", "");
    SourceStyle style;
    std::string error;
    ASSERT_TRUE(SourceStyleFrom(progmem, style, error)) << error;
    const WriteResult written = c != nullptr ? WriteFont(*c, font, progmem) : WriteCArray(font, style);
    ASSERT_TRUE(written.ok) << written.error;
    PutFile(dir.Path("font.c"), written.bytes);
    const std::string avr = "avr-gcc -mmcu=atmega328p -std=c99 -Os -Wall -Wextra -Werror -c";
    ASSERT_TRUE(RunTool("cd '" + dir.Path() + "' && " + avr +
                            " -o font.o font.c && avr-objcopy -O binary -j .progmem.data font.o font.bin",
                        dir.Path("log.txt")))
        << Text(FileBytes(dir.Path("log.txt")));
    EXPECT_EQ(FileBytes(dir.Path("font.bin")), Bytes(font.bytes.begin(), font.bytes.begin() + 768));

    WriteInto(dir, GfxFormat(), font, OptionValues());
    const std::string gfx = "#include <avr/pgmspace.h>\n"
                            "typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, "
                            "yOffset; } GFXglyph;\n"
                            "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t "
                            "yAdvance; } GFXfont;\n"
                            "#include \"font.h\"\n";
    PutFile(dir.Path("gfx.c"), gfx.data(), gfx.size());
    ASSERT_TRUE(RunTool("cd '" + dir.Path() + "' && " + avr +
                            " -o gfx.o gfx.c && avr-objcopy -O binary -j .progmem.data gfx.o gfx.bin",
                        dir.Path("log.txt")))
        << Text(FileBytes(dir.Path("log.txt")));
    // The bitmaps, 96 glyph entries of 7 bytes and the font of 7 bytes.
    EXPECT_GT(FileBytes(dir.Path("gfx.bin")).size(), 96u * 7 + 7);
}

// A header written by its name (font.h, a .u8x8.h, a .gfx.h) is included
// from two files of one program, which links; and it is read back and
// written again to the same bytes, as Save writes over it.
struct HeaderCase {
    const char *name;
    const char *format;
    const char *option;    // a flag set beside the name's own, or empty
    const char *file;      // the header's name
    const char *prelude;   // what each including file puts in front
    const char *use;       // an expression reading the font
    const char *compiler;  // builds a.c (or a.cpp) and b.c into one program
};

const HeaderCase kHeaders[] = {
    {"c", "c", "", "font.h", "", "font[1][0]", "gcc -std=c89 -pedantic -Wall -Wextra -Werror"},
    {"cxx", "c", "", "font.h", "", "font[1][0]", "g++ -std=c++98 -pedantic -Wall -Wextra -Werror -x c++"},
    {"progmem", "c", "progmem", "font.h", "", "pgm_read_byte(&font[1][0])",
     "avr-gcc -mmcu=atmega328p -std=c99 -pedantic -Os -Wall -Wextra -Werror"},
    {"u8x8", "u8x8", "", "font.u8x8.h", "", "font[4]", "gcc -std=c99 -pedantic -Wall -Wextra -Werror"},
    {"gfx", "gfx", "", "font.gfx.h",
     "#include <stdint.h>\n#define PROGMEM\n"
     "typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, yOffset; } GFXglyph;\n"
     "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t yAdvance; } GFXfont;\n",
     "font.first", "g++ -std=c++11 -pedantic -Wall -Wextra -Werror -x c++"},
    {"gfx_c", "gfx", "", "font.gfx.h",
     "#include <stdint.h>\n#define PROGMEM\n"
     "typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, yOffset; } GFXglyph;\n"
     "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t yAdvance; } GFXfont;\n",
     "font.first", "gcc -std=c99 -pedantic -Wall -Wextra -Werror"},
};

void PrintTo(const HeaderCase &header, std::ostream *out) { *out << header.name; }

class Headers : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Headers, IncludedFromTwoFilesTheProgramLinks)
{
    const HeaderCase &hc = GetParam();
    const std::string compiler = std::string(hc.compiler).substr(0, std::string(hc.compiler).find(' '));
    if (!HaveTool(compiler))
        GTEST_SKIP() << compiler << " is not installed";
    ScratchDir dir("rastrel-header");
    const Font font = RandomTestFont(96, 12);
    const FormatDescriptor &format = *FormatByName(hc.format);
    OptionValues options;
    if (*hc.option)
        options.Set(hc.option, "");
    const std::string path = dir.Path(hc.file);
    std::string error;
    ASSERT_TRUE(ExportFontFile(path, format, font, options, error)) << error;
    const std::string include = std::string(hc.prelude) + "#include \"" + hc.file + "\"\n";
    const std::string a = include + "int main(void) { return " + hc.use + "; }\n";
    const std::string b = include + "int other(void) { return " + hc.use + "; }\n";
    // A file may include the header for what else it holds and use none of
    // the font: no warning either.
    const std::string c = include + "int unused(void) { return 0; }\n";
    PutFile(dir.Path("a.c"), a.data(), a.size());
    PutFile(dir.Path("b.c"), b.data(), b.size());
    PutFile(dir.Path("c.c"), c.data(), c.size());
    ASSERT_TRUE(RunTool("cd '" + dir.Path() + "' && " + hc.compiler + " -o program a.c b.c c.c", dir.Path("log.txt")))
        << Text(FileBytes(dir.Path("log.txt")));

    const Bytes file = FileBytes(path);
    const ReadResult back = ReadFont(format, file.data(), file.size(), OptionValues());
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.font == font);
    const auto again = OptionsThatWriteBack(format, back, file.data(), file.size(), path);
    ASSERT_TRUE(again.has_value()) << "the header is not written back as it is";
    EXPECT_EQ(WriteFont(format, back.font, ForFileName(format, path, OptionValuesOf(*again))).bytes, file);
}

INSTANTIATE_TEST_SUITE_P(Display, Headers, ::testing::ValuesIn(kHeaders),
                         [](const auto &info) { return std::string(info.param.name); });

// --name: a keyword, a name kept for the compiler, or one the file written
// uses itself is refused by every source writer, in one line that says why;
// other names compile.
TEST(Names, KeywordsReservedAndWrittenNamesAreRefused)
{
    const Font font = RandomTestFont(96, 13);
    const struct {
        const char *name;
        const char *why;
    } bad[] = {{"int", "keyword"},       {"_Bool", "the compiler's"}, {"class", "keyword"},
               {"static", "keyword"},    {"constexpr", "keyword"},    {"__font", "the compiler's"},
               {"font__x", "the compiler's"}, {"_Font", "the compiler's"}, {"uint8_t", "file uses it"},
               {"PROGMEM", "file uses it"},   {"GFXfont", "file uses it"},      {"GFXglyph", "file uses it"},
               {"U8X8_FONT_SECTION", "file uses it"}, {"pgm_read_byte", "file uses it"}, {"B8", "file uses it"}};
    for (const auto &b : bad) {
        OptionValues options;
        options.Set("name", b.name);
        for (const FormatDescriptor *format : {FormatByName("c"), FormatByName("asm"), &U8x8Format(), &GfxFormat()}) {
            ASSERT_NE(format, nullptr);
            const WriteResult written = WriteFont(*format, font, options);
            ASSERT_FALSE(written.ok) << b.name << " " << format->name;
            EXPECT_NE(written.error.find(std::string("\"") + b.name + "\" cannot name"), std::string::npos)
                << written.error;
            EXPECT_NE(written.error.find(b.why), std::string::npos) << written.error;
            EXPECT_EQ(written.error.find('\n'), std::string::npos) << written.error;
        }
    }
    // An assembler file's own words name no label, but may name a C array.
    OptionValues options;
    options.Set("name", "db");
    EXPECT_FALSE(WriteFont(*FormatByName("asm"), font, options).ok);
    EXPECT_TRUE(WriteFont(*FormatByName("c"), font, options).ok);
}

TEST(Names, AcceptedNamesCompile)
{
    const struct {
        const char *format;
        const char *option;
        const char *prelude;
        const char *use;  // of the font named NAME
        const char *compiler;
    } cases[] = {
        {"c", "", "", "NAME[1][0]", "gcc -std=c89 -pedantic -Wall -Wextra -Werror -c"},
        {"c", "", "", "NAME[1][0]", "g++ -std=c++20 -pedantic -Wall -Wextra -Werror -x c++ -c"},
        {"c", "progmem", "", "pgm_read_byte(&NAME[1][0])",
         "avr-gcc -mmcu=atmega328p -std=c99 -pedantic -Os -Wall -Wextra -Werror -c"},
        {"u8x8", "", "", "NAME[4]", "gcc -std=c99 -pedantic -Wall -Wextra -Werror -c"},
        {"gfx", "", kGfxDeclarations, "NAME.first", "g++ -std=c++11 -pedantic -Wall -Wextra -Werror -x c++ -c"},
    };
    const Font font = RandomTestFont(96, 14);
    for (const auto &c : cases) {
        const std::string compiler = std::string(c.compiler).substr(0, std::string(c.compiler).find(' '));
        if (!HaveTool(compiler))
            continue;
        for (const char *name : {"Font_8x8", "x", "_f", "glyphs", "font2Bitmaps", "db"}) {
            ScratchDir dir("rastrel-names");
            OptionValues options;
            options.Set("name", name);
            if (*c.option)
                options.Set(c.option, "");
            const FormatDescriptor &format = *FormatByName(c.format);
            std::string error;
            ASSERT_TRUE(ExportFontFile(dir.Path("font.h"), format, font, options, error)) << name << ": " << error;
            std::string use = c.use;
            use.replace(use.find("NAME"), 4, name);
            const std::string program = std::string(c.prelude) + "#include \"font.h\"\nint main(void) { return " +
                                        use + "; }\n";
            PutFile(dir.Path("a.c"), program.data(), program.size());
            EXPECT_TRUE(RunTool("cd '" + dir.Path() + "' && " + c.compiler + " -o a.o a.c", dir.Path("log.txt")))
                << c.compiler << " " << name << ": " << Text(FileBytes(dir.Path("log.txt")));
        }
    }
}

// Codes FIRST-LAST: only those glyphs are written, and they come back at
// their codes, the rest blank.
struct SubsetCase {
    const char *format;
    const char *dialect;  // asm only
    int32_t count;
};

class Subsets : public ::testing::TestWithParam<SubsetCase> {};

TEST_P(Subsets, OnlyTheCodesAskedComeBackAtTheirCodes)
{
    const SubsetCase &sc = GetParam();
    const Font font = RandomTestFont(sc.count, 11);
    const FormatDescriptor *format = sc.format == std::string("u8x8")  ? &U8x8Format()
                                     : sc.format == std::string("gfx") ? &GfxFormat()
                                                                       : FormatByName(sc.format);
    OptionValues options;
    options.Set("codes", "65-90");
    if (*sc.dialect)
        options.Set("asm-syntax", sc.dialect);
    ReadResult back;
    if (format != nullptr) {
        const WriteResult written = WriteFont(*format, font, options);
        ASSERT_TRUE(written.ok) << written.error;
        EXPECT_NE(Text(written.bytes).find("'Z'"), std::string::npos);
        EXPECT_EQ(Text(written.bytes).find("'['"), std::string::npos) << "a code past the subset was written";
        back = ReadFont(*format, written.bytes.data(), written.bytes.size(), OptionValues());
    } else {
        // Before the C and assembler formats are in the registry: their writer and reader.
        SourceStyle style;
        std::string error;
        ASSERT_TRUE(SourceStyleFrom(options, style, error));
        const bool c = sc.format == std::string("c");
        const WriteResult written = c ? WriteCArray(font, style) : WriteAsmBytes(font, style);
        ASSERT_TRUE(written.ok) << written.error;
        back = c ? ReadCSourceFile(written.bytes.data(), written.bytes.size(), OptionValues())
                 : ReadAsmSourceFile(written.bytes.data(), written.bytes.size(), OptionValues());
    }
    ASSERT_TRUE(back.ok) << back.error;
    const int32_t first = DefaultFirstCode(back.font.count);
    for (int32_t code = first; code < first + back.font.count; ++code) {
        const bool kept = code >= 65 && code <= 90;
        for (int r = 0; r < 8; ++r) {
            const uint8_t want = kept ? font.bytes[static_cast<size_t>(8 * (code - DefaultFirstCode(sc.count)) + r)] : 0;
            ASSERT_EQ(back.font.bytes[static_cast<size_t>(8 * (code - first) + r)], want) << "code " << code;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Display, Subsets,
                         ::testing::Values(SubsetCase{"c", "", 256}, SubsetCase{"c", "", 96},
                                           SubsetCase{"asm", "gas", 256}, SubsetCase{"asm", "z80", 96},
                                           SubsetCase{"u8x8", "", 256}, SubsetCase{"gfx", "", 256}),
                         [](const auto &info) {
                             return std::string(info.param.format) + info.param.dialect +
                                    std::to_string(info.param.count);
                         });

TEST(Subsets, CodesOutsideTheFontAreRefused)
{
    OptionValues options;
    options.Set("codes", "200-300");
    const WriteResult written = WriteFont(U8x8Format(), RandomTestFont(96, 1), options);
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("none of 200-300"), std::string::npos) << written.error;
}

// Codes that reach past the font's (32-127 here) are written as far as the
// font goes, and the result says which were.
TEST(Subsets, CodesPartlyPastTheFontAreNoted)
{
    struct Case {
        const char *codes;
        const char *note;  // empty: none
    };
    const Case cases[] = {
        {"40-50", ""},
        {"32-127", ""},
        {"100-200", "--codes 100-200 reaches outside the font's codes 32-127: only 100-127 are written"},
        {"0-40", "--codes 0-40 reaches outside the font's codes 32-127: only 32-40 are written"},
        {"127-300", "--codes 127-300 reaches outside the font's codes 32-127: only 127 is written"},
    };
    const Font font = RandomTestFont(96, 4);
    for (const FormatDescriptor *format : AllFormats()) {
        if (!format->Writable() || format->Option("codes", OptionSide::Write) == nullptr)
            continue;
        for (const Case &c : cases) {
            OptionValues options;
            options.Set("codes", c.codes);
            const WriteResult written = WriteFont(*format, font, options);
            ASSERT_TRUE(written.ok) << format->name << " " << c.codes << ": " << written.error;
            EXPECT_EQ(written.notes, *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{})
                << format->name << " " << c.codes;
        }
    }
}

TEST(Prg, LoadAddressThenTheFontAndBackBySkippingIt)
{
    struct Case {
        const char *address;  // unset: the default
        int32_t count;
        uint8_t low, high;
    };
    for (const Case &c : {Case{nullptr, 256, 0x00, 0x30}, Case{"0x0801", 96, 0x01, 0x08}, Case{"63488", 256, 0x00, 0xf8}}) {
        const Font font = RandomTestFont(c.count, 3);
        OptionValues options;
        if (c.address)
            options.Set("load-address", c.address);
        const WriteResult written = WriteFont(PrgFormat(), font, options);
        ASSERT_TRUE(written.ok) << written.error;
        ASSERT_EQ(written.bytes.size(), 2 + 8u * static_cast<size_t>(c.count));
        EXPECT_EQ(written.bytes[0], c.low);
        EXPECT_EQ(written.bytes[1], c.high);
        const ReadResult back = ReadFont(PrgFormat(), written.bytes.data(), written.bytes.size(), OptionValues());
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_TRUE(back.font == font);
    }
    OptionValues high;
    high.Set("load-address", "0xfc00");  // 2048 bytes from here pass 0xffff
    const WriteResult past = WriteFont(PrgFormat(), RandomTestFont(256, 3), high);
    EXPECT_FALSE(past.ok);
    EXPECT_NE(past.error.find("past the end of memory"), std::string::npos) << past.error;
    for (size_t size : {0u, 1u, 2u, 770u - 1, 2051u}) {
        const Bytes bytes(size, 0x30);
        const ReadResult read = ReadFont(PrgFormat(), bytes.data(), bytes.size(), OptionValues());
        EXPECT_FALSE(read.ok) << size;
    }
    const Bytes longer(2150, 0x30);
    const ReadResult read = ReadFont(PrgFormat(), longer.data(), longer.size(), OptionValues());
    EXPECT_EQ(read.error, "the program file holds 2148 bytes after its 2-byte load address; a font is 768 or "
                          "2048 bytes (give an offset into the file to take one out of more)");
    const Bytes one(1, 0x30), three(3, 0x30);
    EXPECT_EQ(ReadFont(PrgFormat(), one.data(), one.size(), OptionValues()).error,
              "a program file starts with a 2-byte load address, and this one holds 1 byte");
    EXPECT_EQ(ReadFont(PrgFormat(), three.data(), three.size(), OptionValues()).error.substr(0, 61),
              "the program file holds 1 byte after its 2-byte load address; ");
}

// An offset counts from the file's first byte, as for a dump: a loader in
// front of the font is skipped, and 2 is the usual place.
TEST(Prg, OffsetCountsFromTheFilesStart)
{
    const Font font = RandomTestFont(256, 5);
    const WriteResult written = WriteFont(PrgFormat(), font, OptionValues());
    ASSERT_TRUE(written.ok) << written.error;
    Bytes withLoader = {written.bytes[0], written.bytes[1]};
    withLoader.insert(withLoader.end(), 100, 0xea);
    withLoader.insert(withLoader.end(), written.bytes.begin() + 2, written.bytes.end());
    for (const auto &[bytes, offset] : {std::pair<Bytes, const char *>{written.bytes, "2"}, {withLoader, "102"}}) {
        OptionValues options;
        options.Set("offset", offset);
        const ReadResult read = ReadFont(PrgFormat(), bytes.data(), bytes.size(), options);
        ASSERT_TRUE(read.ok) << offset << ": " << read.error;
        EXPECT_TRUE(read.font == font) << offset;
    }
}

}  // namespace
