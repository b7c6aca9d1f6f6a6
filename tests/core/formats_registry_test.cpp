// The table of formats: names, extensions and marks in the content, option
// values checked against their descriptions, and a read font put into the document.

#include <gtest/gtest.h>

#include "formats/Gzip.h"
#include "support/Formats.h"

using namespace rastrel;
using testsupport::Bytes;

namespace {

// One file name and the format its extension should give. The path is only a string handed to the
// lookup, so none of these files has to exist.
struct ExtensionCase {
    const char *path;
    const char *format;  // null: none
};

class Extensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(Extensions, NameGivesTheFormat)
{
    // The lookup gives null for a name that belongs to no format, so the result is checked before
    // its name is read.
    const FormatDescriptor *found = FormatByExtension(GetParam().path);
    // Both sides turn null into the same text, "(none)". A case that expects no format is thus
    // compared like the others, no string is built from a null pointer, and a failure prints
    // something readable.
    EXPECT_EQ(found ? found->name : std::string("(none)"), GetParam().format ? GetParam().format : "(none)");
}

// The cases cover the edges of the name rule. Case does not matter ("rom.BIN"), and a final ".gz"
// is dropped before the extension is read, so "x.psfu.gz" is psf while "x.gz" has nothing left to
// go by. An extension on a directory ("fonts.psf/readme") does not count, nor does a name that is
// nothing but an extension (".psf").
INSTANTIATE_TEST_SUITE_P(
    Registry, Extensions,
    ::testing::Values(ExtensionCase{"vga.fnt", "raw"}, ExtensionCase{"rom.BIN", "raw"},
                      ExtensionCase{"a/b/Lat15-VGA8.psf.gz", "psf"}, ExtensionCase{"x.PSFU", "psf"},
                      ExtensionCase{"x.psfu.gz", "psf"}, ExtensionCase{"x.bdf", "bdf"}, ExtensionCase{"font.h", "c"},
                      ExtensionCase{"font.c", "c"}, ExtensionCase{"font.S", "asm"}, ExtensionCase{"font.asm", "asm"},
                      ExtensionCase{"sheet.png", "png"}, ExtensionCase{"sheet.bmp", "bmp"},
                      ExtensionCase{"notes.txt", nullptr}, ExtensionCase{"x.gz", nullptr},
                      ExtensionCase{"fonts.psf/readme", nullptr}, ExtensionCase{".psf", nullptr},
                      ExtensionCase{"-", nullptr}));

TEST(Registry, NamesFindTheirFormats)
{
    // Comparing pointers also shows that the names are unique. If two formats shared a name, the
    // lookup would return one descriptor for both, and the other would fail here.
    for (const FormatDescriptor *format : AllFormats())
        EXPECT_EQ(FormatByName(format->name), format);
    // A format's name is matched without regard to case, and an unknown name gives null rather
    // than the raw format.
    EXPECT_EQ(FormatByName("PSF"), &testsupport::Format("psf"));
    EXPECT_EQ(FormatByName("jpeg"), nullptr);
    // The filter text lists the plain extensions first and then the same ones with ".gz", so a new
    // psf extension changes this string in two places.
    EXPECT_EQ(NameFilter(testsupport::Format("psf")), "PSF console font (*.psf *.psfu *.psf.gz *.psfu.gz)");
    // The raw format is the very object in the table, not a copy, so callers may compare
    // descriptors by address.
    EXPECT_EQ(&RawFormat(), &testsupport::Format("raw"));
}

TEST(Registry, ContentShowsTheFormatWhereTheNameDoesNot)
{
    // The first two are the opening bytes of PSF 1 and PSF 2 files. The third has the two gzip
    // marks and the deflate method but stops after 4 bytes, short of the 10 that a gzip header
    // takes, so there is nothing to unpack.
    const Bytes psf1 = {0x36, 0x04, 0, 8}, psf2 = {0x72, 0xb5, 0x4a, 0x86}, gzip = {0x1f, 0x8b, 8, 0};
    // The 4 marked bytes are packed for real, so the format can be found only by unpacking them
    // and looking at the content inside.
    const Bytes gzippedPsf = GzipBytes(psf1.data(), psf1.size());
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const Bytes bdf = testsupport::ToBytes("STARTFONT 2.1\n");
    Bytes bmp = testsupport::ToBytes("BM");
    // 54 bytes is the 14-byte BMP file header plus the common 40-byte info header. The zeros after
    // "BM" are enough for detection here, though not a picture to read.
    bmp.resize(54, 0);
    const struct {
        // A reference, so the arrays above must outlive the table. The size is kept apart from it
        // so that a case can show only the start of an array: 1 byte of psf1, or the 2 letters
        // "BM", must not be enough to name a format.
        const Bytes &bytes;
        size_t size;
        const char *format;
    } cases[] = {{psf1, psf1.size(), "psf"}, {psf2, psf2.size(), "psf"}, {gzippedPsf, gzippedPsf.size(), "psf"},
                 {gzip, gzip.size(), nullptr},  // gzip of nothing readable
                 {png, png.size(), "png"},   {bmp, bmp.size(), "bmp"},   {bdf, bdf.size(), "bdf"},
                 {psf1, 1, nullptr},         {bmp, 2, nullptr}};
    for (const auto &c : cases) {
        // Detection gets the size of the case, not of the array. The cut cases depend on this, as
        // the bytes beyond the size would give the answer away.
        const FormatDescriptor *found = FormatByContent(c.bytes.data(), c.size);
        EXPECT_EQ(found ? found->name : "(none)", c.format ? c.format : "(none)") << c.size;
    }

    // The name comes first: a raw font may start with any bytes.
    EXPECT_EQ(DetectInputFormat("vga.fnt", psf1.data(), psf1.size()).name, "raw");
    // This name has no extension to go by, so the content decides.
    EXPECT_EQ(DetectInputFormat("download", png.data(), png.size()).name, "png");
    EXPECT_EQ(DetectInputFormat("font.c", bdf.data(), bdf.size()).name, "c");  // a readable name wins
    // With neither a known extension nor a readable mark the answer is raw. DetectInputFormat
    // returns a reference, so there is no "none" to handle as there is with the two lookups above.
    EXPECT_EQ(DetectInputFormat("dump", gzip.data(), 1).name, "raw");
    // A raw font that an older save wrote under a console font's name is raw;
    // a damaged console font of any other size still goes to the PSF reader.
    const std::vector<uint8_t> raw(2048, 0x18), rawSmall(768, 0x18), odd(1000, 0x18);
    // 2048 bytes is 256 glyphs of 8 and 768 is 96 glyphs of 8, the two raw sizes. 1000 bytes is a
    // whole number of glyphs too, 125, but not one of those sizes, so the name holds. The fill
    // 0x18 keeps the PSF marks out of all three.
    EXPECT_EQ(DetectInputFormat("mine.psf", raw.data(), raw.size()).name, "raw");
    EXPECT_EQ(DetectInputFormat("mine.psf.gz", rawSmall.data(), rawSmall.size()).name, "raw");
    EXPECT_EQ(DetectInputFormat("mine.psf", odd.data(), odd.size()).name, "psf");
}

// So is one under the name of a format told by name alone, and it reads as
// the font it holds. A u8x8 or GFX font is text, and a program file of a
// font is 2 bytes longer than the font: a real one of a raw font's size is
// still its format.
TEST(Registry, RawFontUnderANameOnlyFormatsNameIsRaw)
{
    // 256 glyphs of 8 bytes make the 2048-byte raw font. Its first 768 bytes serve below as a
    // 96-glyph font.
    const Font font = testsupport::RandomFont(256, 9);
    const Bytes raw(font.bytes.begin(), font.bytes.end());
    // Brings a written text font to exactly the size of a raw font by adding line ends, which
    // change nothing in the source. A text longer than the size would be cut by the same resize,
    // so the written font has to be short.
    auto padded = [](const WriteResult &written, size_t size) {
        Bytes bytes = written.bytes;
        bytes.resize(size, '\n');
        return bytes;
    };
    const Font two = testsupport::RandomFont(96, 4);
    // Only the glyphs for codes 65 and 66 are written. That keeps the text small enough to be
    // padded up to 768 bytes instead of cut.
    const OptionValues twoCodes = testsupport::Options({{"codes", "65-66"}});
    const Bytes prg = testsupport::WriteAs("prg", testsupport::RandomFont(96, 5)).bytes;
    // The first five cases hold raw bytes under another format's name and must come out as raw.
    // The last three hold real files of the named format, two of them padded to a raw font's size,
    // and must keep their format.
    const struct {
        const char *name;
        Bytes bytes;
        const char *format;
    } cases[] = {
        {"mine.u8x8.h", raw, "raw"},
        {"mine.gfx.h", raw, "raw"},
        {"mine.prg", raw, "raw"},
        {"mine.prg", Bytes(raw.begin(), raw.begin() + 768), "raw"},
        {"mine.gfx.h.gz", GzipBytes(raw.data(), 768), "raw"},
        {"font.u8x8.h", padded(testsupport::WriteAs("u8x8", two, twoCodes), 768), "u8x8"},
        {"font.gfx.h", padded(testsupport::WriteAs("gfx", two, twoCodes), 2048), "gfx"},
        {"font.prg", prg, "prg"},
    };
    for (const auto &c : cases) {
        const FormatDescriptor &format = DetectInputFormat(c.name, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(format.name, c.format) << c.name << ", " << c.bytes.size() << " bytes";
        // The detected format is put to use as well. A right name with a failed read would still
        // leave the user without the font.
        const ReadResult read = ReadFont(format, c.bytes.data(), c.bytes.size(), {});
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        // The bytes of a compressed case are the packed ones, so they cannot be compared with the
        // glyphs that were read. The real u8x8, GFX and program files are left out because their
        // bytes are not plain glyph rows.
        if (format.name == "raw" && !NamesCompressedFile(c.name)) {
            // Only as many bytes as the input has are compared: for the 768-byte case that is the
            // first 96 glyphs.
            EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), read.font.bytes.begin())) << c.name;
        }
    }
}

