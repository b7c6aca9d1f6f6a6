// Font sheets against Qt's own picture codecs: layouts written and found
// again, what counts as ink, pictures refused before they are decoded, and
// the file ends of an import and export.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <zlib.h>

#include "core/FontFile.h"
#include "support/FileBytes.h"
#include "support/Formats.h"
#include "support/ScratchDir.h"

using namespace rastrel;
using testsupport::Bytes;
using testsupport::Options;
using testsupport::RandomFont;
using testsupport::WriteAs;

namespace {

// QBuffer gives QImage a device that appends to `bytes`, so the tests get a file's bytes from Qt's
// own codec without touching the disk. `format` is Qt's codec name, "png" or "bmp" here.
Bytes Encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return Bytes(bytes.begin(), bytes.end());
}

// No format is named, so Qt picks the codec from the bytes themselves. Bytes it cannot decode give
// a null image of size 0 x 0, which then fails a test's size or pixel checks instead of throwing.
QImage Decode(const Bytes &bytes)
{
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
}

// Either sheet format reads both pictures.
ReadResult Read(const Bytes &bytes, int columns = 0)
{
    // Zero columns sends no option at all, so the reader has to find the layout from the picture's
    // size; a positive number is passed on as --columns.
    return testsupport::ReadAs("png", bytes, columns > 0 ? Options({{"columns", std::to_string(columns)}}) : OptionValues{});
}

// One sheet layout and the picture size it must give: width is columns * 8 * scale and height is
// count / columns * 8 * scale. For 96 glyphs in 32 columns at scale 3 that is 32 * 24 = 768 by 3 *
// 24 = 72.
struct LayoutCase {
    int32_t count;
    int columns;
    int scale;
    const char *format;
    int width, height;
};

class SheetLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SheetLayout, WrittenAtItsSizeAndReadBack)
{
    const LayoutCase &c = GetParam();
    // The second argument comes from the case's own numbers, 25617 for 256 glyphs, 16 columns and
    // scale 1, so the PNG and BMP cases of one layout ask for the same font.
    const Font font = RandomFont(c.count, static_cast<uint32_t>(c.count * 100 + c.columns + c.scale));
    const WriteResult written = WriteAs(
        c.format, font, Options({{"columns", std::to_string(c.columns)}, {"scale", std::to_string(c.scale)}}));
    ASSERT_TRUE(written.ok) << written.error;
    // Qt decodes the sheet here, independently of the project's reader, so a mistake shared by
    // writer and reader still shows up in the size or depth.
    const QImage image = Decode(written.bytes);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.depth(), 1);
    // Neither columns nor scale is passed back in: the reader must work both out from the
    // picture's size, and an unambiguous full sheet must leave no note.
    const ReadResult read = Read(written.bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font, font);
    EXPECT_TRUE(read.notes.empty());
}

// Sizes are written out by hand instead of computed in the test, so a wrong formula cannot agree
// with itself. The 256 x 256 case matters most: at scale 1 it would be 1024 cells, so only scale 2
// gives a sheet of 256.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetLayout,
                         ::testing::Values(LayoutCase{256, 16, 1, "png", 128, 128},
                                           LayoutCase{256, 32, 1, "png", 256, 64},
                                           LayoutCase{96, 16, 1, "png", 128, 48},
                                           LayoutCase{96, 32, 1, "png", 256, 24},
                                           LayoutCase{256, 16, 2, "png", 256, 256},
                                           LayoutCase{96, 32, 3, "png", 768, 72},
                                           LayoutCase{256, 16, 8, "png", 1024, 1024},
                                           LayoutCase{256, 16, 1, "bmp", 128, 128},
                                           LayoutCase{96, 32, 2, "bmp", 512, 48}));

