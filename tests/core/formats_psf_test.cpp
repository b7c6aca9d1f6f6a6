// PSF fonts: the bytes written, the console fonts' layouts read, and every
// kind of bad input answered with its reason.

#include <gtest/gtest.h>

#include "formats/Gzip.h"
#include "support/Formats.h"

using namespace rastrel;
using testsupport::Bytes;
using testsupport::PatternFont;

namespace {

// The least significant byte goes first, the order PSF 2 keeps its numbers in: 256 becomes 00 01
// 00 00.
void PutU32(Bytes &out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The result is 32 bytes, 4 of magic and 7 fields of 4, whatever headerSize claims; a caller who
// claims 40 has to pad it. No field is checked against another, so the bad cases can make them
// disagree.
Bytes Psf2Header(uint32_t length, uint32_t width = 8, uint32_t height = 8, uint32_t charSize = 8,
                 uint32_t headerSize = 32, uint32_t version = 0)
{
    Bytes out = {0x72, 0xb5, 0x4a, 0x86};
    // This is the file's order, not the parameters': height comes before width. The literal 0 is
    // the flags field at byte 12, which tests set to 1 when a Unicode table follows the glyphs.
    for (uint32_t field : {version, headerSize, 0u, length, charSize, height, width})
        PutU32(out, field);
    return out;
}

// Glyph g of a PSF body: every byte g + 16 r, so glyph 256 + g differs from g.
Bytes Glyphs(uint32_t count)
{
    Bytes out;
    // The g >> 8 term keeps the two halves of a 512-glyph font apart. Glyph 256 starts with 3 *
    // 256 + 1, which wraps to 1, where glyph 0 starts with 0; without the term the halves would be
    // equal and a test could not tell which one was read.
    for (uint32_t g = 0; g < count; ++g)
        for (uint32_t r = 0; r < 8; ++r)
            out.push_back(static_cast<uint8_t>(g * 3 + 16 * r + (g >> 8)));
    return out;
}

// Works on its own copy. A size beyond the present one would add zeros instead of cutting.
Bytes Cut(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// The first part is taken by value, so the caller's bytes stay as they were and calls can be
// nested to build header, glyphs and table in turn.
Bytes Join(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using testsupport::Options;

// Plain and gzipped files both come through here with nothing to tell them apart but their bytes,
// so the tests of packed fonts also test that gzip is recognised.
ReadResult Read(const Bytes &bytes, const OptionValues &options = {})
{
    return testsupport::ReadAs("psf", bytes, options);
}

// With no options the writer chooses PSF 2. The pattern font has no characters assigned, so the
// flags stay 0 and the file ends after 32 + 2048 bytes.
TEST(PsfWrite, Psf2HeaderThenAll256Glyphs)
{
    const Font font = PatternFont(256);
    const WriteResult written = testsupport::WriteAs("psf", font);
    ASSERT_TRUE(written.ok);
    const Bytes expected = Join(Psf2Header(256), Bytes(font.bytes.begin(), font.bytes.end()));
    EXPECT_EQ(written.bytes, expected);
}

TEST(PsfWrite, Psf1OnRequest)
{
    const Font font = PatternFont(256);
    const WriteResult written = testsupport::WriteAs("psf", font, Options({{"psf-version", "1"}}));
    ASSERT_TRUE(written.ok);
    // The four header bytes are the two of magic, mode 0 (256 glyphs, no table) and the glyph
    // height of 8.
    const Bytes expected = Join({0x36, 0x04, 0x00, 0x08}, Bytes(font.bytes.begin(), font.bytes.end()));
    EXPECT_EQ(written.bytes, expected);
}

// PSF 2 holds any number of glyphs: a 96-character font is its 96 glyphs and
// a table giving them U+0020-U+007F. PSF 1 holds 256, so there it sits at
// codes 32-127 of 256.
TEST(PsfWrite, NinetySixCharactersSitAtCodes32To127)
{
    const Font font = PatternFont(96);
    const WriteResult written = testsupport::WriteAs("psf", font);
    ASSERT_TRUE(written.ok);
    Bytes table;
    // These codes are all below 0x80, so each is one byte of UTF-8, and 0xff ends its glyph's
    // entry: 96 entries make 192 bytes.
    for (uint8_t code = 32; code < 128; ++code)
        table.insert(table.end(), {code, 0xff});
    Bytes header = Psf2Header(96);
    header[12] = 1;  // has a Unicode table
    // The font's storage has room for 256 characters; the 96 in use are its first 96 * 8 = 768
    // bytes, and no more than those may be written.
    EXPECT_EQ(written.bytes, Join(Join(header, Bytes(font.bytes.begin(), font.bytes.begin() + 768)), table));

    const WriteResult psf1 = testsupport::WriteAs("psf", font, Options({{"psf-version", "1"}}));
    ASSERT_TRUE(psf1.ok);
    // The exact size also shows that PSF 1 gets no table here: the place of a glyph already gives
    // its code.
    ASSERT_EQ(psf1.bytes.size(), 4u + 2048u);
    const Bytes body(psf1.bytes.begin() + 4, psf1.bytes.end());
    // Code 32 starts at byte 32 * 8 = 256 of the body and code 127 ends at 1024. Everything on
    // either side must be blank.
    EXPECT_EQ(Bytes(body.begin(), body.begin() + 256), Bytes(256, 0));
    EXPECT_EQ(Bytes(body.begin() + 256, body.begin() + 1024), Bytes(font.bytes.begin(), font.bytes.begin() + 768));
    EXPECT_EQ(Bytes(body.begin() + 1024, body.end()), Bytes(1024, 0));
}

// A font's table goes out with its glyphs, where the first code puts them.
TEST(PsfWrite, TheFontsTableIsWrittenWithIt)
{
    Font font = PatternFont(256);
    // A table read back has an entry for every glyph, empty or not, so the font needs all 256 here
    // too for the whole-font comparison below to hold.
    font.unicode.resize(256);
    // All these characters fit in 16 bits, the most a PSF 1 entry can hold, so both versions must
    // return the same table.
    font.unicode[0x41] = {U"A", U"\u0391"};
    font.unicode[0xC4] = {U"\u2500"};
    for (const char *version : {"1", "2"}) {
        const WriteResult written = testsupport::WriteAs("psf", font, Options({{"psf-version", version}}));
        ASSERT_TRUE(written.ok) << version;
        const ReadResult back = Read(written.bytes);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.font, font) << "PSF " << version;
    }
}

TEST(PsfWrite, GzipUnpacksToThePlainFont)
{
    const Font font = PatternFont(256);
    const Bytes plain = testsupport::WriteAs("psf", font).bytes;
    const Bytes packed = testsupport::WriteAs("psf", font, Options({{"gzip", ""}})).bytes;
    // Deflate can encode the same data in more than one way, so the test compares what comes out
    // of the packed file, not the packed bytes.
    Bytes unpacked;
    std::string error;
    ASSERT_TRUE(Gunzip(packed.data(), packed.size(), 1 << 20, unpacked, error)) << error;
    EXPECT_EQ(unpacked, plain);
}

TEST(PsfWrite, CodesPast255AreRefused)
{
    // 96 characters from code 200 would run to code 295.
    const WriteResult written = testsupport::WriteAs("psf", PatternFont(96), Options({{"first-code", "200"}}));
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("codes 0-255"), std::string::npos) << written.error;
}

TEST(PsfRead, Psf1With512GlyphsGivesTheFirst256AndSaysSo)
{
    // Each entry is just its end mark. The table is complete for all 512 glyphs, so it adds no
    // note of its own and the one note expected below is about the glyphs.
    Bytes table;
    for (int glyph = 0; glyph < 512; ++glyph)
        table.insert(table.end(), {0xff, 0xff});
    const Bytes file = Join({0x36, 0x04, 0x03, 0x08}, Join(Glyphs(512), table));  // mode 3: 512 + table
    const ReadResult read = Read(file);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, 256);
    const Bytes first256 = Glyphs(256);
    EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.end()), first256);
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0], "took codes 0-255; 256 other glyphs were left out");

    const ReadResult upper = Read(file, Options({{"take-from", "256"}}));
    ASSERT_TRUE(upper.ok) << upper.error;
    const Bytes all = Glyphs(512);
    // Glyph 256 starts at byte 256 * 8 = 2048, so this is the upper half of the file.
    EXPECT_EQ(Bytes(upper.font.bytes.begin(), upper.font.bytes.end()), Bytes(all.begin() + 2048, all.end()));
}