// Source is told by what it holds where no name says: a glyph's worth of
// numbers in a typed C array's braces, or in an assembler byte list, in text.
// A raw font of printable bytes, a script and a README are not source, and a
// source file of a raw font's size is still source by its name.
TEST(Registry, SourceIsToldByWhatItHolds)
{
    // Resizing fills a short text with the pad character and cuts a long one, so the result has
    // exactly the size asked for.
    auto sized = [](std::string text, size_t size, char pad) {
        text.resize(size, pad);
        return testsupport::ToBytes(text);
    };
    // Eight numbers are one glyph of 8 rows, the least that counts as a font here. Both texts are
    // far below 767 characters, which the subtractions in the last two cases need, as an unsigned
    // difference would wrap round.
    const std::string array = "const unsigned char f[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n";
    const std::string list = "font:\n    .byte 1, 2, 3, 4, 5, 6, 7, 8\n";
    // The name "input" tells nothing, so those cases rest on content alone. In the third the array
    // starts 5013 bytes in, after 5000 spaces and a 13-byte comment line, and must still be found.
    // A single zero byte after the same array makes it raw, since the file is then no longer text.
    // The two "dos" files end in 0x1a as byte 768, the size of a 96-glyph raw font, and are told
    // by name.
    const struct {
        const char *name;
        Bytes bytes;
        const char *format;
    } cases[] = {
        {"input", testsupport::ToBytes(array), "c"},
        {"input", testsupport::ToBytes(list), "asm"},
        {"input", testsupport::ToBytes(std::string(5000, ' ') + "/* header */\n" + array), "c"},
        {"input", sized("f=\"<ff~ff<f\"", 768, '~'), "raw"},  // printable glyph rows
        {"input", testsupport::ToBytes("#!/bin/sh\nSHELL=\"/bin/zsh\"\nexec $SHELL\n"), "raw"},
        {"input", testsupport::ToBytes("char name[] = \"a string, not a font\";\n"), "raw"},
        {"input", testsupport::ToBytes(array + std::string(1, '\0')), "raw"},
        {"dos.c", sized(array + std::string(767 - array.size(), '\n') + "\x1a", 768, '\n'), "c"},  // DOS end mark
        {"dos.s", sized(list + std::string(767 - list.size(), '\n') + "\x1a", 768, '\n'), "asm"},
    };
    // The message shows at most the first 40 bytes of the input, and fewer when the input is
    // shorter, so the end iterator stays inside the array.
    for (const auto &c : cases)
        EXPECT_EQ(DetectInputFormat(c.name, c.bytes.data(), c.bytes.size()).name, c.format)
            << c.name << ": " << std::string(c.bytes.begin(), c.bytes.begin() + std::min<size_t>(40, c.bytes.size()));
}