TEST(SheetWrite, BlackInkOnWhite)
{
    Font font;
    font.count = 96;
    font.bytes[8 * 33] = 0x80;  // top left pixel of index 33, cell (1, 2) at 16 columns
    const QImage image = Decode(WriteAs("png", font, Options({{"scale", "2"}})).bytes);
    // At scale 2 one font pixel becomes a 2 x 2 block, so the single set bit covers x 16-17 and y
    // 32-33. Opposite corners of the block are checked, then x = 18, the next font pixel, which
    // must be paper.
    EXPECT_EQ(image.pixel(16 + 0, 32 + 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(16 + 1, 32 + 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(16 + 2, 32 + 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(SheetRead, InkIsDarkerThanMidGreyOverWhite)
{
    // One 16 x 16 sheet of grey, colour and transparent pixels in glyph 0's top row.
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(qRgba(255, 255, 255, 255));
    // From the left, over white: 127 is ink, 128 is not, blue is, yellow is not, clear is not,
    // black at alpha 200 comes to about 55 and is, black at alpha 50 comes to about 205 and is
    // not, and black is. That gives 10100101, or 0xa5.
    const QRgb pixels[8] = {qRgb(127, 127, 127), qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(255, 255, 0),
                            qRgba(0, 0, 0, 0),   qRgba(0, 0, 0, 200), qRgba(0, 0, 0, 50), qRgb(0, 0, 0)};
    for (int x = 0; x < 8; ++x)
        image.setPixel(x, 0, pixels[x]);
    for (const char *format : {"png", "bmp"}) {
        // Converting to RGB32 drops the alpha but keeps the colour, so the three see-through
        // blacks all become solid black and the low four bits are set: 0xaf. The comparison goes
        // through std::string because comparing two `const char *` would compare addresses.
        const ReadResult read = Read(Encode(format == std::string("bmp") ? image.convertToFormat(QImage::Format_RGB32) : image, format));
        ASSERT_TRUE(read.ok) << read.error;
        // Blue is dark (grey 29); yellow is light; the BMP has no alpha (transparent black is black there).
        EXPECT_EQ(read.font.bytes[0], format == std::string("bmp") ? 0xaf : 0xa5) << format;
    }
    // Grey-scale and palette pictures read the same way.
    const ReadResult grey = Read(Encode(image.convertToFormat(QImage::Format_Grayscale8), "png"));
    ASSERT_TRUE(grey.ok) << grey.error;
    // Only the two end pixels, grey 127 and solid black, are checked. The mask leaves out the six
    // between, whose values depend on how Qt turns colour and alpha into grey.
    EXPECT_EQ(grey.font.bytes[0] & 0x81, 0x81);
}

TEST(SheetRead, ColumnsGivenOrFound)
{
    const Font font = RandomFont(256, 77);
    const Bytes sheet = WriteAs("png", font, Options({{"columns", "32"}})).bytes;  // 256 x 64
    // Given columns set the cell size: 256 / 32 makes 8-pixel cells, eight rows of them and 256
    // glyphs, the same layout the sheet was written in.
    EXPECT_EQ(Read(sheet, 32).font, font);
    // 16 columns of 16-pixel cells make four rows: 64 cells, too few for 96 characters.
    const ReadResult few = Read(sheet, 16);
    EXPECT_FALSE(few.ok);
    EXPECT_NE(few.error.find("the sheet holds codes 0-63"), std::string::npos) << few.error;
}

// Half of a 256-glyph sheet at scale 2 is its 128 cells there, never 512
// quarter glyphs at scale 1; --scale or --columns give any other layout, and
// --invert reads light glyphs on a dark ground.
TEST(SheetRead, ScaleFoundOrGivenAndLightInk)
{
    const Font font = RandomFont(256, 41);
    const QImage whole = Decode(WriteAs("png", font, Options({{"scale", "2"}})).bytes);  // 256 x 256
    // The top eight rows of 16-pixel cells are codes 0-127. At scale 1 the same 256 x 128 pixels
    // would be 32 x 16 = 512 cells, which is no sheet size.
    const Bytes half = Encode(whole.copy(0, 0, 256, 128), "png");
    Font ascii;
    ascii.count = 96;
    // A 96-glyph font starts at code 32, so its bytes are the full font's bytes 256 to 1023, eight
    // per glyph.
    std::copy(font.bytes.begin() + 8 * 32, font.bytes.begin() + 8 * 128, ascii.bytes.begin());
    const ReadResult found = Read(half);
    ASSERT_TRUE(found.ok) << found.error;
    EXPECT_EQ(found.font, ascii);

    // Nine rows make 144 cells at scale 2 and 576 at scale 1, neither of them a sheet of 96, 128
    // or 256, so without options it is refused. Scale and count together tell the reader to take
    // codes 32-127 and leave the ninth row.
    const Bytes odd = Encode(whole.copy(0, 0, 256, 144), "png");  // 16 x 9 cells at scale 2
    EXPECT_FALSE(Read(odd).ok);
    const ReadResult scaled = testsupport::ReadAs("png", odd, Options({{"scale", "2"}, {"count", "96"}}));
    ASSERT_TRUE(scaled.ok) << scaled.error;
    EXPECT_EQ(scaled.font, ascii);
    // Scale 3 asks for 24-pixel cells, and 256 / 24 leaves a remainder of 16, so the reader must
    // refuse the width and not round the columns down.
    const ReadResult bad = testsupport::ReadAs("png", odd, Options({{"scale", "3"}}));
    EXPECT_NE(bad.error.find("256 pixels wide does not make whole columns of 24-pixel cells"), std::string::npos)
        << bad.error;

    QImage negative = whole;
    negative.invertPixels();
    const ReadResult light = testsupport::ReadAs("png", Encode(negative, "png"), Options({{"invert", ""}}));
    ASSERT_TRUE(light.ok) << light.error;
    EXPECT_EQ(light.font, font);
    // Light glyphs on a transparent ground: what is transparent is ground.
    QImage clear = whole.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            clear.setPixel(x, y, qGray(clear.pixel(x, y)) < 128 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
    const ReadResult overGround = testsupport::ReadAs("png", Encode(clear, "png"), Options({{"invert", ""}}));
    ASSERT_TRUE(overGround.ok) << overGround.error;
    EXPECT_EQ(overGround.font, font);
}

TEST(SheetRead, ASheetOf128CellsGivesCodes32To127)
{
    QImage image(128, 64, QImage::Format_Mono);  // 16 x 8 cells, codes 0-127
    // Index 0 is made paper and index 1 ink, so fill(0) blanks the sheet and setting a pixel to 1
    // draws. Without this table a mono QImage has 0 as black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    // Code 65 sits in column 1, row 4, so the pixel is (8, 32).
    image.setPixel(8 * (65 % 16), 8 * (65 / 16), 1);  // "A"'s cell, top left
    const ReadResult read = Read(Encode(image, "png"));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, 96);
    // The font read back starts at code 32, so "A" is at index 65 - 32 = 33, not at 65.
    EXPECT_EQ(read.font.bytes[8 * 33], 0x80);
    // Codes 0-31 are blank here, yet they still count as left out. A second note comes only when
    // one of them holds ink, as the next test shows.
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0], "took codes 32-127; 32 other glyphs were left out");
}

// Glyphs below 32 on a 128-cell sheet are said, and asked for they come in
// at their codes with 128-255 blank, as from a 128-glyph console font.
TEST(SheetRead, ASheetOf128CellsGivesItsLowCodesWhenAsked)
{
    QImage image(128, 64, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    image.setPixel(8 * 1, 0, 1);                       // code 1, top left
    // Code 127 is the last cell, column 15 of row 7, and its bottom right pixel is (127, 63), the
    // last of the picture. It catches a reader that stops a row or a column short.
    image.setPixel(8 * (127 % 16) + 7, 8 * 7 + 7, 1);  // code 127, bottom right
    const Bytes png = Encode(image, "png");
    const ReadResult ascii = Read(png);
    ASSERT_TRUE(ascii.ok) << ascii.error;
    EXPECT_EQ(ascii.font.count, 96);
    // The low glyph at code 1 adds the second note; the first is the usual count of glyphs left
    // out.
    ASSERT_EQ(ascii.notes.size(), 2u);
    EXPECT_EQ(ascii.notes[1], "the sheet's codes 0-31 hold glyphs: --count 256 takes them");
    const ReadResult all = testsupport::ReadAs("png", png, Options({{"count", "256"}}));
    ASSERT_TRUE(all.ok) << all.error;
    EXPECT_EQ(all.font.count, 256);
    // With 256 glyphs the index is the code itself, without the offset of 32 that the 96-glyph
    // font has. Code 127's last row is byte 1023, and from byte 1024 on the sheet had nothing to
    // give.
    EXPECT_EQ(all.font.bytes[8 * 1], 0x80);
    EXPECT_EQ(all.font.bytes[8 * 127 + 7], 0x01);
    EXPECT_TRUE(std::all_of(all.font.bytes.begin() + 8 * 128, all.font.bytes.end(), [](uint8_t b) { return b == 0; }));
}

// Appends four bytes, highest first for PNG (shifts 24, 16, 8, 0) or lowest first for BMP (0, 8,
// 16, 24). For example 62 becomes 00 00 00 3e or 3e 00 00 00.
void PutU32(Bytes &out, uint32_t value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

// A PNG whose header claims width x height, with one tiny IDAT chunk.
// A grey PNG of `depth` bits with `idat` as its compressed pixels, and an
// sRGB chunk when asked.
Bytes GreyPng(uint32_t width, uint32_t height, uint8_t depth, const Bytes &idat, bool srgb = false)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG chunk's length counts only its data, while its CRC covers the four type letters and
    // the data together. `typed` joins the two so that one crc32 call can run over both; with a
    // wrong CRC a picture could be refused for that instead of for what the test is about.
    auto chunk = [&png](const char *type, const Bytes &data) {
        PutU32(png, static_cast<uint32_t>(data.size()), true);
        Bytes typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        png.insert(png.end(), typed.begin(), typed.end());
        PutU32(png, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))), true);
    };
    Bytes header;
    PutU32(header, width, true);
    PutU32(header, height, true);
    // After the depth come colour type 0 (grey), then the compression, filter and interlace
    // methods, which are 0 as well.
    header.insert(header.end(), {depth, 0, 0, 0, 0});  // grey
    chunk("IHDR", header);
    // PNG requires sRGB to come before the pixel data, so it is written between IHDR and IDAT.
    if (srgb)
        chunk("sRGB", {0});  // perceptual
    chunk("IDAT", idat);
    chunk("IEND", {});
    return png;
}

// A header claiming a size, and pixels of nothing.
Bytes ClaimingPng(uint32_t width, uint32_t height)
{
    // At one bit per pixel, 100000 x 100000 would decode to 1.25 GB, so these few bytes can only
    // be refused cheaply if the size is judged from the header.
    return GreyPng(width, height, 1, {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
}

// A one-bit BMP that ends after its palette: 14 bytes of file header, 40 of picture header and 8
// of palette make the 62 written as both file size and pixel start. Whatever size it claims, no
// pixel rows follow.
Bytes ClaimingBmp(int32_t width, int32_t height)
{
    Bytes bmp = {'B', 'M'};
    PutU32(bmp, 62, false);
    PutU32(bmp, 0, false);
    PutU32(bmp, 62, false);
    PutU32(bmp, 40, false);
    PutU32(bmp, static_cast<uint32_t>(width), false);
    PutU32(bmp, static_cast<uint32_t>(height), false);
    bmp.insert(bmp.end(), {1, 0, 1, 0});  // planes, bits
    for (int i = 0; i < 6; ++i)
        PutU32(bmp, 0, false);
    bmp.insert(bmp.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    return bmp;
}

// A 128 x 64 BMP (8 rows of 16 cells) of zero pixels: a Windows header with
// `masks` after its first 40 bytes (in it when it is longer), or the 12-byte
// OS/2 one; then the whole palette for 8 bits or fewer, white first. The
// pixels start there unless `pixelStart` says otherwise.
struct BmpFields {
    // The tests fill this struct by position in brace lists, so the order of the fields matters.
    // The sizes used are 12 for OS/2, 40, and 56, where four masks lie inside the header.
    uint32_t headerSize = 40;
    uint16_t planes = 1;
    uint16_t bits = 1;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;
    // A negative value means "straight after the tables". Zero or more is written as it stands,
    // even when it points into the headers.
    int64_t pixelStart = -1;
};

Bytes MadeBmp(const BmpFields &f)
{
    const uint32_t width = 128, height = 64;
    // BMP rows are padded to whole four-byte words: 128 pixels take 16 bytes at 1 bit, 64 at 4
    // bits and 256 at 16 bits.
    const uint32_t stride = (width * f.bits + 31) / 32 * 4;
    const uint32_t entry = f.headerSize == 12 ? 3 : 4;
    // Shifting by the bit depth multiplies the entry size by the number of colours: 4 << 1 is 8
    // bytes and 4 << 8 is 1024. Deeper pictures hold colours in the pixels and get no palette.
    const uint32_t palette = f.bits <= 8 ? entry << f.bits : 0;
    const uint32_t masks = 4 * static_cast<uint32_t>(f.masks.size());
    // Masks after a 40-byte header add to it, while a 56-byte header already holds them, and the
    // larger of the two covers both. Three masks after 40 bytes end at 14 + 52 = 66; four masks in
    // a 56-byte header end at 14 + 56 = 70.
    const uint32_t tables = 14 + std::max(f.headerSize, 40 + masks) + palette;
    const uint32_t start = f.pixelStart >= 0 ? static_cast<uint32_t>(f.pixelStart) : tables;
    Bytes bmp = {'B', 'M'};
    // The larger of the two starts is used so that a pixelStart inside the headers changes only
    // the offset field. The tables and a full set of pixels are still in the file, so the refusal
    // is about the offset and not about missing bytes.
    PutU32(bmp, std::max(start, tables) + stride * height, false);
    PutU32(bmp, 0, false);
    PutU32(bmp, start, false);
    PutU32(bmp, f.headerSize, false);
    auto put16 = [&bmp](uint32_t value) { bmp.insert(bmp.end(), {uint8_t(value), uint8_t(value >> 8)}); };
    // The OS/2 header stores width and height in 16 bits each; the longer headers use 32.
    if (f.headerSize == 12) {
        put16(width);
        put16(height);
    } else {
        PutU32(bmp, width, false);
        PutU32(bmp, height, false);
    }
    put16(f.planes);
    put16(f.bits);
    if (f.headerSize >= 40) {
        PutU32(bmp, f.compression, false);
        for (int i = 0; i < 5; ++i)
            PutU32(bmp, 0, false);  // image size, resolution, colours used and important
    }
    for (uint32_t mask : f.masks)
        PutU32(bmp, mask, false);
    // Entry 0 is white and the pixels are zero, so a palette picture reads as blank paper. With no
    // palette the count is 0 and nothing is written.
    for (uint32_t i = 0; i < palette / entry; ++i) {
        const uint8_t grey = i == 0 ? 255 : 0;
        bmp.insert(bmp.end(), {grey, grey, grey});
        if (entry == 4)
            bmp.push_back(0);
    }
    // Zeros fill a gap before the pixels as well as the pixels themselves.
    bmp.resize(std::max(start, tables) + stride * height, 0);
    return bmp;
}

// The BMP compression value that says the colour masks are given in the file.
constexpr uint32_t kBitfields = 3;

// The front half keeps the PNG signature, so the bytes are still taken for a PNG and the failure
// comes from decoding them.
Bytes CutPng()
{
    Bytes png = WriteAs("png", RandomFont(256, 3)).bytes;
    png.resize(png.size() / 2);
    return png;
}

// Masks, palettes and offsets that a BMP may have are read: zero pixels
// under 5-6-5 masks are black, under masks with alpha transparent, and
// pixels may start past the palette.
TEST(SheetRead, BmpFieldsInRangeAreRead)
{
    // `row` is the top row expected of the first glyph: 0xff where zero pixels mean black, 0x00
    // where they mean white or clear. The gap case moves the pixels from byte 62 to byte 100.
    const struct {
        const char *name;
        BmpFields fields;
        uint8_t row;
    } cases[] = {
        {"16-bit 5-6-5", {40, 1, 16, kBitfields, {0xf800, 0x07e0, 0x001f}}, 0xff},
        {"32-bit with alpha", {56, 1, 32, kBitfields, {0xff0000, 0xff00, 0xff, 0xff000000}}, 0x00},
        {"a gap before the pixels", {40, 1, 1, 0, {}, 100}, 0x00},
        {"OS/2", {12, 1, 4, 0, {}}, 0x00},
    };
    for (const auto &c : cases) {
        const ReadResult read = Read(MadeBmp(c.fields));
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.font.bytes[0], c.row) << c.name;
        // Only the picture whose every alpha is 0 says so.
        const bool transparent = c.fields.masks.size() == 4;
        // The notes are searched rather than counted, because a 128-cell sheet also brings its
        // note about codes left out.
        const bool said = std::any_of(read.notes.begin(), read.notes.end(), [](const std::string &note) {
            return note.find("every pixel of the picture is transparent") != std::string::npos;
        });
        EXPECT_EQ(said, transparent) << c.name;
    }
}

// 16-bit grey with no colour space named is judged by the values written,
// as 8-bit grey is: a quarter grey is ink, not lightened into paper. Grey
// that names sRGB is judged in sRGB, as 8-bit grey is, not darkened.
TEST(SheetRead, SixteenBitGreyIsJudgedAsWritten)
{
    Bytes rows;
    for (int y = 0; y < 128; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < 128; ++x) {
            // Pixels 0 and 1 are darker than mid-grey, pixel 2 is lighter and the rest are white,
            // which gives 11000000, or 0xc0. Taken as linear light, 0x4040 would brighten to about
            // 137 of 255 and be lost; darkened the other way, 0x9000 would fall to about 71 and
            // become ink.
            const uint16_t grey = y > 0 ? 0xffff : x == 0 ? 0x4040 : x == 1 ? 0x7000 : x == 2 ? 0x9000 : 0xffff;
            // PNG stores 16-bit samples with the high byte first.
            rows.insert(rows.end(), {static_cast<uint8_t>(grey >> 8), static_cast<uint8_t>(grey)});
        }
    }
    Bytes packed(compressBound(static_cast<uLong>(rows.size())));
    // `length` goes in as the room available and comes back as the bytes used, so `packed` has to
    // be cut to it before it becomes the IDAT data.
    uLongf length = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress(packed.data(), &length, rows.data(), static_cast<uLong>(rows.size())), Z_OK);
    packed.resize(length);
    for (const bool srgb : {false, true}) {
        const ReadResult read = Read(GreyPng(128, 128, 16, packed, srgb));
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.font.bytes[0], 0xc0) << (srgb ? "sRGB" : "no colour space");
        EXPECT_EQ(read.font.bytes[1], 0x00) << (srgb ? "sRGB" : "no colour space");
    }
}

