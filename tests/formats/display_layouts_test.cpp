// C and assembler source in every byte layout and dialect, judged by the
// compilers and assemblers of each: the bytes they make decode to the font
// by the layouts' definitions, and the source reads back to the same font.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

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

const char *const kScans[] = {"rows", "rows-up", "columns", "columns-rtl"};

// Pixel (row, column) of a glyph kept as 8 bytes in a layout, straight from
// its definition: a byte holds one row (rows top to bottom, rows-up bottom
// to top) or one column (columns left to right, columns-rtl right to left);
// with msb the leftmost pixel of a row or the top of a column is bit 7, with
// lsb bit 0.
bool LayoutPixel(const uint8_t *bytes, const std::string &scan, bool msb, int row, int column)
{
    int index = 0, position = 0;
    if (scan == "rows") {
        index = row;
        position = column;
    } else if (scan == "rows-up") {
        index = 7 - row;
        position = column;
    } else if (scan == "columns") {
        index = column;
        position = row;
    } else {
        index = 7 - column;
        position = row;
    }
    return (bytes[index] >> (msb ? 7 - position : position)) & 1;
}

bool FontPixel(const Font &font, int glyph, int row, int column)
{
    return (font.bytes[static_cast<size_t>(8 * glyph + row)] >> (7 - column)) & 1;
}

Font RandomTestFont(int32_t count, unsigned seed)
{
    Font font;
    font.count = count;
    FillRandomFont(font.bytes, count, seed);
    return font;
}

struct Variant {
    std::string scan;
    bool msb;
    bool binaryInverted;  // binary numbers and ink 0, or hex and ink 1
    std::string Name() const
    {
        std::string name = "font_" + scan + (msb ? "_msb" : "_lsb") + (binaryInverted ? "_bin" : "_hex");
        for (char &c : name)
            c = c == '-' ? '_' : c;
        return name;
    }
};

std::vector<Variant> AllVariants()
{
    std::vector<Variant> variants;
    for (const char *scan : kScans)
        for (bool msb : {true, false})
            for (bool binary : {false, true})
                variants.push_back({scan, msb, binary});
    return variants;
}

OptionValues OptionsOf(const Variant &v, const std::string &dialect)
{
    OptionValues options;
    options.Set("name", v.Name());
    options.Set("scan", v.scan);
    options.Set("bit-order", v.msb ? "msb" : "lsb");
    if (v.binaryInverted) {
        options.Set("binary", "");
        options.Set("invert", "");
    }
    if (!dialect.empty())
        options.Set("asm-syntax", dialect);
    return options;
}

std::string Text(const WriteResult &written) { return std::string(written.bytes.begin(), written.bytes.end()); }

// One syntax: how to write it and how its own tools turn a file of it into
// the bytes it stands for, in the order written.
struct Syntax {
    const char *name;
    const char *dialect;  // empty: C
    const char *extension;
    std::vector<std::string> tools;
    // Makes out.bin from `file` (and the names written, for C) in `dir`.
    std::function<std::string(const std::string &dir, const std::string &file, const std::vector<std::string> &names)>
        command;
};

std::string CPrinter(const std::string &dir, const std::string &file, const std::vector<std::string> &names)
{
    std::ostringstream main;
    main << "#include <stdio.h>\n#include \"" << file << "\"\nint main(void)\n{\n";
    for (const std::string &name : names)
        main << "    fwrite(" << name << ", 1, sizeof " << name << ", stdout);\n";
    main << "    return 0;\n}\n";
    const std::string source = main.str();
    PutFile(dir + "/main.c", source.data(), source.size());
    return "cd '" + dir + "' && gcc -std=c99 -Wall -Wextra -Werror -o printer main.c && ./printer > out.bin";
}

const Syntax kSyntaxes[] = {
    {"c", "", ".c", {"gcc"}, CPrinter},
    {"gas", "gas", ".s", {"as", "objcopy"},
     [](const std::string &dir, const std::string &file, const std::vector<std::string> &) {
         return "cd '" + dir + "' && as --fatal-warnings -o out.o " + file + " && objcopy -O binary -j .rodata out.o out.bin";
     }},
    {"nasm", "db", ".asm", {"nasm"},
     [](const std::string &dir, const std::string &file, const std::vector<std::string> &) {
         return "cd '" + dir + "' && nasm -w+all -w+error -f bin -o out.bin " + file;
     }},
    {"ca65", "ca65", ".s", {"ca65", "ld65"},
     [](const std::string &dir, const std::string &file, const std::vector<std::string> &) {
         // All of the 64 KB address space: the fonts of every layout fill 32 KB.
         const std::string config = "MEMORY { ALL: start = $0, size = $10000, file = %O; }\n"
                                    "SEGMENTS { CODE: load = ALL, type = ro; }\n";
         PutFile(dir + "/all.cfg", config.data(), config.size());
         return "cd '" + dir + "' && ca65 -o out.o " + file + " && ld65 -C all.cfg -o out.bin out.o";
     }},
    {"64tass", "ca65", ".s", {"64tass"},
     [](const std::string &dir, const std::string &file, const std::vector<std::string> &) {
         return "cd '" + dir + "' && 64tass --quiet --nostart -Werror -o out.bin " + file;
     }},
    {"acme", "acme", ".a", {"acme"},
     [](const std::string &dir, const std::string &file, const std::vector<std::string> &) {
         // A font is included where the program puts it; here at 0.
         const std::string main = "*=$0000\n!source \"" + file + "\"\n";
         PutFile(dir + "/main.a", main.data(), main.size());
         return "cd '" + dir + "' && acme -f plain -o out.bin main.a";
     }},
    {"z80asm", "z80", ".asm", {"z80asm"},
     [](const std::string &dir, const std::string &file, const std::vector<std::string> &) {
         return "cd '" + dir + "' && z80asm -o out.bin " + file;
     }},
};