// Any format's file may come gzip-compressed: it is what it unpacks to, by
// the name without ".gz" and by the unpacked content, and reads as such.
TEST(Registry, GzipFilesAreWhatTheyUnpackTo)
{
    // The multiplier 7 is odd, so any 256 bytes in a row are all different and a shifted or
    // swapped row shows up. Values wrap at 256: byte 37 is 259, stored as 3.
    Font font;
    font.count = 96;
    for (size_t i = 0; i < 8 * 96; ++i)
        font.bytes[i] = static_cast<uint8_t>(i * 7);
    // The first four names give the format once ".gz" is dropped. "download" gives none, so there
    // the unpacked BDF text has to.
    const struct {
        const char *name;
        const char *format;
    } cases[] = {{"font.bdf.gz", "bdf"}, {"font.psf.gz", "psf"}, {"font.fnt.gz", "raw"},
                 {"font.png.gz", "png"}, {"download.gz", "bdf"}};
    for (const auto &c : cases) {
        // The file is written without options and packed afterwards by the test. The gzip handling
        // is therefore tried for each format here, whether or not its own writer can compress.
        const WriteResult written = WriteFont(testsupport::Format(c.format), font, {});
        ASSERT_TRUE(written.ok) << c.name;
        const Bytes packed = GzipBytes(written.bytes.data(), written.bytes.size());
        // Detection and reading both get the packed bytes. Neither call is told that they are
        // compressed.
        const FormatDescriptor &detected = DetectInputFormat(c.name, packed.data(), packed.size());
        EXPECT_EQ(detected.name, c.format) << c.name;
        const ReadResult read = ReadFont(detected, packed.data(), packed.size(), {});
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        // The whole font is compared, not only its glyph bytes, so the count of 96 has to survive
        // too.
        EXPECT_TRUE(read.font == font) << c.name;
    }
    // Damaged gzip says so, whatever the format.
    Bytes cut = GzipBytes(font.bytes.data(), 768);
    // Half of a good stream keeps the gzip header but loses the end. The bdf reader is asked for
    // by hand, and the error must speak of gzip rather than of a bad BDF file, so unpacking has to
    // fail before the BDF text is looked at.
    cut.resize(cut.size() / 2);
    const ReadResult read = ReadFont(testsupport::Format("bdf"), cut.data(), cut.size(), {});
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "the gzip data is cut short");
}