TEST(PsfRead, NinetySixCharactersTakeCodes32To127)
{
    const ReadResult read = Read(Join(Psf2Header(256), Glyphs(256)), Options({{"count", "96"}}));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, 96);
    const Bytes all = Glyphs(256);
    // The font stores its characters from its own first code, so code 32, at byte 256 of the file,
    // lands at byte 0.
    EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.begin() + 768), Bytes(all.begin() + 256, all.begin() + 1024));
    EXPECT_EQ(Bytes(read.font.bytes.begin() + 768, read.font.bytes.end()), Bytes(2048 - 768, 0));
}

// A font of other than 96 glyphs numbers them from code 0, however many it
// has: the codes read past its last glyph stay blank and are counted, and a
// font with glyphs below code 32 is read as 256 characters, as a BDF font of
// those codes is.
TEST(PsfRead, FontsOfOtherGlyphCountsReadTheirCodes)
{
    // Take 97 glyphs read as 96 characters: the file has codes 0-96 and codes 32-127 are wanted.
    // Codes 0-31 make the 32 left out, codes 97-127 the 31 that stay blank. With 96 glyphs the
    // file's codes start at 32 instead, so nothing is left out or blank unless 256 are asked for.
    const struct {
        uint32_t glyphs;
        int32_t count;  // asked for; 0: none
        int32_t expectCount;
        std::vector<std::string> notes;
    } cases[] = {
        {128, 0, 256, {"128 characters are not in the font and stayed blank"}},
        {128, 256, 256, {"128 characters are not in the font and stayed blank"}},
        {128, 96, 96, {"took codes 32-127; 32 other glyphs were left out"}},
        {97, 0, 256, {"159 characters are not in the font and stayed blank"}},
        {97,
         96,
         96,
         {"took codes 32-127; 32 other glyphs were left out", "31 characters are not in the font and stayed blank"}},
        {1, 0, 256, {"255 characters are not in the font and stayed blank"}},
        {96, 0, 96, {}},
        {96, 256, 256, {"160 characters are not in the font and stayed blank"}},
        {256, 0, 256, {}},
    };
    for (const auto &c : cases) {
        const Bytes glyphs = Glyphs(c.glyphs);
        const ReadResult read = Read(Join(Psf2Header(c.glyphs), glyphs),
                                     c.count ? Options({{"count", std::to_string(c.count)}}) : OptionValues{});
        ASSERT_TRUE(read.ok) << c.glyphs << " glyphs: " << read.error;
        ASSERT_EQ(read.font.count, c.expectCount) << c.glyphs << " glyphs";
        EXPECT_EQ(read.notes, c.notes) << c.glyphs << " glyphs";
        const int32_t fileFirst = c.glyphs == 96 ? 32 : 0;  // the code of the file's first glyph
        const int32_t fontFirst = c.expectCount == 96 ? 32 : 0;
        Bytes expected(2048, 0);
        for (int32_t i = 0; i < c.expectCount; ++i) {
            // Character i has code fontFirst + i, and the file's first code is taken off to get
            // its glyph. For 96 glyphs read as 256 characters, i = 32 gives glyph 0, while i = 31
            // gives -1, which is not in the file and stays blank.
            const int32_t glyph = fontFirst + i - fileFirst;
            if (glyph >= 0 && glyph < static_cast<int32_t>(c.glyphs))
                std::copy_n(glyphs.begin() + 8 * glyph, 8, expected.begin() + 8 * i);
        }
        EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.end()), expected) << c.glyphs << " glyphs";
    }
}

