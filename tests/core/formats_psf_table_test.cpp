// Console fonts' Unicode tables: worked examples of both versions, damaged
// tables, and every installed 8 x 8 console font's table read and written
// back to the same bytes, its characters as kbd's psfgettable lists them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "formats/FormatRegistry.h"
#include "formats/PsfUnicode.h"

using namespace rastrel;

namespace {

using Bytes = std::vector<uint8_t>;

struct TableCase {
    const char *name;
    int version;
    Bytes table;
    size_t glyphs;
    std::vector<GlyphUnicode> expected;
};

// Glyph 0: A and U+0391; glyph 1: nothing; glyph 2: é, and e + combining acute as a sequence.
std::vector<GlyphUnicode> Sample() { return {{U"A", U"\u0391"}, {}, {U"\u00e9", U"e\u0301"}}; }

const TableCase kCases[] = {
    {"psf2", 2, {'A', 0xCE, 0x91, 0xFF, 0xFF, 0xC3, 0xA9, 0xFE, 'e', 0xCC, 0x81, 0xFF}, 3, Sample()},
    {"psf1", 1, {'A', 0, 0x91, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xE9, 0, 0xFE, 0xFF, 'e', 0, 0x01, 0x03, 0xFF, 0xFF},
     3, Sample()},
    {"beyond the first plane", 2, {0xF0, 0x9F, 0x98, 0x80, 0xFF}, 1, {{U"\U0001F600"}}},
};

TEST(PsfTable, WorkedExamplesReadAndWriteBack)
{
    for (const TableCase &c : kCases) {
        const PsfTableRead read = ReadPsfTable(c.version, c.table.data(), c.table.size(), c.glyphs, c.glyphs);
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.table, c.expected) << c.name;
        EXPECT_TRUE(read.notes.empty()) << c.name;
        Bytes written;
        EXPECT_EQ(AppendPsfTable(c.version, read.table, c.glyphs, written), 0u) << c.name;
        EXPECT_EQ(written, c.table) << c.name;
    }
}

TEST(PsfTable, DamagedTablesKeepWhatCanBeRead)
{
    // Cut short after the first glyph, inside the second's entry, which is
    // not kept; an overlong encoding of 'A' (C1 81) is no character.
    const Bytes cut = {'A', 0xFF, 0xC1, 0x81, 'B'};
    const PsfTableRead read = ReadPsfTable(2, cut.data(), cut.size(), 3, 3);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.table, (std::vector<GlyphUnicode>{{U"A"}, {}, {}}));
    EXPECT_EQ(read.notes, (std::vector<std::string>{
                              "the Unicode table ends after 1 of 3 glyphs; the rest have no characters",
                              "1 entry of the Unicode table is no character and was left out"}));

    // A unit cut by the end of the file is the cut, said once, not also a
    // bad entry; entries past the last glyph are left out, and said.
    const Bytes cutUnit = {0x41, 0x00, 0xFF, 0xFF, 0x42};
    const PsfTableRead halfUnit = ReadPsfTable(1, cutUnit.data(), cutUnit.size(), 3, 3);
    ASSERT_TRUE(halfUnit.ok);
    EXPECT_EQ(halfUnit.notes, (std::vector<std::string>{
                                  "the Unicode table ends after 1 of 3 glyphs; the rest have no characters"}));
    const Bytes longer = {'A', 0xFF, 'B', 0xFF, 'C', 0xFF};
    const PsfTableRead past = ReadPsfTable(2, longer.data(), longer.size(), 2, 2);
    ASSERT_TRUE(past.ok);
    EXPECT_EQ(past.table, (std::vector<GlyphUnicode>{{U"A"}, {U"B"}}));
    EXPECT_EQ(past.notes, (std::vector<std::string>{
                              "the Unicode table goes on past the last glyph; what follows was left out"}));

    // Entries past the glyphs kept are read over, not kept.
    const Bytes two = {'A', 0xFF, 'B', 0xFF};
    EXPECT_EQ(ReadPsfTable(2, two.data(), two.size(), 2, 1).table, (std::vector<GlyphUnicode>{{U"A"}}));

    // A sequence of one character ('B', after a real sequence) is a character:
    // read among the characters, it is written there and reads back the same.
    const Bytes oneLong = {'A', 0xFE, 'e', 0xCC, 0x81, 0xFE, 'B', 0xFF};
    const PsfTableRead odd = ReadPsfTable(2, oneLong.data(), oneLong.size(), 1, 1);
    ASSERT_TRUE(odd.ok);
    EXPECT_EQ(odd.table, (std::vector<GlyphUnicode>{{U"A", U"B", U"e\u0301"}}));
    Bytes rewritten;
    AppendPsfTable(2, odd.table, 1, rewritten);
    EXPECT_EQ(rewritten, (Bytes{'A', 'B', 0xFE, 'e', 0xCC, 0x81, 0xFF}));

    // Far more characters than any font maps is refused, not stored.
    const Bytes flood(kMaxPsfMappings * 2 + 2, 'a');
    const PsfTableRead flooded = ReadPsfTable(2, flood.data(), flood.size(), 1, 1);
    EXPECT_FALSE(flooded.ok);
    EXPECT_NE(flooded.error.find("more than"), std::string::npos);
}