// A gzip stream can unpack to its own bytes; telling what it is unpacks one
// level only, and reading it refuses gzip inside gzip.
TEST(Registry, GzipThatUnpacksToItselfIsRefusedNotFollowed)
{
    // The bytes depend on each other: the stream describes its own content, checksum included.
    // Changing a single one ends the property that the test rests on, so the array can only be
    // replaced as a whole.
    const Bytes selfUnpacking = {
        0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00,
        0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff,
        0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00,
        0x14, 0x00, 0xeb, 0xff, 0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x03, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff,
        0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00,
        0x00, 0xff, 0xff, 0x00, 0x14, 0x00, 0xeb, 0xff, 0x00, 0x00, 0x00, 0xff,
        0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00,
        0x14, 0x00, 0xeb, 0xff, 0x22, 0x56, 0x1d, 0x40, 0x00, 0x00, 0x00, 0x00,
        0xff, 0xff, 0x02, 0x8a, 0x61, 0x88, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff,
        0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00,
        0x00, 0xff, 0xff, 0x00, 0x14, 0x00, 0xeb, 0xff, 0x22, 0x56, 0x1d, 0x40,
        0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x02, 0x8a, 0x61, 0x88, 0x01, 0x00,
        0x00, 0x00, 0xff, 0xff, 0x22, 0x56, 0x1d, 0x40, 0x00, 0x00, 0x00, 0x00,
        0xff, 0xff, 0x02, 0x8a, 0x61, 0x88, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff,
    };
    // Proves first that the input really unpacks to itself. Without that the loop below could pass
    // for another reason, such as plain damage to the stream.
    ASSERT_EQ(GzipHead(selfUnpacking.data(), selfUnpacking.size(), 4096), selfUnpacking);
    // The three names take different ways in: no extension, only ".gz", and a format under the
    // ".gz". Code that went on unpacking while it saw gzip would not return from any of them.
    for (const char *name : {"font", "font.gz", "font.psf.gz"}) {
        const FormatDescriptor &detected = DetectInputFormat(name, selfUnpacking.data(), selfUnpacking.size());
        const ReadResult read = ReadFont(detected, selfUnpacking.data(), selfUnpacking.size(), {});
        // Which format is detected is left open. What counts is that reading ends, fails and gives
        // some message.
        EXPECT_FALSE(read.ok) << name;
        EXPECT_FALSE(read.error.empty()) << name;
    }
}