TEST(PsfRead, LargerHeaderIsSkippedAndTheTableKept)
{
    Bytes header = Psf2Header(256, 8, 8, 8, 40);
    header[12] = 1;  // has a Unicode table
    // The eight extra bytes are not zero, so a reader that took the glyphs from byte 32 instead of
    // the claimed 40 would get visibly wrong ones.
    header.resize(40, 0xee);
    Bytes table = {0x41, 0xff, 0xce, 0x91, 0xfe, 0x65, 0xcc, 0x81, 0xff};  // A; U+0391 and e + U+0301
    // The nine bytes above are the entries of glyphs 0 and 1; 254 more end marks complete the 256,
    // so no note about a short table is due.
    table.resize(table.size() + 254, 0xff);
    const ReadResult read = Read(Join(Join(header, Glyphs(256)), table));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.end()), Glyphs(256));
    EXPECT_TRUE(read.notes.empty());
    ASSERT_EQ(read.font.unicode.size(), 256u);
    EXPECT_EQ(read.font.unicode[0], GlyphUnicode{U"A"});
    // A sequence is one string of several code points, beside the single characters of the same
    // glyph.
    EXPECT_EQ(read.font.unicode[1], (GlyphUnicode{U"\u0391", U"e\u0301"}));
    EXPECT_TRUE(read.font.unicode[2].empty());
}