Bytes Repeated(const Bytes &unit, size_t times)
{
    Bytes bytes;
    for (size_t i = 0; i < times; ++i)
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes &part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// A PSF 1 font of 256 blank glyphs with a Unicode table (mode 2).
Bytes Psf1WithTable(const Bytes &table)
{
    Bytes font = {0x36, 0x04, 0x02, 0x08};
    font.resize(4 + 2048, 0);
    font.insert(font.end(), table.begin(), table.end());
    return font;
}

// A damaged table costs the font no glyphs, and the notes say what was kept.
TEST(PsfTable, DamagedTableInAFontKeepsTheGlyphsAndSaysWhatWasKept)
{
    const Bytes a = {0x41, 0x00}, glyphEnd = {0xFF, 0xFF};
    const struct {
        const char *name;
        Bytes font;
        std::vector<GlyphUnicode> firstGlyphs;  // the characters of glyphs 0 and 1
        std::string note;
    } cases[] = {
        {"cut inside glyph 0's entry", Psf1WithTable(Repeated(a, 5000)), {{}, {}},
         "the Unicode table ends after 0 of 256 glyphs; the rest have no characters"},
        {"cut inside glyph 1's entry", Psf1WithTable(Join({a, glyphEnd, Repeated(a, 3)})), {{U"A"}, {}},
         "the Unicode table ends after 1 of 256 glyphs; the rest have no characters"},
        {"an entry of more code points than the reader keeps",
         Psf1WithTable(Join({Repeated(a, kMaxPsfMappings + 1), Repeated(glyphEnd, 256)})), {{}, {}},
         "the Unicode table holds more than 65536 characters: the table was left out, and the glyphs have no "
         "characters"},
    };
    for (const auto &c : cases) {
        const ReadResult read = ReadFont(*FormatByName("psf"), c.font.data(), c.font.size(), {});
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.font.count, 256) << c.name;
        EXPECT_EQ(read.notes, std::vector<std::string>{c.note}) << c.name;
        const std::vector<GlyphUnicode> &table = read.font.unicode;
        const std::vector<GlyphUnicode> firstGlyphs = {table.size() > 0 ? table[0] : GlyphUnicode{},
                                                       table.size() > 1 ? table[1] : GlyphUnicode{}};
        EXPECT_EQ(firstGlyphs, c.firstGlyphs) << c.name;
    }
}