TEST(Registry, GzipNamesAskTheWritersThatCanForIt)
{
    // The name turns the option on where the writer has one, again without regard to case. BDF has
    // no such option, so its ".gz" name adds nothing to the values.
    EXPECT_TRUE(ForFileName(testsupport::Format("psf"), "a.PSF.GZ", {}).Flag("gzip"));
    EXPECT_FALSE(ForFileName(testsupport::Format("psf"), "a.psf", {}).Flag("gzip"));
    EXPECT_FALSE(ForFileName(testsupport::Format("bdf"), "a.bdf.gz", {}).Flag("gzip"));
    OptionValues packed;
    // A flag is stored as a name with an empty value. Flag() asks whether it is set, not what its
    // text is.
    packed.Set("gzip", "");
    packed.Set("psf-version", "1");
    // For a new name the gzip choice is made again from that name, so the flag left from the old
    // file goes away. Options that have nothing to do with the name, here psf-version, are kept.
    const OptionValues renamed = ForNewFileName(testsupport::Format("psf"), "b.psf", packed);
    EXPECT_FALSE(renamed.Flag("gzip"));
    EXPECT_EQ(renamed.Text("psf-version"), "1");
    EXPECT_TRUE(ForNewFileName(testsupport::Format("psf"), "b.psf.gz", {}).Flag("gzip"));
}

