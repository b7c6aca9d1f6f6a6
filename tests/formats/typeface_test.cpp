// Fonts read through FreeType: X11 bitmap fonts against pcf2bdf and our own
// BDF reader, DejaVu Sans Mono against FreeType's own antialiased drawing,
// fonts by family, Windows fonts, bad input, and the reader's own rules for
// strikes, code pages and placement.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "formats/Gzip.h"
#include "formats/TypefaceFormat.h"
#include "support/FileBytes.h"

using namespace rastrel;
using namespace rastrel::typeface;
using testsupport::Bytes;
using testsupport::FileBytes;

namespace {

const char *const kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char *const kXFonts = "/usr/share/fonts/X11/misc";

using Glyph = std::array<uint8_t, 8>;

ReadResult Read(const FormatDescriptor &format, const Bytes &bytes, OptionValues options = {})
{
    return ReadFont(format, bytes.data(), bytes.size(), options);
}

Glyph GlyphOf(const Font &font, int index)
{
    Glyph glyph;
    std::copy_n(font.bytes.begin() + 8 * index, 8, glyph.begin());
    return glyph;
}

bool HasInk(const Glyph &glyph)
{
    return std::any_of(glyph.begin(), glyph.end(), [](uint8_t row) { return row != 0; });
}

std::string Picture(const Glyph &glyph)
{
    std::string text;
    for (uint8_t row : glyph) {
        for (int x = 0; x < 8; ++x)
            text += (row & (0x80 >> x)) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// What a program prints, or nothing when it fails.
std::string Output(const std::string &command)
{
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (pclose(pipe) != 0)
            out.clear();
    }
    return out;
}

// --- X11 bitmap fonts -------------------------------------------------------

// Every X font of the machine whose strike fits a cell reads as pcf2bdf's
// BDF of it reads through our own BDF reader: the same glyphs at the same
// codes, on the same baseline.
TEST(XFonts, ReadAsTheirBdfReads)
{
    std::set<std::string> compared;
    for (const auto &entry : std::filesystem::directory_iterator(kXFonts)) {
        const std::string path = entry.path().string();
        if (path.size() < 7 || path.compare(path.size() - 7, 7, ".pcf.gz") != 0)
            continue;
        const Bytes file = FileBytes(path);
        ASSERT_TRUE(PcfFormat().content(file.data(), file.size())) << path;
        std::vector<uint8_t> unpacked;
        std::string error;
        ASSERT_TRUE(Gunzip(file.data(), file.size(), kMaxInputBytes, unpacked, error)) << path;
        std::string loadError;
        FaceSummary summary;
        ASSERT_TRUE(LoadModule(loadError)->summarise(unpacked.data(), unpacked.size(), summary, error)) << path;
        ASSERT_EQ(summary.strikes.size(), 1u) << path;
        if (summary.strikes[0].height > 8 || summary.strikes[0].width > 8)
            continue;

        const std::string bdf = Output("pcf2bdf '" + path + "'");
        ASSERT_FALSE(bdf.empty()) << path;
        OptionValues everyCode;
        everyCode.Set("count", "256");
        everyCode.Set("take-from", "0");
        const ReadResult expected = ReadFont(*FormatByName("bdf"), reinterpret_cast<const uint8_t *>(bdf.data()),
                                             bdf.size(), everyCode);
        ASSERT_TRUE(expected.ok) << path << ": " << expected.error;

        const ReadResult ours = Read(PcfFormat(), file);
        ASSERT_TRUE(ours.ok) << path << ": " << ours.error;
        for (int code = 0; code < 256; ++code)
            ASSERT_EQ(GlyphOf(ours.font, code), GlyphOf(expected.font, code))
                << path << ", code " << code << ": ours\n"
                << Picture(GlyphOf(ours.font, code)) << "pcf2bdf's\n"
                << Picture(GlyphOf(expected.font, code));
        // A font numbered in Unicode gives its glyphs their characters either
        // way, and one in another code (ISO 8859-1, KOI8-R) neither way.
        EXPECT_EQ(ours.font.unicode.empty(), expected.font.unicode.empty()) << path;
        for (int code = 0; code < 256 && !expected.font.unicode.empty() && !ours.font.unicode.empty(); ++code) {
            if (HasInk(GlyphOf(ours.font, code))) {
                ASSERT_EQ(ours.font.unicode.at(static_cast<size_t>(code)),
                          expected.font.unicode.at(static_cast<size_t>(code)))
                    << path << ", code " << code;
            }
        }
        compared.insert(entry.path().filename().string());
    }
    for (const char *known : {"4x6.pcf.gz", "5x7.pcf.gz", "5x8.pcf.gz", "5x8-KOI8-R.pcf.gz"})
        EXPECT_EQ(compared.count(known), 1u) << known << " was not compared";
}

// A KOI8-R font has no Unicode map for the PC's code page to go through.
TEST(XFonts, ACodePageNeedsUnicode)
{
    OptionValues options;
    options.Set("code-page", "cp437");
    const ReadResult read = Read(PcfFormat(), FileBytes(std::string(kXFonts) + "/5x8-KOI8-R.pcf.gz"), options);
    ASSERT_FALSE(read.ok);
    EXPECT_EQ(read.error,
              "the font numbers its characters in its own code, not Unicode: read it with --code-page codes");
}

TEST(XFonts, AStrikeOfAnotherHeightIsRefusedWithTheHeightsThereAre)
{
    OptionValues options;
    options.Set("size", "7");
    const ReadResult read = Read(PcfFormat(), FileBytes(std::string(kXFonts) + "/5x8.pcf.gz"), options);
    ASSERT_FALSE(read.ok);
    EXPECT_EQ(read.error, "the font has strikes of 8 pixels, none of 7");
}

// --- DejaVu Sans Mono --------------------------------------------------------

// FreeType's antialiased drawing of each printable character at 8 pixels,
// thresholded: ink as a set of (x, y) from the pen. The outline is hinted as
// for the rendering under test and drawn by FreeType's antialiasing renderer,
// not the one the reader uses: at 8 pixels an unhinted outline's half-pixel
// stems differ from any one-bit drawing as much as two letters differ.
using Ink = std::set<std::pair<int, int>>;

// The default for this face at 8 pixels: two rows left for its descent.
constexpr int kBaseline = 5;

std::map<char, Ink> ReferenceInk(FT_Int32 hinting, int threshold, int baseline)
{
    std::map<char, Ink> references;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return references;
    if (FT_New_Face(library, kDejaVuMono, 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, 8);
        for (char c = 33; c < 127; ++c) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(c), hinting) != 0 ||
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
                continue;
            const FT_Bitmap &bitmap = face->glyph->bitmap;
            Ink &ink = references[c];
            for (unsigned y = 0; y < bitmap.rows; ++y)
                for (unsigned x = 0; x < bitmap.width; ++x)
                    if (bitmap.buffer[y * bitmap.pitch + x] >= threshold)
                        ink.insert({face->glyph->bitmap_left + int(x), int(y) - face->glyph->bitmap_top});
            // What falls outside the cell, standing on row `baseline`, is cut.
            for (auto pixel = ink.begin(); pixel != ink.end();)
                pixel = pixel->first < 0 || pixel->first > 7 || pixel->second < -baseline - 1 ||
                                pixel->second > 6 - baseline
                            ? ink.erase(pixel)
                            : std::next(pixel);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return references;
}

// Our glyph's ink from the pen, given the row it stands on.
Ink InkOf(const Glyph &glyph, int baseline)
{
    Ink ink;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (glyph[y] & (0x80 >> x))
                ink.insert({x, y - baseline - 1});
    return ink;
}

// Pixels in one picture and not the other, with ours moved by at most one
// pixel each way: hinting moves stems, it does not make another letter.
size_t Distance(const Ink &ours, const Ink &reference)
{
    size_t best = SIZE_MAX;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            Ink moved;
            for (auto [x, y] : ours)
                moved.insert({x + dx, y + dy});
            Ink difference;
            std::set_symmetric_difference(moved.begin(), moved.end(), reference.begin(), reference.end(),
                                          std::inserter(difference, difference.end()));
            best = std::min(best, difference.size());
        }
    return best;
}

struct RenderCase {
    const char *name;
    const char *threshold;  // empty: monochrome with hinting
    FT_Int32 hinting;       // how the reference's outline is hinted
    int referenceThreshold;
    // At 8 pixels a coverage threshold loses or merges strokes, so a few
    // glyphs come out alike: why monochrome rendering is the default.
    bool allApart;
};

class DejaVuMono : public ::testing::TestWithParam<RenderCase> {};

TEST_P(DejaVuMono, PrintableAsciiIsInkedDistinctAndRecognised)
{
    OptionValues options;
    if (*GetParam().threshold != '\0')
        options.Set("threshold", GetParam().threshold);
    const ReadResult read = Read(TypefaceFormat(), FileBytes(kDejaVuMono), options);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_FALSE(HasInk(GlyphOf(read.font, ' ')));
    std::set<Glyph> distinct;
    for (int c = 33; c < 127; ++c) {
        EXPECT_TRUE(HasInk(GlyphOf(read.font, c))) << char(c);
        distinct.insert(GlyphOf(read.font, c));
    }
    if (GetParam().allApart) {
        EXPECT_EQ(distinct.size(), 94u);
    }

    const std::map<char, Ink> references = ReferenceInk(GetParam().hinting, GetParam().referenceThreshold, kBaseline);
    ASSERT_EQ(references.size(), 94u);
    for (char c = 33; c < 127; ++c) {
        const Ink ours = InkOf(GlyphOf(read.font, c), kBaseline);
        char nearest = 0;
        size_t nearestDistance = SIZE_MAX;
        for (const auto &[candidate, reference] : references)
            if (const size_t d = Distance(ours, reference); d < nearestDistance) {
                nearest = candidate;
                nearestDistance = d;
            }
        EXPECT_EQ(Distance(ours, references.at(c)), nearestDistance)
            << "'" << c << "' looks more like '" << nearest << "':\n"
            << Picture(GlyphOf(read.font, c));
    }
}

INSTANTIATE_TEST_SUITE_P(Typeface, DejaVuMono,
                         ::testing::Values(RenderCase{"Monochrome", "", FT_LOAD_TARGET_MONO, 128, true},
                                           RenderCase{"Threshold", "64", FT_LOAD_TARGET_NORMAL, 64, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Typeface, AFamilyReadsAsItsFile)
{
    OptionValues byFamily;
    byFamily.Set("family", "DejaVu Sans Mono");
    const ReadResult fromFamily = Read(TypefaceFormat(), {}, byFamily);
    const ReadResult fromFile = Read(TypefaceFormat(), FileBytes(kDejaVuMono));
    ASSERT_TRUE(fromFamily.ok) << fromFamily.error;
    ASSERT_TRUE(fromFile.ok) << fromFile.error;
    EXPECT_EQ(fromFamily.font, fromFile.font);
    // The file read is the family's, whatever file the reader was handed.
    EXPECT_EQ(std::filesystem::canonical(fromFamily.readFrom), std::filesystem::canonical(kDejaVuMono));
    EXPECT_EQ(fromFile.readFrom, "");

    const std::vector<std::string> families = TypefaceFamilies();
    EXPECT_TRUE(std::binary_search(families.begin(), families.end(), "DejaVu Sans Mono"));

    byFamily.Set("family", "No Such Typeface Family");
    const ReadResult missing = Read(TypefaceFormat(), {}, byFamily);
    ASSERT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "no installed typeface of the family \"No Such Typeface Family\"");
}

// Characters the code page has but the font lacks are counted; codes the
// page leaves without a character are blank without a word.
TEST(Typeface, MissingCharactersAreCountedInANote)
{
    struct Case {
        const char *page;
        const char *note;
    };
    for (const Case &c : {Case{"iso8859-1", ""},
                          Case{"codes", "65 characters are not in the font and stayed blank"}}) {
        OptionValues options;
        options.Set("code-page", c.page);
        const ReadResult read = Read(TypefaceFormat(), FileBytes(kDejaVuMono), options);
        ASSERT_TRUE(read.ok) << read.error;
        const auto noted = std::find_if(read.notes.begin(), read.notes.end(),
                                        [](const std::string &note) { return note.find("not in") != note.npos; });
        EXPECT_EQ(noted == read.notes.end() ? "" : *noted, c.note) << c.page;
        EXPECT_FALSE(HasInk(GlyphOf(read.font, 0x7F))) << c.page;
    }
}

TEST(Typeface, CodePagesPickTheirCharacters)
{
    OptionValues latin1;
    latin1.Set("code-page", "iso8859-1");
    const ReadResult pc = Read(TypefaceFormat(), FileBytes(kDejaVuMono));
    const ReadResult iso = Read(TypefaceFormat(), FileBytes(kDejaVuMono), latin1);
    ASSERT_TRUE(pc.ok && iso.ok);
    EXPECT_TRUE(HasInk(GlyphOf(pc.font, 1)));    // a smiling face
    EXPECT_FALSE(HasInk(GlyphOf(iso.font, 1)));  // a control
    EXPECT_EQ(GlyphOf(pc.font, 'A'), GlyphOf(iso.font, 'A'));
    EXPECT_EQ(GlyphOf(pc.font, 0x84), GlyphOf(iso.font, 0xE4));  // a with diaeresis
    // Each glyph keeps the character its page gave it.
    ASSERT_EQ(pc.font.unicode.size(), 256u);
    EXPECT_EQ(pc.font.unicode[0x84], GlyphUnicode{U"\u00e4"});
    EXPECT_EQ(pc.font.unicode[1], GlyphUnicode{U"\u263a"});
    EXPECT_EQ(iso.font.unicode[0xE4], GlyphUnicode{U"\u00e4"});
    EXPECT_TRUE(iso.font.unicode[1].empty());  // no character for a control

    OptionValues ninetySix;
    ninetySix.Set("count", "96");
    const ReadResult small = Read(TypefaceFormat(), FileBytes(kDejaVuMono), ninetySix);
    ASSERT_TRUE(small.ok);
    EXPECT_EQ(small.font.count, 96);
    EXPECT_EQ(GlyphOf(small.font, 'A' - 32), GlyphOf(pc.font, 'A'));
    // Code 127 of the PC's page is a house, so the characters say more than
    // the codes; with ISO 8859-1 they do not, and no table is kept.
    ASSERT_EQ(small.font.unicode.size(), 96u);
    EXPECT_EQ(small.font.unicode[127 - 32], GlyphUnicode{U"\u2302"});
    OptionValues ninetySixLatin = latin1;
    ninetySixLatin.Set("count", "96");
    const ReadResult smallLatin = Read(TypefaceFormat(), FileBytes(kDejaVuMono), ninetySixLatin);
    ASSERT_TRUE(smallLatin.ok);
    EXPECT_TRUE(smallLatin.font.unicode.empty()) << "its characters are its codes";

    OptionValues pastThePage = latin1;
    pastThePage.Set("take-from", "200");
    const ReadResult refused = Read(TypefaceFormat(), FileBytes(kDejaVuMono), pastThePage);
    ASSERT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("go past 255, the last code of --code-page iso8859-1:"), std::string::npos)
        << refused.error;
    // The page no one asked for is said to be the default.
    OptionValues pastTheDefault;
    pastTheDefault.Set("take-from", "200");
    EXPECT_NE(Read(TypefaceFormat(), FileBytes(kDejaVuMono), pastTheDefault)
                  .error.find("the last code of --code-page cp437 (a typeface's default):"),
              std::string::npos);
}

// Offsets and the baseline move every glyph; glyphs that then leave the cell
// are cut and counted.
TEST(Typeface, PlacementOptionsMoveEveryGlyph)
{
    const Bytes file = FileBytes(kDejaVuMono);
    const ReadResult plain = Read(TypefaceFormat(), file);
    ASSERT_TRUE(plain.ok);
    struct Case {
        const char *option;
        const char *value;
        int right, down;
    };
    for (const Case &c : {Case{"x-offset", "1", 1, 0}, Case{"x-offset", "-1", -1, 0}, Case{"y-offset", "1", 0, 1},
                          Case{"baseline", "6", 0, 1}, Case{"baseline", "4", 0, -1}}) {
        OptionValues options;
        options.Set(c.option, c.value);
        const ReadResult moved = Read(TypefaceFormat(), file, options);
        ASSERT_TRUE(moved.ok) << moved.error;
        for (int code : {'A', 'g', 'x', '='}) {
            Glyph expected{};
            const Glyph before = GlyphOf(plain.font, code);
            for (int y = 0; y < 8; ++y)
                if (y + c.down >= 0 && y + c.down < 8)
                    expected[y + c.down] = c.right >= 0 ? before[y] >> c.right : uint8_t(before[y] << -c.right);
            EXPECT_EQ(GlyphOf(moved.font, code), expected) << c.option << " " << c.value << ", " << char(code);
        }
    }
    OptionValues far;  // everything below the cell
    far.Set("baseline", "7");
    far.Set("y-offset", "8");
    const ReadResult gone = Read(TypefaceFormat(), file, far);
    ASSERT_TRUE(gone.ok);
    int inked = 0;
    for (int code = 0; code < 256; ++code) {
        inked += HasInk(GlyphOf(plain.font, code)) ? 1 : 0;
        EXPECT_FALSE(HasInk(GlyphOf(gone.font, code))) << code;
    }
    const std::string note = std::to_string(inked) + " glyphs reach past the 8 x 8 cell and were cut";
    EXPECT_NE(std::find(gone.notes.begin(), gone.notes.end(), note), gone.notes.end()) << note;
}

// --- Windows fonts ---------------------------------------------------------------

// A version 2 Windows font resource of one strike, 6 pixels high, holding
// codes 'A' and 'B' drawn as given (one byte a row, leftmost pixel in bit 7),
// with `leading` rows between lines besides.
Bytes WindowsFont(const Glyph &a, const Glyph &b, int leading = 0)
{
    constexpr int kHeight = 6, kHeader = 118, kChars = 2;
    const int table = kHeader, bits = table + (kChars + 1) * 4, face = bits + kChars * kHeight;
    // FreeType reads a version 3 header's 148 bytes whatever the version:
    // the name is padded to make the file that long.
    Bytes font(static_cast<size_t>(face + 32), 0);
    auto put16 = [&](int at, int v) { font[at] = uint8_t(v), font[at + 1] = uint8_t(v >> 8); };
    auto put32 = [&](int at, int v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
    put16(0, 0x0200);
    put32(2, int(font.size()));
    put16(68, 10);               // points
    put16(70, 96), put16(72, 96);  // resolution
    put16(74, 5);                // ascent
    put16(78, leading);          // external leading
    put16(83, 400);              // weight
    font[85] = 0;                // ANSI
    put16(86, 6), put16(88, kHeight);
    put16(91, 6), put16(93, 6);  // average and widest advance
    font[95] = 'A', font[96] = 'B';  // no default or break character
    put16(99, 2);
    put32(105, face);
    put32(113, bits);
    for (int i = 0; i <= kChars; ++i)
        put16(table + 4 * i, 6), put16(table + 4 * i + 2, bits + kHeight * std::min(i, kChars - 1));
    for (int y = 0; y < kHeight; ++y)
        font[bits + y] = a[y], font[bits + kHeight + y] = b[y];
    std::copy_n("Tiny", 5, font.begin() + face);
    return font;
}

TEST(WindowsFonts, AResourceIsTakenAsItIsOnItsBaseline)
{
    const Glyph a = {0x20, 0x50, 0x88, 0xF8, 0x88, 0x88}, b = {0xF0, 0x88, 0xF0, 0x88, 0x88, 0xF0};
    const Bytes font = WindowsFont(a, b);
    ASSERT_TRUE(WindowsFontFormat().content(font.data(), font.size()));
    const ReadResult read = Read(WindowsFontFormat(), font);
    ASSERT_TRUE(read.ok) << read.error;
    // Ascent 5 of 6 rows: one row of descent, so the glyphs stand on row 6.
    const Glyph onBaseline = {0, 0, 0x20, 0x50, 0x88, 0xF8, 0x88, 0x88};
    EXPECT_EQ(GlyphOf(read.font, 'A'), onBaseline) << Picture(GlyphOf(read.font, 'A'));
    EXPECT_EQ(GlyphOf(read.font, 'B')[2], 0xF0);
    EXPECT_FALSE(HasInk(GlyphOf(read.font, 'C')));
    // Leading between lines is no part of the strike: 6 rows and 3 of
    // leading is still the strike of 6 rows.
    const ReadResult led = Read(WindowsFontFormat(), WindowsFont(a, b, 3));
    ASSERT_TRUE(led.ok) << led.error;
    EXPECT_EQ(led.font, read.font);
}

// Font resources in a Windows executable, as a .fon holds them: an MZ stub
// pointing at an NE header, whose resource table lists each font.
Bytes FontFile(const std::vector<Bytes> &fonts)
{
    constexpr int kNe = 64, kShift = 4;
    Bytes file(kNe + 64, 0);
    auto put16 = [&](size_t at, int v) { file[at] = uint8_t(v), file[at + 1] = uint8_t(v >> 8); };
    file[0] = 'M', file[1] = 'Z', file[0x3C] = kNe;
    file[kNe] = 'N', file[kNe + 1] = 'E';
    // The resource table: the shift, one type (fonts) with its entries, an end.
    const size_t table = file.size();
    const size_t tableSize = 2 + 8 + 12 * fonts.size() + 2;
    file.resize(table + tableSize + 1, 0);  // and an empty name table
    put16(kNe + 0x24, int(table - kNe));
    put16(kNe + 0x26, int(table + tableSize - kNe));
    put16(table, kShift);
    put16(table + 2, 0x8008);
    put16(table + 4, int(fonts.size()));
    file.resize((file.size() + 15) / 16 * 16, 0);
    for (size_t f = 0; f < fonts.size(); ++f) {
        const size_t entry = table + 10 + 12 * f;
        put16(entry, int(file.size() >> kShift));
        put16(entry + 2, int((fonts[f].size() + 15) >> kShift));
        put16(entry + 4, 0x1c30);
        put16(entry + 6, int(0x8001 + f));
        file.insert(file.end(), fonts[f].begin(), fonts[f].end());
        file.resize((file.size() + 15) / 16 * 16, 0);
    }
    return file;
}

// A .fon of two fonts of one size (regular and bold) reads the first and
// says so; --face reads the other.
TEST(WindowsFonts, EitherFontOfOneSizeIsRead)
{
    const Glyph a = {0x20, 0x50, 0x88, 0xF8, 0x88, 0x88}, b = {0xF0, 0x88, 0xF0, 0x88, 0x88, 0xF0};
    const Glyph boldA = {0x30, 0x78, 0xCC, 0xFC, 0xCC, 0xCC};
    const Bytes file = FontFile({WindowsFont(a, b), WindowsFont(boldA, b)});
    ASSERT_TRUE(WindowsFontFormat().content(file.data(), file.size()));
    const ReadResult first = Read(WindowsFontFormat(), file);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.font, Read(WindowsFontFormat(), WindowsFont(a, b)).font);
    EXPECT_NE(std::find(first.notes.begin(), first.notes.end(),
                        "the file holds 2 fonts of 6 pixels; font 1 was read (--face takes another)"),
              first.notes.end());

    OptionValues second;
    second.Set("face", "2");
    const ReadResult bold = Read(WindowsFontFormat(), file, second);
    ASSERT_TRUE(bold.ok) << bold.error;
    EXPECT_EQ(bold.font, Read(WindowsFontFormat(), WindowsFont(boldA, b)).font);
    for (const std::string &note : bold.notes)
        EXPECT_EQ(note.find("--face"), std::string::npos) << note;

    second.Set("face", "3");
    EXPECT_EQ(Read(WindowsFontFormat(), file, second).error, "the file holds 2 fonts, not 3");
}

// A Windows font resource is no raw font, though it may be named like one:
// the raw reader's refusal says what it begins as.
TEST(WindowsFonts, ReadAsARawFontSaysWhatItIs)
{
    const Bytes font = WindowsFont({}, {});
    const ReadResult read = ReadFont(*FormatByName("raw"), font.data(), font.size(), {});
    ASSERT_FALSE(read.ok);
    EXPECT_NE(read.error.find("; it begins as a Windows bitmap font does"), std::string::npos) << read.error;
}

// --- Bad input ------------------------------------------------------------------

// Two fonts as one collection (.ttc): a header of their offsets, then each
// font, its tables' offsets moved to where it now starts.
Bytes Collection(const std::vector<Bytes> &fonts)
{
    auto put32 = [](Bytes &bytes, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    auto get32 = [](const Bytes &bytes, size_t at) {
        return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    Bytes out = {'t', 't', 'c', 'f', 0, 1, 0, 0};
    out.resize(12 + 4 * fonts.size());
    put32(out, 8, uint32_t(fonts.size()));
    for (size_t f = 0; f < fonts.size(); ++f) {
        out.resize((out.size() + 3) / 4 * 4);
        const size_t start = out.size();
        put32(out, 12 + 4 * f, uint32_t(start));
        out.insert(out.end(), fonts[f].begin(), fonts[f].end());
        const size_t tables = size_t(out[start + 4]) << 8 | out[start + 5];
        for (size_t t = 0; t < tables; ++t) {
            const size_t entry = start + 12 + 16 * t + 8;
            put32(out, entry, get32(out, entry) + uint32_t(start));
        }
    }
    return out;
}

TEST(Typeface, AnyTypefaceOfACollectionIsRead)
{
    const Bytes regular = FileBytes(kDejaVuMono);
    const Bytes bold = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf");
    const Bytes both = Collection({regular, bold});
    const ReadResult first = Read(TypefaceFormat(), both);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.font, Read(TypefaceFormat(), regular).font);
    EXPECT_NE(std::find(first.notes.begin(), first.notes.end(),
                        "the file holds 2 typefaces; typeface 1 was read (--face takes another)"),
              first.notes.end());

    OptionValues second;
    second.Set("face", "2");
    const ReadResult boldRead = Read(TypefaceFormat(), both, second);
    ASSERT_TRUE(boldRead.ok) << boldRead.error;
    EXPECT_EQ(boldRead.font, Read(TypefaceFormat(), bold).font);

    OptionValues third;
    third.Set("face", "3");
    EXPECT_EQ(Read(TypefaceFormat(), both, third).error, "the file holds 2 typefaces, not 3");
}

// FreeType would draw a typeface cut short without the tables it lost (a
// cut hinting program changes half the glyphs), and call a cut PCF no font.
TEST(BadInput, AFileCutShortIsSaidToBe)
{
    const Bytes dejaVu = FileBytes(kDejaVuMono);
    const Bytes packed = FileBytes(std::string(kXFonts) + "/5x8.pcf.gz");
    Bytes pcf;
    std::string error;
    ASSERT_TRUE(Gunzip(packed.data(), packed.size(), kMaxInputBytes, pcf, error)) << error;
    const Bytes collection = Collection({dejaVu, dejaVu});
    struct Case {
        const char *name;
        const FormatDescriptor &format;
        Bytes bytes;
    };
    for (const Case &c :
         {Case{"typeface at 95 %", TypefaceFormat(), Bytes(dejaVu.begin(), dejaVu.end() - dejaVu.size() / 20)},
          // Its last table ends a byte of padding before the file does.
          Case{"typeface less its last table's last byte", TypefaceFormat(), Bytes(dejaVu.begin(), dejaVu.end() - 2)},
          Case{"collection's second font", TypefaceFormat(), Bytes(collection.begin(), collection.end() - 2)},
          Case{"pcf at half", PcfFormat(), Bytes(pcf.begin(), pcf.begin() + pcf.size() / 2)}}) {
        const ReadResult read = Read(c.format, c.bytes);
        ASSERT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.error.rfind("the file is cut short", 0), 0u) << c.name << ": " << read.error;
    }
}

TEST(BadInput, IsRefusedWithOneLine)
{
    const Bytes dejaVu = FileBytes(kDejaVuMono);
    const Bytes truncated(dejaVu.begin(), dejaVu.begin() + 1000);
    Bytes garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t(i * 37 + 11);
    const Bytes gzipGarbage = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3};
    struct Case {
        const char *name;
        const FormatDescriptor &format;
        Bytes bytes;
    };
    for (const Case &c : {Case{"empty", TypefaceFormat(), {}}, Case{"truncated", TypefaceFormat(), truncated},
                          Case{"garbage", TypefaceFormat(), garbage}, Case{"garbage pcf", PcfFormat(), garbage},
                          Case{"damaged gzip", PcfFormat(), gzipGarbage},
                          Case{"outline as fon", WindowsFontFormat(), truncated}}) {
        const ReadResult read = Read(c.format, c.bytes);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_FALSE(read.error.empty()) << c.name;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.name << ": " << read.error;
    }
}