struct BadSheet {
    // The name becomes part of the gtest name, so it has to be unique and made of letters, digits
    // and underscores.
    const char *name;
    Bytes bytes;
    int columns;
    // A part of the expected error, not all of it, so a case can pin just the words that tell its
    // refusal from the others.
    const char *reason;
};

class SheetBadInput : public ::testing::TestWithParam<BadSheet> {};

TEST_P(SheetBadInput, IsRefusedWithItsReason)
{
    const BadSheet &bad = GetParam();
    const ReadResult read = Read(bad.bytes, bad.columns);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find(bad.reason), std::string::npos) << read.error;
    // Messages are shown as one line, so a reason must not carry a line break, even when part of
    // it comes from a library.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

// Offsets are chosen just short of the limit: an 8-bit palette ends at 54 + 1024 = 1078, and 1074
// points at its last entry. The OS/2 tables end at 14 + 12 + 6 = 32. "photo" makes 768 cells at
// scale 1, 192 at 2, 48 at 4 and 12 at 8, so no scale fits. The plain QImage cases leave their
// pixels unset, as those refusals rest on size alone.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetBadInput,
    ::testing::Values(
        BadSheet{"not_a_picture", testsupport::ToBytes("GIF89a"), 0, "not a PNG or BMP picture"},
        BadSheet{"png_100000_square", ClaimingPng(100000, 100000), 0, "100000 x 100000 pixels, too large"},
        BadSheet{"png_tall", ClaimingPng(8, 1000000), 0, "too large"},
        BadSheet{"bmp_4000_square", ClaimingBmp(4000, 4000), 0, "4000 x 4000 pixels, too large"},
        BadSheet{"bmp_100000_square", ClaimingBmp(100000, 100000), 0, "100000 x 100000 pixels, too large"},
        BadSheet{"bmp_pixels_missing", ClaimingBmp(128, 128), 0, "cannot read the picture: the pixels are cut short"},
        BadSheet{"png_cut", CutPng(), 0, "cannot read the picture"},
        BadSheet{"bmp_no_width", ClaimingBmp(0, 8), 16, "cannot read the picture"},
        BadSheet{"bmp_no_height", ClaimingBmp(16, 0), 0, "cannot read the picture"},
        BadSheet{"bmp_pixels_among_the_headers", MadeBmp({40, 1, 1, 0, {}, 4}), 0,
                 "cannot read the picture: the pixels are said to start at byte 4, inside the headers and palette, "
                 "which take 62 bytes"},
        BadSheet{"bmp_pixels_among_the_palette", MadeBmp({40, 1, 8, 0, {}, 54 + 4 * 255}), 0,
                 "start at byte 1074, inside the headers and palette, which take 1078 bytes"},
        BadSheet{"bmp_pixels_among_the_masks", MadeBmp({40, 1, 32, kBitfields, {0xff0000, 0xff00, 0xff}, 54}), 0,
                 "start at byte 54, inside the headers, which take 66 bytes"},
        BadSheet{"bmp_os2_pixels_among_the_palette", MadeBmp({12, 1, 1, 0, {}, 26}), 0,
                 "start at byte 26, inside the headers and palette, which take 32 bytes"},
        BadSheet{"bmp_masks_zero", MadeBmp({40, 1, 32, kBitfields, {0, 0, 0}}), 0,
                 "cannot read the picture: the BMP's red mask holds no bits"},
        BadSheet{"bmp_blue_mask_zero", MadeBmp({40, 1, 16, kBitfields, {0xf800, 0x07e0, 0}}), 0,
                 "the BMP's blue mask holds no bits"},
        BadSheet{"bmp_masks_overlap", MadeBmp({40, 1, 32, kBitfields, {0xff0000, 0xffff00, 0xff}}), 0,
                 "the BMP's red and green masks share bits"},
        BadSheet{"bmp_alpha_mask_overlaps", MadeBmp({56, 1, 32, kBitfields, {0xff0000, 0xff00, 0xff, 0xff}}), 0,
                 "the BMP's blue and alpha masks share bits"},
        BadSheet{"bmp_mask_in_two_runs", MadeBmp({40, 1, 32, kBitfields, {0xf0000f, 0xff00, 0xff0}}), 0,
                 "the BMP's red mask is not one run of bits"},
        BadSheet{"bmp_mask_past_the_pixel", MadeBmp({40, 1, 16, kBitfields, {0x1f0000, 0x07e0, 0x1f}}), 0,
                 "the BMP's red mask has bits outside the 16-bit pixels"},
        BadSheet{"bmp_no_planes", MadeBmp({40, 0, 1, 0, {}}), 0,
                 "cannot read the picture: the BMP header gives 0 colour planes; a BMP picture has 1"},
        BadSheet{"bmp_two_planes", MadeBmp({40, 2, 1, 0, {}}), 0, "the BMP header gives 2 colour planes"},
        BadSheet{"bmp_os2_three_planes", MadeBmp({12, 3, 1, 0, {}}), 0, "the BMP header gives 3 colour planes"},
        BadSheet{"odd_size", Encode(QImage(100, 100, QImage::Format_Mono), "png"), 0,
                 "a 100 x 100 picture does not divide into 8 x 8 cells"},
        BadSheet{"columns_do_not_divide", Encode(QImage(128, 128, QImage::Format_Mono), "png"), 5,
                 "128 pixels wide does not make 5 columns"},
        BadSheet{"one_column_does_not_divide", Encode(QImage(100, 100, QImage::Format_Mono), "png"), 1,
                 "a picture 100 pixels wide does not make 1 column of 8 x 8 cells"},
        BadSheet{"rows_do_not_divide", Encode(QImage(256, 40, QImage::Format_Mono), "png"), 16,
                 "40 pixels high does not make whole rows of 16-pixel cells"},
        BadSheet{"too_few_cells", Encode(QImage(64, 64, QImage::Format_Mono), "png"), 0,
                 "a 64 x 64 picture makes no sheet of 96, 128 or 256 cells of 8 x 8 pixels at a scale of 1 to 8 "
                 "(8 x 8 cells at scale 1): --columns or --scale says how it is laid out"},
        BadSheet{"photo", Encode(QImage(256, 192, QImage::Format_RGB32), "png"), 0,
                 "a 256 x 192 picture makes no sheet"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SheetWrite, ColumnsAndScaleOutsideTheirRangesAreRefused)
{
    EXPECT_FALSE(WriteAs("png", RandomFont(96, 1), Options({{"columns", "20"}})).ok);
    // The columns are valid here, so the error has to be about the scale, one past its upper end.
    const WriteResult written = WriteAs("png", RandomFont(96, 1), Options({{"columns", "16"}, {"scale", "9"}}));
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "a sheet's scale is 1 to 8, not 9");
}