// A header is included from several files: its arrays are static unless
// asked otherwise; a .c file's stay global, and a new name decides anew.
TEST(Registry, HeaderNamesAskForStaticArrays)
{
    // The last extension decides once ".gz" is dropped: "font.h.c" is a source file, "font.h.gz" a
    // header. BDF has no storage option, so even a ".h" name leaves it unset.
    const struct {
        const char *format;
        const char *path;
        const char *storage;  // unset: empty
    } cases[] = {{"c", "font.h", "static"},    {"c", "FONT.H", "static"},    {"c", "font.c", ""},
                 {"c", "font.h.c", ""},        {"c", "font.h.gz", "static"}, {"u8x8", "a.u8x8.h", "static"},
                 {"gfx", "a.gfx.h", "static"}, {"bdf", "font.h", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(ForFileName(testsupport::Format(c.format), c.path, {}).Text("storage"), c.storage)
            << c.format << " " << c.path;
    // A choice that is already there beats the name in ForFileName, so a header can hold a global
    // array when the user asks for one.
    OptionValues global;
    global.Set("storage", "global");
    EXPECT_EQ(ForFileName(testsupport::Format("c"), "font.h", global).Text("storage"), "global");
    // The inner call sets "static" for the header a.h. The outer one must drop it again for
    // font.c, or a setting made by the old name would stick to the new file.
    EXPECT_EQ(ForNewFileName(testsupport::Format("c"), "font.c", ForFileName(testsupport::Format("c"), "a.h", {}))
                  .Text("storage"),
              "");
    // ForNewFileName overrides even an explicit "global", unlike ForFileName above. Callers have
    // to choose between the two by whether the name is new.
    EXPECT_EQ(ForNewFileName(testsupport::Format("c"), "b.h", global).Text("storage"), "static");
}

// One option text and what parsing it should store. The side is part of the case because an option
// name may have different limits for reading and writing: 20 columns are accepted when a PNG sheet
// is read and refused when one is written.
struct ValueCase {
    const char *format;
    OptionSide side;
    const char *option;
    const char *text;
    const char *stored;  // null: refused
};

class OptionValueParse : public ::testing::TestWithParam<ValueCase> {};

TEST_P(OptionValueParse, StoredOrRefusedWithTheOptionNamed)
{
    const ValueCase &c = GetParam();
    const OptionInfo *option = testsupport::Format(c.format).Option(c.option, c.side);
    // An assertion that ends the test, since the pointer is dereferenced just below. It also
    // catches a case that names an option the format does not have on that side.
    ASSERT_NE(option, nullptr);
    std::string value, error;
    const bool ok = ParseOptionValue(*option, c.text, value, error);
    EXPECT_EQ(ok, c.stored != nullptr) << error;
    // A stored value is compared as text in its final form, so "0x3000" must have become "12288".
    // For a refusal, rfind with position 0 means "starts with": the message has to open with the
    // option as the user typed it, such as "--offset takes ", while the rest is free to change.
    if (ok)
        EXPECT_EQ(value, c.stored);
    else
        EXPECT_EQ(error.rfind(std::string("--") + c.option + " takes ", 0), 0u) << error;
}

// Numbers are stored in decimal whatever way they were typed. Twenty nines exceed the largest
// 64-bit number, 18446744073709551615. The take-from case is the sly one: wrapped round it would
// become 0x20, a believable code 32, and the mistake would go unseen. Text options keep their
// spaces, but a typeface family may not be empty and a C array's name must be an identifier.
INSTANTIATE_TEST_SUITE_P(
    Registry, OptionValueParse,
    ::testing::Values(ValueCase{"raw", OptionSide::Read, "offset", "0x3000", "12288"},
                      ValueCase{"raw", OptionSide::Read, "offset", "53248", "53248"},
                      ValueCase{"raw", OptionSide::Read, "offset", "010", "10"},  // never octal
                      ValueCase{"raw", OptionSide::Read, "offset", "-8", nullptr},
                      ValueCase{"raw", OptionSide::Read, "offset", "0x", nullptr},
                      ValueCase{"raw", OptionSide::Read, "offset", "12abc", nullptr},
                      ValueCase{"raw", OptionSide::Read, "offset", "99999999999999999999", nullptr},
                      // 17 hex digits overflow 64 bits: refused, not wrapped round to 0.
                      ValueCase{"raw", OptionSide::Read, "offset", "0x10000000000000000", nullptr},
                      ValueCase{"psf", OptionSide::Read, "take-from", "0x10000000000000020", nullptr},
                      ValueCase{"psf", OptionSide::Read, "count", "96", "96"},
                      ValueCase{"psf", OptionSide::Read, "count", "100", nullptr},
                      ValueCase{"png", OptionSide::Write, "scale", "8", "8"},
                      ValueCase{"png", OptionSide::Write, "scale", "9", nullptr},
                      ValueCase{"png", OptionSide::Write, "columns", "20", nullptr},
                      ValueCase{"png", OptionSide::Read, "columns", "20", "20"},
                      ValueCase{"c", OptionSide::Write, "name", "vga_font", "vga_font"},
                      ValueCase{"c", OptionSide::Write, "name", "9lives", nullptr},
                      ValueCase{"bdf", OptionSide::Write, "name", "My Font", "My Font"},
                      ValueCase{"asm", OptionSide::Write, "asm-syntax", "intel", nullptr},
                      ValueCase{"typeface", OptionSide::Read, "family", "DejaVu Sans Mono", "DejaVu Sans Mono"},
                      ValueCase{"typeface", OptionSide::Read, "family", "", nullptr}));

TEST(Registry, OptionsSharedByNameAreListedOnceAndNamedWithTheirFormats)
{
    std::vector<std::string> names;
    // The names are gathered with repeats, if there are any, so that the counts below can show
    // that an option taken by several formats appears once.
    for (const OptionInfo *option : AllOptions())
        names.push_back(option->name);
    EXPECT_EQ(std::count(names.begin(), names.end(), "first-code"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "take-from"), 1);
    // The result is the format names joined by commas, or an empty string when no format takes the
    // option on that side. take-from belongs to reading and first-code to writing, so each is
    // empty on the other side.
    EXPECT_EQ(FormatsTaking("take-from", OptionSide::Write), "");
    EXPECT_EQ(FormatsTaking("first-code", OptionSide::Read), "");
    EXPECT_EQ(FormatsTaking("bit-order"), "c, asm");
    // The order of the names is part of the expected text, so a change in the order or in a
    // format's options shows here.
    EXPECT_EQ(FormatsTaking("first-code", OptionSide::Write), "psf, bdf, c, asm, u8x8, gfx");
    EXPECT_EQ(FormatsTaking("offset", OptionSide::Write), "");
}

// The codes read and written are known to fit, or not, before reading:
// the first code and the characters after it (the count given, else at
// least 96), narrowed by the codes written, against what the format holds.
TEST(Registry, CodeRunsPastTheFormatsCodesAreKnownBeforeReading)
{
    using testsupport::Options;
    // Each limit is tried on both sides. 160 + 96 - 1 = 255 still fits psf, while 161 ends at 256.
    // In the same way 65440 ends at 65535 and 65441 at 65536. For u8x8, 256 characters from 200
    // would reach 455, but the written codes 200-255 narrow the run so that it fits.
    const struct {
        const char *format;
        OptionSide side;
        // The options of the side under test, holding the first code or the code to take from.
        OptionValues values;
        // The read options, which supply the count for both sides. Without one the check assumes
        // 96 and the message says "at least".
        OptionValues read;
        const char *error;  // empty: fits
    } cases[] = {
        {"psf", OptionSide::Write, Options({{"first-code", "160"}}), {}, ""},
        {"psf", OptionSide::Write, Options({{"first-code", "161"}}), {},
         "--first-code 161 puts at least 96 characters at the codes 161-256, past the codes 0-255 the psf format "
         "holds"},
        {"psf", OptionSide::Write, Options({{"first-code", "1"}}), Options({{"count", "256"}}),
         "--first-code 1 puts 256 characters at the codes 1-256, past the codes 0-255 the psf format holds"},
        {"raw", OptionSide::Read, Options({{"take-from", "200"}}), Options({{"take-from", "200"}, {"count", "96"}}),
         "--take-from 200 takes 96 characters from the codes 200-295, past the codes 0-255 the raw format holds"},
        {"raw", OptionSide::Read, Options({{"take-from", "160"}}), {}, ""},
        {"psf", OptionSide::Read, Options({{"take-from", "256"}}), Options({{"count", "256"}}), ""},  // 512 glyphs
        {"psf", OptionSide::Read, Options({{"take-from", "600"}}), Options({{"count", "96"}}), ""},  // PSF 2: more
        {"u8x8", OptionSide::Write, Options({{"first-code", "200"}, {"codes", "200-255"}}),
         Options({{"count", "256"}}), ""},
        {"u8x8", OptionSide::Write, Options({{"first-code", "200"}, {"codes", "200-256"}}),
         Options({{"count", "256"}}),
         "--first-code 200 puts 256 characters at the codes 200-256, past the codes 0-255 the u8x8 format holds"},
        {"bdf", OptionSide::Read, Options({{"take-from", "65440"}}), {}, ""},
        {"bdf", OptionSide::Write, Options({{"first-code", "65500"}, {"codes", "65500-65535"}}), {}, ""},
        {"c", OptionSide::Write, Options({{"first-code", "65441"}}), {},
         "--first-code 65441 puts at least 96 characters at the codes 65441-65536, past the codes 0-65535 the c "
         "format holds"},
    };
    // Each case sets one of first-code and take-from, and the other prints as empty, so the
    // message shows just the code in use.
    for (const auto &c : cases)
        EXPECT_EQ(CodeRunError(testsupport::Format(c.format), c.side, c.values, c.read), c.error)
            << c.format << " " << c.values.Text("first-code") << c.values.Text("take-from");
}

TEST(Registry, ImportedFontIsFreshAndUntitled)
{
    // Every field is first given a value that the import should either replace or leave alone, so
    // a field that was forgotten can be told from one that was reset.
    FontDocument doc;
    doc.FileName = "/somewhere/old.fnt";
    doc.Changed = 1;
    doc.CurChr = 50;
    doc.MarkedChr = 7;
    // The new font has 96 characters, 768 bytes. The 0xaa fill makes old bytes beyond them visible
    // if the import copies only the used part.
    doc.FontBuf.fill(0xaa);
    doc.ChrClipboard.fill(3);
    const Font font = testsupport::RandomFont(96, 9);
    ImportFont(doc, font);
    EXPECT_EQ(doc.FileName, kUntitled);
    EXPECT_EQ(doc.Changed, 1) << "the window's history alone writes Changed";
    EXPECT_EQ(doc.CurChr, 0);
    // The mark goes to character 1, not 0, so it does not sit on the current character.
    EXPECT_EQ(doc.MarkedChr, 1);
    EXPECT_EQ(doc.ChrCount, 96);
    // The whole buffer is compared, including the part past the 96 characters.
    EXPECT_TRUE(std::equal(doc.FontBuf.begin(), doc.FontBuf.end(), font.bytes.begin()));
    // The clipboard outlives the import, so a glyph copied from the old font can be pasted into
    // the new one.
    EXPECT_EQ(doc.ChrClipboard[0], 3);
    // Taking the font back out of the document must give an equal one, so nothing in it is lost on
    // the way in.
    EXPECT_EQ(FontOf(doc), font);
}

}  // namespace

// Save may write over a file only when its format gives the same bytes back:
// the options are found from what the reader saw, each proved by writing.
TEST(Registry, OptionsThatWriteBackAreProvedByWriting)
{
    // The odd multiplier 13 again makes any 256 bytes in a row different, so a wrong scan, bit
    // order or column count cannot give the same file by chance.
    Font font;
    font.count = 96;
    for (size_t i = 0; i < 8 * 96; ++i)
        font.bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    // The options are used to write the file and are then kept from the search, which sees only
    // the result of reading, the bytes and the path. Several cases go against what the name
    // suggests: "font.h" with no options holds a global array, and "font.c" holds a static one.
    // The search has to follow the file there, not the name.
    const struct {
        const char *format;
        const char *path;
        std::vector<std::pair<std::string, std::string>> options;
    } cases[] = {
        {"c", "font.h", {}},
        {"c", "font.h", {{"name", "vga"}, {"bit-order", "lsb"}, {"binary", ""}, {"progmem", ""}}},
        {"c", "font.h", {{"scan", "columns"}, {"invert", ""}}},
        {"c", "font.h", {{"storage", "static"}, {"progmem", ""}}},
        {"c", "font.c", {{"storage", "static"}}},
        {"u8x8", "font.u8x8.h", {}},
        {"u8x8", "font.u8x8.h", {{"storage", "static"}}},
        {"gfx", "font.gfx.h", {}},
        {"gfx", "font.gfx.h", {{"storage", "static"}}},
        {"asm", "font.s", {{"asm-syntax", "ca65"}, {"scan", "rows-up"}}},
        {"bdf", "font.bdf", {{"name", "tiny"}}},
        {"png", "font.png", {}},
        {"png", "font.png", {{"columns", "32"}, {"scale", "3"}}},
        {"bmp", "font.bmp", {{"columns", "16"}, {"scale", "2"}}},
        {"psf", "font.psf.gz", {{"gzip", ""}}},
    };
    for (const auto &c : cases) {
        OptionValues options;
        for (const auto &[name, value] : c.options)
            options.Set(name, value);
        const FormatDescriptor &format = testsupport::Format(c.format);
        const WriteResult written = WriteFont(format, font, options);
        ASSERT_TRUE(written.ok) << c.format << ": " << written.error;
        const ReadResult read = ReadFont(format, written.bytes.data(), written.bytes.size(), {});
        ASSERT_TRUE(read.ok) << c.format << ": " << read.error;
        // The bytes are passed along with the font that was read, because a candidate set of
        // options counts only if writing with it gives exactly these bytes.
        const auto found = OptionsThatWriteBack(format, read, written.bytes.data(), written.bytes.size(), c.path);
        ASSERT_TRUE(found.has_value()) << c.format << " " << c.options.size();
        // The test writes once more with the options found. They need not be the ones used at
        // first, as long as the bytes are the same.
        const WriteResult again = WriteFont(format, read.font, OptionValuesOf(*found));
        EXPECT_EQ(again.bytes, written.bytes) << c.format;

        // One byte more, as another program might leave it: not the file
        // the format writes, so nothing may be written over it.
        if (std::string(c.format) == "psf")
            continue;  // the reader vouches for a console font itself
        Bytes changed = written.bytes;
        changed.push_back('\n');
        const ReadResult other = ReadFont(format, changed.data(), changed.size(), {});
        // A reader may refuse the extra byte, and then there is no font to ask about. Only where
        // it still reads the file must the search come back empty.
        if (other.ok) {
            EXPECT_FALSE(OptionsThatWriteBack(format, other, changed.data(), changed.size(), c.path)) << c.format;
        }
    }
    // A format that leaves compression to the name: the unpacked bytes are
    // compared, and only where the name and the file agree on gzip.
    const WriteResult bdf = WriteFont(testsupport::Format("bdf"), font, {});
    ASSERT_TRUE(bdf.ok) << bdf.error;
    const Bytes packedBdf = GzipBytes(bdf.bytes.data(), bdf.bytes.size());
    const ReadResult fromPacked = ReadFont(testsupport::Format("bdf"), packedBdf.data(), packedBdf.size(), {});
    ASSERT_TRUE(fromPacked.ok) << fromPacked.error;
    const struct {
        const Bytes &file;
        const char *path;
        bool writesBack;
    } packing[] = {{packedBdf, "font.bdf.gz", true}, {packedBdf, "font.bdf", false}, {bdf.bytes, "font.bdf.gz", false}};
    // The font read from the packed file is used for all three cases. Only the file's bytes and
    // its name vary, so a different answer can come from nothing else.
    for (const auto &c : packing)
        EXPECT_EQ(OptionsThatWriteBack(testsupport::Format("bdf"), fromPacked, c.file.data(), c.file.size(), c.path)
                      .has_value(),
                  c.writesBack)
            << c.path;

    // A valid array of one glyph that reads well, but its spacing and missing header comment are
    // not what the writer produces. Saving over it would lose the hand-made layout, so no options
    // may be found.
    const Bytes handWritten = testsupport::ToBytes("const unsigned char f[8] = {0x18,0x3c,0x66,0x7e,0x66,0x66,0x66,0};\n");
    const ReadResult hand = ReadFont(testsupport::Format("c"), handWritten.data(), handWritten.size(), {});
    ASSERT_TRUE(hand.ok) << hand.error;
    EXPECT_FALSE(OptionsThatWriteBack(testsupport::Format("c"), hand, handWritten.data(), handWritten.size(), "f.c"));
}