// --- The reader's own rules ---------------------------------------------------------

TEST(Rules, StrikesAreChosenByHeight)
{
    const std::vector<Strike> strikes = {{0, 6, 4}, {1, 7, 5}, {2, 10, 6}};
    struct Case {
        std::vector<Strike> strikes;
        std::optional<int32_t> asked;
        int32_t face;  // -1: refused
        const char *error;
    };
    for (const Case &c : {Case{strikes, std::nullopt, 1, ""}, Case{strikes, 6, 0, ""}, Case{strikes, 10, 2, ""},
                          Case{strikes, 8, -1, "the font has strikes of 6, 7, 10 pixels, none of 8"},
                          Case{{{0, 13, 6}}, std::nullopt, -1,
                               "the font's strikes (13 pixels) are all taller than a cell: ask for one with --size"},
                          Case{{}, std::nullopt, -1, "the font has neither outlines nor bitmap strikes"}}) {
        Strike chosen;
        std::string error;
        const bool ok = ChooseStrike(c.strikes, c.asked, chosen, error);
        EXPECT_EQ(ok, c.face >= 0);
        EXPECT_EQ(ok ? chosen.face : -1, c.face);
        EXPECT_EQ(error, c.error);
    }
}

TEST(Rules, CentringUsesTheAdvanceAndCutInkIsReported)
{
    GlyphImage bar;
    bar.present = true;
    bar.width = 1;
    bar.height = 3;
    bar.left = 1;
    bar.top = 3;
    bar.advance = 4;
    bar.ink = {1, 1, 1};
    Placement placement;
    placement.baseline = 6;
    Glyph cell;
    EXPECT_FALSE(PlaceGlyph(bar, placement, cell));
    EXPECT_EQ(cell, (Glyph{0, 0, 0, 0, 0x40, 0x40, 0x40, 0}));
    placement.centred = true;  // the pen (8 - 4) / 2 columns in, the bar one right of it
    EXPECT_FALSE(PlaceGlyph(bar, placement, cell));
    EXPECT_EQ(cell[4], 0x10);
    placement.baseline = 0;  // stands on the top row: two pixels above the cell
    EXPECT_TRUE(PlaceGlyph(bar, placement, cell));
    EXPECT_EQ(cell, (Glyph{0x10, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