// gtest builds a new fixture object for each test, so the two tests do not share a `scratch_`.
class FontFiles : public ::testing::Test {
protected:
    testsupport::ScratchDir scratch_{"rastrel-sheets"};
};

TEST_F(FontFiles, ExportThenImportEveryWritableReadableFormat)
{
    const Font font = RandomFont(256, 31);
    for (const FormatDescriptor *format : AllFormats()) {
        // A round trip needs both directions, so formats that can only be read or only be written
        // are skipped.
        if (!format->Readable() || !format->Writable())
            continue;
        // Each extension gets its own file, since the name can decide how the file is written, as
        // with ".psf" and ".psf.gz".
        for (const std::string &ext : format->extensions) {
            const std::string path = scratch_.Path("font" + ext);
            std::string error;
            ASSERT_TRUE(ExportFontFile(path, *format, font, {}, error)) << ext << ": " << error;
            // Read back as the command line does, the format found from the name.
            Bytes bytes;
            ASSERT_TRUE(ReadWholeFile(path.c_str(), kMaxInputBytes, bytes)) << ext;
            // Addresses are compared: detection must return the very descriptor from AllFormats(),
            // not one that looks like it.
            EXPECT_EQ(&DetectInputFormat(path, bytes.data(), bytes.size()), format) << ext;
            const ReadResult read = ReadFont(*format, bytes.data(), bytes.size(), {});
            ASSERT_TRUE(read.ok) << ext << ": " << read.error;
            EXPECT_EQ(read.font, font) << ext;
        }
    }
    // ".gz" names are compressed.
    EXPECT_EQ(testsupport::FileBytes(scratch_.Path("font.psf.gz")).at(0), 0x1f);
    EXPECT_EQ(testsupport::FileBytes(scratch_.Path("font.psf")).at(0), 0x72);
}