TEST(PsfRead, GzipFontReads)
{
    const Bytes plain = Join(Psf2Header(256), Glyphs(256));
    const Bytes packed = GzipBytes(plain.data(), plain.size());
    const ReadResult read = Read(packed);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.end()), Glyphs(256));
}

// gzip allows a file of several members one after the other (cat a.gz b.gz):
// the font is all of them unpacked, not the first alone.
TEST(PsfRead, GzipOfTwoMembersReadsWhole)
{
    const Bytes plain = Join(Psf2Header(256), Glyphs(256));
    // The cut is at byte 1040: the first member holds the header and glyphs 0-125, so reading it
    // alone would lose 130 glyphs.
    const size_t half = plain.size() / 2;
    const Bytes packed = Join(GzipBytes(plain.data(), half), GzipBytes(plain.data() + half, plain.size() - half));
    const ReadResult read = Read(packed);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.end()), Glyphs(256));
}

struct BadPsf {
    // Becomes part of the googletest test name, so it must be unique and made of letters, digits
    // and underscores.
    const char *name;
    Bytes bytes;
    const char *reason;  // part of the error
};

Bytes Bomb()
{
    // A valid header and then 100 MB of zeros, packed to a few hundred kilobytes.
    Bytes plain = Psf2Header(256);
    // 25 times the 4 MB the reader allows. The valid start means that the size is what gets it
    // refused.
    plain.resize(100u << 20, 0);
    return GzipBytes(plain.data(), plain.size());
}

Bytes CutGzip()
{
    const Bytes plain = Join(Psf2Header(256), Glyphs(256));
    Bytes packed = GzipBytes(plain.data(), plain.size());
    // The start still marks it as gzip, but the data breaks off and the checksum and length at the
    // end are gone.
    packed.resize(packed.size() / 2);
    return packed;
}

Bytes DamagedGzip()
{
    const Bytes plain = Join(Psf2Header(256), Glyphs(256));
    Bytes packed = GzipBytes(plain.data(), plain.size());
    // Starts past gzip's 10-byte header and stops before its 8-byte trailer, so the file is still
    // recognised and has its full length. XOR with a value other than zero changes every byte it
    // touches.
    for (size_t i = 12; i < packed.size() - 8; i += 7)
        packed[i] ^= 0x5a;
    return packed;
}

Bytes GzipTwice(const Bytes &plain)
{
    // One unpacking leaves data that is again gzip, which the reader must report as such and not
    // unpack further.
    const Bytes once = GzipBytes(plain.data(), plain.size());
    return GzipBytes(once.data(), once.size());
}