TEST(PsfTable, PsfOneLeavesOutWhatItCannotHold)
{
    Bytes written;
    EXPECT_EQ(AppendPsfTable(1, {{U"A", U"\U0001F600"}}, 2, written), 1u);
    EXPECT_EQ(written, (Bytes{'A', 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

Bytes Unpacked(const std::string &path)
{
    Bytes bytes;
    if (FILE *pipe = popen(("zcat '" + path + "'").c_str(), "r")) {
        uint8_t block[4096];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, pipe)) > 0)
            bytes.insert(bytes.end(), block, block + n);
        pclose(pipe);
    }
    return bytes;
}

// psfgettable's lines for a table, one for every glyph: "0x041\tU+0041 U+0391".
std::string AsTableText(const std::vector<GlyphUnicode> &table)
{
    std::ostringstream text;
    for (size_t glyph = 0; glyph < table.size(); ++glyph) {
        char code[24];
        std::snprintf(code, sizeof code, "0x%03zx", glyph);
        text << code << '\t';
        for (size_t i = 0; i < table[glyph].size(); ++i) {
            text << (i ? " " : "");
            for (size_t k = 0; k < table[glyph][i].size(); ++k) {
                char point[24];
                std::snprintf(point, sizeof point, "%sU+%04x", k ? ", " : "", unsigned(table[glyph][i][k]));
                text << point;
            }
        }
        text << '\n';
    }
    return text.str();
}

std::string PsfGetTable(const std::string &psf)
{
    const std::string command = "psfgettable '" + psf + "' - 2>/dev/null | grep -v '^#'";
    std::string text;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, pipe))
            text += line;
        pclose(pipe);
    }
    return text;
}

TEST(PsfTable, EveryConsoleFontsTableReadsAsPsfgettableListsIt)
{
    namespace fs = std::filesystem;
    const fs::path fonts = "/usr/share/consolefonts";
    if (!fs::is_directory(fonts) || std::system("command -v psfgettable >/dev/null") != 0)
        GTEST_SKIP() << "console-setup-linux and kbd are not installed";
    const fs::path scratch = fs::temp_directory_path() / ("rastrel-psftable-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    int checked = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(fonts)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-VGA8.psf.gz") == std::string::npos)
            continue;
        const Bytes psf = Unpacked(entry.path().string());
        ASSERT_GE(psf.size(), 4u) << name;
        ASSERT_EQ(psf[0], 0x36) << name << " is expected to be PSF 1";
        ASSERT_TRUE(psf[2] & 0x02) << name << " has no table";
        const size_t glyphs = (psf[2] & 0x01) ? 512 : 256;
        const size_t start = 4 + 8 * glyphs;
        ASSERT_GT(psf.size(), start) << name;

        const PsfTableRead read = ReadPsfTable(1, psf.data() + start, psf.size() - start, glyphs, glyphs);
        ASSERT_TRUE(read.ok) << name << ": " << read.error;
        Bytes written;
        AppendPsfTable(1, read.table, glyphs, written);
        EXPECT_EQ(written, Bytes(psf.begin() + static_cast<long>(start), psf.end())) << name;

        const fs::path plain = scratch / "font.psf";
        FILE *out = std::fopen(plain.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(psf.data(), 1, psf.size(), out);
        std::fclose(out);
        EXPECT_EQ(AsTableText(read.table), PsfGetTable(plain.string())) << name;
        ++checked;
    }
    fs::remove_all(scratch);
    EXPECT_GT(checked, 0);
}

// A PSF 1 table with sequences is marked by its own mode alone (4), the one
// kbd reads: with the table's bit as well (6) it refuses the file.
TEST(PsfTable, PsfOneWithSequencesIsReadByPsfgettable)
{
    namespace fs = std::filesystem;
    if (std::system("command -v psfgettable >/dev/null") != 0)
        GTEST_SKIP() << "kbd is not installed";
    Font font;
    font.count = 256;
    font.unicode = Sample();
    font.unicode.resize(256);
    OptionValues options;
    options.Set("psf-version", "1");
    const WriteResult written = WriteFont(*FormatByName("psf"), font, options);
    ASSERT_TRUE(written.ok) << written.error;
    ASSERT_GE(written.bytes.size(), 4u);
    EXPECT_EQ(written.bytes[2], 0x04);

    const fs::path psf = fs::temp_directory_path() / ("rastrel-psfseq-" + std::to_string(getpid()) + ".psf");
    FILE *out = std::fopen(psf.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(written.bytes.data(), 1, written.bytes.size(), out);
    std::fclose(out);
    const std::string listed = PsfGetTable(psf.string());
    fs::remove(psf);
    EXPECT_EQ(listed, AsTableText(font.unicode));
}

}  // namespace