void PrintTo(const Syntax &syntax, std::ostream *out) { *out << syntax.name; }

std::string LogText(const std::string &path)
{
    const Bytes bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end()).substr(0, 2000);
}

class LayoutsInSyntax : public ::testing::TestWithParam<Syntax> {};

TEST_P(LayoutsInSyntax, ToolsMakeTheFontsBytesAndTheSourceReadsBack)
{
    const Syntax &syntax = GetParam();
    for (const std::string &tool : syntax.tools)
        if (!HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
    const Font font = RandomTestFont(256, 20);
    const bool c = std::string(syntax.dialect).empty();
    const std::vector<Variant> variants = AllVariants();

    std::string all;
    std::vector<std::string> names;
    for (const Variant &v : variants) {
        const OptionValues options = OptionsOf(v, syntax.dialect);
        SourceStyle style;
        std::string error;
        ASSERT_TRUE(SourceStyleFrom(options, style, error)) << error;
        const WriteResult written = c ? WriteCArray(font, style) : WriteAsmBytes(font, style);
        ASSERT_TRUE(written.ok) << written.error;
        all += Text(written);
        names.push_back(v.Name());

        // The file alone reads back with no options: its comment says the layout.
        const SourceFile file = c ? ScanC(written.bytes.data(), written.bytes.size())
                                  : ScanAsm(written.bytes.data(), written.bytes.size());
        const ReadResult back = ReadSourceFont(file, OptionValues());
        ASSERT_TRUE(back.ok) << v.Name() << ": " << back.error;
        EXPECT_TRUE(back.font == font) << v.Name() << " reads back to another font";
    }

    ScratchDir dir("rastrel-layouts");
    const std::string file = std::string("fonts") + syntax.extension;
    PutFile(dir.Path(file), all.data(), all.size());
    const std::string log = dir.Path("tool.log");
    ASSERT_TRUE(RunTool(syntax.command(dir.Path(), file, names), log))
        << syntax.name << " refuses the source:\n" << LogText(log);
    const Bytes made = FileBytes(dir.Path("out.bin"));
    ASSERT_EQ(made.size(), variants.size() * 2048u);

    for (size_t n = 0; n < variants.size(); ++n) {
        const Variant &v = variants[n];
        int wrong = 0;
        for (int g = 0; g < 256; ++g)
            for (int r = 0; r < 8; ++r)
                for (int col = 0; col < 8; ++col) {
                    const bool ink = LayoutPixel(made.data() + 2048 * n + 8 * g, v.scan, v.msb, r, col) !=
                                     v.binaryInverted;
                    wrong += ink != FontPixel(font, g, r, col);
                }
        EXPECT_EQ(wrong, 0) << v.Name() << ": pixels that decode wrong";
    }

    // All variants in one file: each found by its name, with its own layout.
    const SourceFile together = c ? ScanC(reinterpret_cast<const uint8_t *>(all.data()), all.size())
                                  : ScanAsm(reinterpret_cast<const uint8_t *>(all.data()), all.size());
    for (const Variant &v : variants) {
        OptionValues options;
        options.Set("name", v.Name());
        const ReadResult back = ReadSourceFont(together, options);
        ASSERT_TRUE(back.ok) << v.Name() << ": " << back.error;
        EXPECT_TRUE(back.font == font) << v.Name() << " from the file of all layouts";
    }
}

// --binary in C for each standard, judged by gcc (g++ for C++) in that
// standard with -pedantic, and by avr-gcc with --progmem: binary literals
// only where the standard has them, else the B8 macro, and the same bytes.
struct Standard {
    const char *name;                // as --c-standard takes it
    bool literals;                   // 0b00111100 is written
    std::vector<std::string> flags;  // the compilers' -std names for it, newest spelling first
};

const Standard kStandards[] = {
    {"c89", false, {"c89"}},         {"c99", false, {"c99"}},           {"c11", false, {"c11"}},
    {"c17", false, {"c17", "c18"}},  {"c23", true, {"c23", "c2x"}},     {"c++98", false, {"c++98"}},
    {"c++11", false, {"c++11"}},     {"c++14", true, {"c++14", "c++1y"}}, {"c++17", true, {"c++17", "c++1z"}},
    {"c++20", true, {"c++20", "c++2a"}},
};

void PrintTo(const Standard &standard, std::ostream *out) { *out << standard.name; }

// The compiler's spelling of the standard, or empty when it knows none.
std::string StdFlag(const std::string &compiler, const Standard &standard, const ScratchDir &dir)
{
    for (const std::string &flag : standard.flags)
        if (RunTool(compiler + " -std=" + flag + " -E - </dev/null", dir.Path("probe.log")))
            return "-std=" + flag;
    return {};
}

class BinaryInStandard : public ::testing::TestWithParam<Standard> {};

TEST_P(BinaryInStandard, CompilesPedanticToTheFontsBytes)
{
    const Standard &standard = GetParam();
    const bool cxx = std::string(standard.name).rfind("c++", 0) == 0;
    const std::string language = cxx ? " -x c++" : " -x c";
    if (!HaveTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    ScratchDir dir("rastrel-standards");
    const Font font = RandomTestFont(256, 30);
    OptionValues options;
    options.Set("binary", "");
    options.Set("c-standard", standard.name);
    const WriteResult written = WriteFont(*FormatByName("c"), font, options);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(Text(written).find("0b") != std::string::npos, standard.literals);
    EXPECT_EQ(Text(written).find("B8(") != std::string::npos, !standard.literals);
    const ReadResult back = ReadFont(*FormatByName("c"), written.bytes.data(), written.bytes.size(), OptionValues());
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.font == font);
    const auto again = OptionsThatWriteBack(*FormatByName("c"), back, written.bytes.data(), written.bytes.size(), "font.c");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(WriteFont(*FormatByName("c"), font, OptionValuesOf(*again)).bytes, written.bytes);

    PutFile(dir.Path("font.h"), written.bytes);
    const std::string main = "#include <stdio.h>\n#include \"font.h\"\n"
                             "int main(void) { fwrite(font, 1, sizeof font, stdout); return 0; }\n";
    PutFile(dir.Path("main.c"), main.data(), main.size());
    const std::string compiler = cxx ? "g++" : "gcc";
    const std::string flag = StdFlag(compiler, standard, dir);
    ASSERT_FALSE(flag.empty()) << compiler << " knows no " << standard.name;
    ASSERT_TRUE(RunTool("cd '" + dir.Path() + "' && " + compiler + " " + flag + language +
                            " -pedantic -Wall -Wextra -Werror -o printer main.c && ./printer > out.bin",
                        dir.Path("log.txt")))
        << LogText(dir.Path("log.txt"));
    EXPECT_EQ(FileBytes(dir.Path("out.bin")), Bytes(font.bytes.begin(), font.bytes.end()));

    if (!HaveTool("avr-gcc") || !HaveTool("avr-objcopy"))
        return;
    const std::string avrFlag = StdFlag("avr-gcc", standard, dir);
    if (avrFlag.empty())
        return;  // an older avr-gcc than the standard
    options.Set("progmem", "");
    const WriteResult progmem = WriteFont(*FormatByName("c"), font, options);
    ASSERT_TRUE(progmem.ok) << progmem.error;
    PutFile(dir.Path("avr.h"), progmem.bytes);
    // Read at an index the compiler cannot know, so C++ keeps all of its
    // array (there, const at file level is the file's own, dropped unread).
    const std::string reader = "#include \"avr.h\"\nvolatile unsigned at;\n"
                               "int main(void) { return pgm_read_byte(&font[0][0] + at); }\n";
    PutFile(dir.Path("avr.c"), reader.data(), reader.size());
    ASSERT_TRUE(RunTool("cd '" + dir.Path() + "' && avr-gcc -mmcu=atmega328p " + avrFlag + language +
                            " -pedantic -Os -Wall -Wextra -Werror -c -o avr.o avr.c && "
                            "avr-objcopy -O binary -j .progmem.data avr.o avr.bin",
                        dir.Path("log.txt")))
        << LogText(dir.Path("log.txt"));
    EXPECT_EQ(FileBytes(dir.Path("avr.bin")), Bytes(font.bytes.begin(), font.bytes.end()));
}

INSTANTIATE_TEST_SUITE_P(Source, BinaryInStandard, ::testing::ValuesIn(kStandards), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        c = c == '+' ? 'x' : c;
    return name;
});

INSTANTIATE_TEST_SUITE_P(Source, LayoutsInSyntax, ::testing::ValuesIn(kSyntaxes),
                         [](const auto &info) {
                             // Test names start with a letter.
                             const std::string name = info.param.name;
                             return name == "64tass" ? std::string("tass64") : name;
                         });

}  // namespace