class PsfBadInput : public ::testing::TestWithParam<BadPsf> {};

TEST_P(PsfBadInput, IsRefusedWithItsReason)
{
    const BadPsf &bad = GetParam();
    const ReadResult read = Read(bad.bytes);
    EXPECT_FALSE(read.ok);
    // The reason is looked for anywhere in the error, so a case may quote just the part that sets
    // it apart from the others.
    EXPECT_NE(read.error.find(bad.reason), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line: " << read.error;
}

// Several cases sit on a boundary: 255 glyphs are 2040 bytes, one glyph short of 2048. The claim
// of 4294967295 glyphs is 34359738360 bytes, which needs 64-bit arithmetic; in 32 bits it would
// wrap to 4294967288. The last two check that a count of one is worded in the singular. googletest
// builds the values when it registers the tests, so the large inputs are made at start-up even if
// a filter leaves these cases out.
INSTANTIATE_TEST_SUITE_P(
    Psf, PsfBadInput,
    ::testing::Values(
        BadPsf{"empty", {}, "not a PSF font"},
        BadPsf{"wrong_magic", Join({0x37, 0x04, 0x00, 0x08}, Glyphs(256)), "not a PSF font"},
        BadPsf{"psf1_header_cut", {0x36, 0x04, 0x00}, "PSF 1 header is cut short"},
        BadPsf{"psf1_glyphs_cut", Join({0x36, 0x04, 0x00, 0x08}, Glyphs(255)),
               "claims 256 glyphs (2048 bytes), but only 2040 bytes follow"},
        BadPsf{"psf1_512_cut", Join({0x36, 0x04, 0x01, 0x08}, Glyphs(256)), "claims 512 glyphs"},
        BadPsf{"psf1_8x16", Join({0x36, 0x04, 0x00, 0x10}, Bytes(4096, 0)), "8 x 16 pixels; only 8 x 8"},
        BadPsf{"psf2_header_cut", Cut(Psf2Header(256), 20),
               "PSF 2 header is cut short"},
        BadPsf{"psf2_4g_glyphs", Join(Psf2Header(0xffffffffu), Glyphs(256)),
               "claims 4294967295 glyphs (34359738360 bytes), but only 2048 bytes follow"},
        BadPsf{"psf2_no_glyphs", Psf2Header(0), "holds no glyphs"},
        BadPsf{"psf2_16x16", Join(Psf2Header(256, 16, 16, 32), Bytes(8192, 0)), "16 x 16 pixels"},
        BadPsf{"psf2_odd_charsize", Join(Psf2Header(256, 8, 8, 9), Bytes(2304, 0)), "9 bytes per glyph"},
        BadPsf{"psf2_huge_header", Join(Psf2Header(256, 8, 8, 8, 0x7fffffff), Glyphs(256)), "header claims"},
        BadPsf{"psf2_small_header", Join(Psf2Header(256, 8, 8, 8, 8), Glyphs(256)), "header claims"},
        BadPsf{"psf2_version", Join(Psf2Header(256, 8, 8, 8, 32, 7), Glyphs(256)), "version 7 is unknown"},
        BadPsf{"gzip_bomb", Bomb(), "unpacks to more than 4 MB"},
        BadPsf{"gzip_cut", CutGzip(), "cut short"},
        BadPsf{"gzip_damaged", DamagedGzip(), "damaged"},
        BadPsf{"gzip_of_nothing_psf", GzipBytes(reinterpret_cast<const uint8_t *>("hello"), 5), "not a PSF font"},
        BadPsf{"gzip_of_gzip", GzipTwice(Join(Psf2Header(256), Glyphs(256))),
               "the gzip data holds more gzip data, not a font"},
        BadPsf{"psf2_one_glyph_cut", Join(Psf2Header(1), {1, 2, 3}),
               "the header claims 1 glyph (8 bytes), but only 3 bytes follow it"},
        BadPsf{"psf2_one_byte_glyphs", Join(Psf2Header(256, 8, 8, 1), Glyphs(256)),
               "the header gives 1 byte per glyph"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