TEST_F(FontFiles, FailedExportLeavesTheFileAsItWas)
{
    const std::string path = scratch_.Path("keep.c");
    const Bytes old = {'o', 'l', 'd'};
    // An existing file is put in place first, because the test is about what a failed export does
    // to it.
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), old.data(), old.size()));
    std::string error;
    // The name option is no valid array name, so the export fails over its content, not over the
    // path. Opening and emptying the file before that failure would lose "old".
    EXPECT_FALSE(ExportFontFile(path, testsupport::Format("c"), RandomFont(96, 2), Options({{"name", "not a name"}}), error));
    EXPECT_NE(error.find("cannot name an array"), std::string::npos) << error;
    EXPECT_EQ(testsupport::FileBytes(path), old);
}

}  // namespace

namespace {

// The sheet fuzzer's seed and regression inputs: a font or a one-line reason.
TEST(SheetFuzzInputs, AnswerWithAFontOrOneLine)
{
    namespace fs = std::filesystem;
    // Counts the inputs so that a wrong FUZZ_DIR or empty folders fail at the end, instead of
    // passing with nothing tested.
    int files = 0;
    for (const char *folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(FUZZ_DIR) / folder / "png";
        if (!fs::is_directory(dir))
            continue;
        for (const auto &entry : fs::directory_iterator(dir)) {
            const Bytes bytes = testsupport::FileBytes(entry.path());
            ++files;
            // 0 lets the reader find the layout, 16 is a usual width, and 7 is one that few
            // pictures divide into. Success is not required here: a font leaves no line break in
            // the error, and neither may a refusal.
            for (int columns : {0, 16, 7}) {
                const ReadResult read = Read(bytes, columns);
                EXPECT_EQ(read.error.find('\n'), std::string::npos) << entry.path() << ": " << read.error;
            }
            // Seed inputs must read with the layout found, while regression inputs may be refused
            // as long as the reason stays on one line.
            if (folder == std::string("corpus")) {
                EXPECT_TRUE(Read(bytes).ok) << entry.path() << ": every seed sheet reads";
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
