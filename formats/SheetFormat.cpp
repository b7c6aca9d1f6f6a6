// Font sheets: cells of 8 x 8 picture pixels times a scale, in rows. The
// columns or the scale are given, or found: the one scale that makes 96, 128
// or 256 cells. Any depth; a pixel darker than mid grey (over white, where it
// is transparent) is ink, or lighter with the invert option. A sheet of
// exactly 96 cells holds the codes 32-127; any other holds code i in cell i,
// row by row. Written: 16 or 32 columns, each font pixel a square of `scale`
// picture pixels, black ink on white, one bit per pixel.

#include "formats/SheetFormat.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "formats/ByteOrder.h"
#include "formats/FormatRegistry.h"
#include "formats/GlyphTable.h"
#include "formats/Plural.h"

namespace rastrel {

namespace {

// A decoded picture, 4 bytes a pixel: red, green, blue, alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Dark ink is composed over white paper where the picture is
    // transparent, light ink over a black ground.
    bool IsInk(int x, int y, bool lightInk) const
    {
        const uint8_t *p = &rgba[4 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x))];
        const int grey = (p[0] * 11 + p[1] * 16 + p[2] * 5) / 32;
        const int ground = lightInk ? 0 : 255;
        const int composed = (grey * p[3] + ground * (255 - p[3])) / 255;
        return lightInk ? composed >= 128 : composed < 128;
    }

    // Some writers give an alpha channel and leave it 0 throughout, meaning
    // unused: such a picture reads as blank, which is worth a word.
    bool WhollyTransparent() const
    {
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] != 0)
                return false;
        return true;
    }
};

std::string Size(int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// A picture's size is checked before its pixels are decoded.
bool CheckSize(int64_t width, int64_t height, std::string &error)
{
    if (width <= 0 || height <= 0) {
        error = "cannot read the picture: it is " + Size(width, height) + " pixels";
        return false;
    }
    if (width > kMaxSheetSide || height > kMaxSheetSide || width * height > kMaxSheetPixels) {
        error = "the picture is " + Size(width, height) + " pixels, too large for a font sheet (at most " +
                std::to_string(kMaxSheetSide) + " a side and " + std::to_string(kMaxSheetPixels >> 20) +
                " million in all)";
        return false;
    }
    return true;
}

// --- PNG, through libpng's simplified reader -------------------------------

bool IsPng(const uint8_t *data, size_t size) { return size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0; }

bool DecodePng(const uint8_t *data, size_t size, Picture &picture, std::string &error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("cannot read the picture: ") + image.message;
        return false;
    }
    if (!CheckSize(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // 16-bit samples that name no colour space are sRGB, as 8-bit ones are:
    // taken for linear light (libpng's own rule) a dark grey would be
    // brightened into paper. Samples that name a gamma or sRGB keep it.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        error = std::string("cannot read the picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// --- BMP, by hand ------------------------------------------------------------

bool IsBmp(const uint8_t *data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

constexpr size_t kBmpFileHeader = 14;
constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpBitfields = 3;

// One channel of a pixel under a bit mask, scaled to 0-255.
uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    const uint32_t top = mask >> shift;
    return static_cast<uint8_t>(uint64_t((pixel & mask) >> shift) * 255 / top);
}

bool BmpFailure(std::string &error, const std::string &why)
{
    error = "cannot read the picture: " + why;
    return false;
}

// Bit masks give a pixel its colours only when red, green and blue each have
// bits, every mask is one run of bits within the pixel, and no two share a
// bit; any other set makes every pixel one colour, or colours of nothing.
bool UsableMasks(const uint32_t masks[4], uint32_t bits, std::string &why)
{
    static const char *const kNames[4] = {"red", "green", "blue", "alpha"};
    const uint32_t pixel = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    for (int i = 0; i < 4; ++i) {
        const uint32_t mask = masks[i];
        const std::string name = std::string("the BMP's ") + kNames[i] + " mask";
        if (mask == 0) {
            if (i == 3)
                continue;  // no alpha: every pixel is opaque
            why = name + " holds no bits";
            return false;
        }
        if ((mask & ~pixel) != 0) {
            why = name + " has bits outside the " + std::to_string(bits) + "-bit pixels";
            return false;
        }
        uint32_t run = mask;
        while (!(run & 1))
            run >>= 1;
        if ((run & (run + 1)) != 0) {
            why = name + " is not one run of bits";
            return false;
        }
        for (int j = 0; j < i; ++j)
            if ((mask & masks[j]) != 0) {
                why = std::string("the BMP's ") + kNames[j] + " and " + kNames[i] + " masks share bits";
                return false;
            }
    }
    return true;
}

// Uncompressed BMP of 1, 4, 8, 16, 24 or 32 bits a pixel, with the OS/2 or
// any Windows header, bottom-up or top-down.
bool DecodeBmp(const uint8_t *data, size_t size, Picture &picture, std::string &error)
{
    if (size < kBmpFileHeader + 12)
        return BmpFailure(error, "the BMP header is cut short");
    const uint32_t pixelStart = Little32(data + 10);
    const uint32_t headerSize = Little32(data + 14);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 256))
        return BmpFailure(error, "the BMP header size " + std::to_string(headerSize) + " is unknown");
    if (size < kBmpFileHeader + headerSize)
        return BmpFailure(error, "the BMP header is cut short");
    const uint8_t *h = data + kBmpFileHeader;
    int64_t width = 0, height = 0;
    uint32_t planes = 0, bits = 0, compression = kBmpRgb, colours = 0, paletteEntry = 4;
    uint32_t masks[4] = {0, 0, 0, 0};
    if (headerSize == 12) {
        width = Little16(h + 4);
        height = Little16(h + 6);
        planes = Little16(h + 8);
        bits = Little16(h + 10);
        paletteEntry = 3;
    } else {
        width = static_cast<int32_t>(Little32(h + 4));
        height = static_cast<int32_t>(Little32(h + 8));
        planes = Little16(h + 12);
        bits = Little16(h + 14);
        compression = Little32(h + 16);
        colours = Little32(h + 32);
        if (compression == kBmpBitfields) {
            // The masks follow a 40-byte header, or are part of a longer one.
            const size_t at = kBmpFileHeader + 40;
            if (size < at + 12)
                return BmpFailure(error, "the BMP colour masks are cut short");
            for (int i = 0; i < 3; ++i)
                masks[i] = Little32(data + at + 4 * i);
            if (headerSize >= 56)
                masks[3] = Little32(data + at + 12);
        }
    }
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (!CheckSize(width, height, error))
        return false;
    if (planes != 1)
        return BmpFailure(error, "the BMP header gives " + Plural(planes, "colour plane", "colour planes") +
                                     "; a BMP picture has 1");
    if (compression != kBmpRgb && !(compression == kBmpBitfields && (bits == 16 || bits == 32)))
        return BmpFailure(error, "compressed BMP pictures (method " + std::to_string(compression) +
                                     ") cannot be read; save it uncompressed");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return BmpFailure(error, std::to_string(bits) + " bits a pixel is not a BMP depth");
    std::string why;
    if (compression == kBmpBitfields && !UsableMasks(masks, bits, why))
        return BmpFailure(error, why);

    // The headers, the masks a 40-byte header leaves out and the palette (for
    // 8 bits or fewer) come before the pixels: an offset among them would
    // read them as pixels.
    const size_t headers = kBmpFileHeader + headerSize;
    const size_t tables = compression == kBmpBitfields ? std::max<size_t>(headers, kBmpFileHeader + 40 + 12) : headers;
    const uint32_t most = bits <= 8 ? 1u << bits : 0;
    const uint32_t paletteCount = colours == 0 || colours > most ? most : colours;
    const size_t pixelsMayStart = tables + paletteEntry * static_cast<size_t>(paletteCount);
    if (pixelStart < pixelsMayStart)
        return BmpFailure(error, "the pixels are said to start at byte " + std::to_string(pixelStart) +
                                     (paletteCount > 0 ? ", inside the headers and palette, which take "
                                                       : ", inside the headers, which take ") +
                                     std::to_string(pixelsMayStart) + " bytes");

    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelStart > size || stride * static_cast<uint64_t>(height) > size - pixelStart)
        return BmpFailure(error, "the pixels are cut short");

    // The palette, for 8 bits or fewer: entries it does not give are black.
    std::vector<uint8_t> palette(4 * static_cast<size_t>(most), 0);
    for (size_t i = 0; i < paletteCount; ++i)
        for (int c = 0; c < 3; ++c)
            palette[4 * i + static_cast<size_t>(c)] = data[tables + paletteEntry * i + static_cast<size_t>(2 - c)];
    if (compression == kBmpRgb && bits == 16) {
        masks[0] = 0x7c00;
        masks[1] = 0x03e0;
        masks[2] = 0x001f;
    }

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.assign(4 * static_cast<size_t>(width) * static_cast<size_t>(height), 255);
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t *row = data + pixelStart + stride * static_cast<uint64_t>(topDown ? y : height - 1 - y);
        uint8_t *out = &picture.rgba[4 * static_cast<size_t>(y * width)];
        for (int64_t x = 0; x < width; ++x, out += 4) {
            if (bits <= 8) {
                const uint64_t bit = static_cast<uint64_t>(x) * bits;
                const uint32_t index = row[bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                std::memcpy(out, &palette[4 * index], 3);
            } else if (bits == 24) {
                const uint8_t *p = row + 3 * x;
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
            } else if (bits == 32 && compression == kBmpRgb) {
                const uint8_t *p = row + 4 * x;
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
            } else {
                const uint32_t pixel = bits == 16 ? Little16(row + 2 * x) : Little32(row + 4 * x);
                for (int c = 0; c < 3; ++c)
                    out[c] = Channel(pixel, masks[c]);
                if (masks[3] != 0)
                    out[3] = Channel(pixel, masks[3]);
            }
        }
    }
    return true;
}

// --- Layout ------------------------------------------------------------------

struct Layout {
    int columns = 0;
    int rows = 0;
    int scale = 1;
};

// The cells a sheet of a font has: 96 or 256 characters, or the 128 of ASCII.
bool FontCells(int64_t cells) { return cells == 96 || cells == 128 || cells == 256; }

std::string Describe(const Layout &layout)
{
    return std::to_string(layout.columns) + " x " + std::to_string(layout.rows) + " cells at scale " +
           std::to_string(layout.scale);
}

// The layout the options give (columns, scale or both), else the one scale
// that makes a font's cells: at most one can, since no two of 96, 128 and
// 256 differ by the square of a ratio of scales. A picture no layout fits is
// refused, not read as a guess: a wrong guess scrambles every glyph.
bool FindLayout(int width, int height, int64_t columns, int64_t scale, Layout &layout, std::string &error)
{
    if (columns > 0 || scale > 0) {
        if (scale <= 0 && width % (8 * columns) != 0) {
            error = "a picture " + Plural(width, "pixel", "pixels") + " wide does not make " +
                    Plural(columns, "column", "columns") + " of 8 x 8 cells";
            return false;
        }
        const int64_t s = scale > 0 ? scale : width / (8 * columns);
        const int64_t cols = columns > 0 ? columns : width / (8 * s);
        if (cols * 8 * s != width) {
            error = "a picture " + Plural(width, "pixel", "pixels") + " wide does not make " +
                    (columns > 0 ? Plural(columns, "column", "columns") + " of " : std::string("whole columns of ")) +
                    std::to_string(8 * s) + "-pixel cells";
            return false;
        }
        if (height % (8 * s) != 0) {
            error = "a picture " + Plural(height, "pixel", "pixels") + " high does not make whole rows of " +
                    std::to_string(8 * s) + "-pixel cells";
            return false;
        }
        layout = {static_cast<int>(cols), static_cast<int>(height / (8 * s)), static_cast<int>(s)};
        return true;
    }
    if (width % 8 != 0 || height % 8 != 0) {
        error = "a " + Size(width, height) + " picture does not divide into 8 x 8 cells";
        return false;
    }
    for (int s = 1; s <= 8; ++s) {
        const int cell = 8 * s;
        if (width % cell == 0 && height % cell == 0 && FontCells(int64_t(width / cell) * (height / cell))) {
            layout = {width / cell, height / cell, s};
            return true;
        }
    }
    error = "a " + Size(width, height) + " picture makes no sheet of 96, 128 or 256 cells of 8 x 8 pixels at a "
            "scale of 1 to 8 (" + Describe({width / 8, height / 8, 1}) + "): --columns or --scale says how it is laid out";
    return false;
}

ReadResult ReadSheet(const uint8_t *data, size_t size, const OptionValues &options)
{
    const bool png = IsPng(data, size);
    if (!png && !IsBmp(data, size))
        return ReadFailure("not a PNG or BMP picture");
    Picture picture;
    std::string error;
    if (!(png ? DecodePng(data, size, picture, error) : DecodeBmp(data, size, picture, error)))
        return ReadFailure(error);
    Layout layout;
    if (!FindLayout(picture.width, picture.height, options.Integer("columns", 0), options.Integer("scale", 0), layout,
                    error))
        return ReadFailure(error);
    const bool lightInk = options.Flag("invert");

    GlyphTable table;
    table.holder = "sheet";
    const int cells = layout.columns * layout.rows;
    table.firstCode = cells == 96 ? 32 : 0;
    table.bytes.assign(8 * static_cast<size_t>(cells), 0);
    const int s = layout.scale;
    for (int cell = 0; cell < cells; ++cell) {
        const int left = cell % layout.columns * 8 * s;
        const int top = cell / layout.columns * 8 * s;
        for (int y = 0; y < 8; ++y) {
            uint8_t row = 0;
            for (int x = 0; x < 8; ++x)
                if (picture.IsInk(left + x * s + s / 2, top + y * s + s / 2, lightInk))
                    row = static_cast<uint8_t>(row | (0x80 >> x));
            table.bytes[static_cast<size_t>(8 * cell + y)] = row;
        }
    }
    // A sheet of 128 cells numbers them from 0, as a 128-glyph console font
    // does: 96 characters (32-127) unless asked, and 256 with 128-255 blank
    // when asked, so its codes 0-31 are never out of reach.
    OptionValues taking = options;
    if (cells == 128) {
        table.heldCodes = 256;
        if (!options.Has("count"))
            taking.Set("count", "96");
    }
    ReadResult result = TakeFont(table, taking);
    if (result.ok && cells == 128 && !options.Has("count") && !options.Has("take-from") &&
        std::any_of(table.bytes.begin(), table.bytes.begin() + 8 * 32, [](uint8_t row) { return row != 0; }))
        result.notes.push_back("the sheet's codes 0-31 hold glyphs: --count 256 takes them");
    if (result.ok && picture.WhollyTransparent())
        result.notes.push_back("every pixel of the picture is transparent (its alpha is 0 throughout), so every glyph "
                               "is blank");
    result.writeGuess = {{"columns", std::to_string(layout.columns)}, {"scale", std::to_string(layout.scale)}};
    return result;
}

// --- Writing -----------------------------------------------------------------

// The sheet as rows of bits, 1 = ink, leftmost pixel in the top bit.
struct InkRows {
    int width = 0;
    int height = 0;
    size_t stride = 0;  // bytes a row
    std::vector<uint8_t> bits;
};

bool LayOut(const Font &font, const OptionValues &options, InkRows &rows, std::string &error)
{
    const int64_t columns = options.Integer("columns", 16);
    const int64_t scale = options.Integer("scale", 1);
    if (columns != 16 && columns != 32) {
        error = "a sheet has 16 or 32 columns, not " + std::to_string(columns);
        return false;
    }
    if (scale < 1 || scale > 8) {
        error = "a sheet's scale is 1 to 8, not " + std::to_string(scale);
        return false;
    }
    const int s = static_cast<int>(scale);
    const int cols = static_cast<int>(columns);
    rows.width = cols * 8 * s;
    rows.height = (font.count + cols - 1) / cols * 8 * s;
    rows.stride = (static_cast<size_t>(rows.width) + 7) / 8;
    rows.bits.assign(rows.stride * static_cast<size_t>(rows.height), 0);
    for (int c = 0; c < font.count; ++c) {
        const int left = c % cols * 8 * s;
        const int top = c / cols * 8 * s;
        for (int y = 0; y < 8 * s; ++y)
            for (int x = 0; x < 8 * s; ++x)
                if (font.bytes[static_cast<size_t>(8 * c + y / s)] & (0x80 >> (x / s))) {
                    const size_t at = static_cast<size_t>(top + y) * rows.stride + static_cast<size_t>(left + x) / 8;
                    rows.bits[at] = static_cast<uint8_t>(rows.bits[at] | (0x80 >> ((left + x) % 8)));
                }
    }
    return true;
}

struct PngOutput {
    std::vector<uint8_t> bytes;
    std::string error;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<PngOutput *>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}

void PngFlush(png_structp) {}

void PngError(png_structp png, png_const_charp message)
{
    auto *out = static_cast<PngOutput *>(png_get_error_ptr(png));
    out->error = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// One bit a pixel of grey, 0 black: the ink rows inverted.
bool EncodePng(const InkRows &rows, PngOutput &out)
{
    std::vector<uint8_t> line(rows.stride);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngError, PngWarning);
    if (png == nullptr) {
        out.error = "libpng cannot start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kSheetPixelsPerMetre, kSheetPixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < rows.height; ++y) {
        const uint8_t *ink = &rows.bits[static_cast<size_t>(y) * rows.stride];
        for (size_t i = 0; i < rows.stride; ++i)
            line[i] = static_cast<uint8_t>(~ink[i]);
        png_write_row(png, line.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

WriteResult WritePng(const Font &font, const OptionValues &options)
{
    InkRows rows;
    std::string error;
    if (!LayOut(font, options, rows, error))
        return WriteFailure(error);
    PngOutput out;
    if (!EncodePng(rows, out))
        return WriteFailure("cannot make the picture: " + out.error);
    WriteResult result;
    result.ok = true;
    result.bytes = std::move(out.bytes);
    return result;
}

void PutU16(std::vector<uint8_t> &out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t> &out, uint32_t value)
{
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

// One bit a pixel, palette white then black, bottom-up rows.
WriteResult WriteBmp(const Font &font, const OptionValues &options)
{
    InkRows rows;
    std::string error;
    if (!LayOut(font, options, rows, error))
        return WriteFailure(error);
    const size_t stride = (rows.stride + 3) / 4 * 4;
    const uint32_t pixelStart = kBmpFileHeader + 40 + 8;
    const size_t pixelBytes = stride * static_cast<size_t>(rows.height);
    std::vector<uint8_t> out;
    out.reserve(pixelStart + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, static_cast<uint32_t>(pixelStart + pixelBytes));
    PutU32(out, 0);
    PutU32(out, pixelStart);
    for (uint32_t field : {40u, uint32_t(rows.width), uint32_t(rows.height)})
        PutU32(out, field);
    PutU16(out, 1);  // planes
    PutU16(out, 1);  // bits a pixel
    for (uint32_t field : {kBmpRgb, uint32_t(pixelBytes), kSheetPixelsPerMetre, kSheetPixelsPerMetre, 2u, 2u})
        PutU32(out, field);
    for (uint8_t byte : {255, 255, 255, 0, 0, 0, 0, 0})
        out.push_back(byte);
    for (int y = rows.height - 1; y >= 0; --y) {
        const uint8_t *ink = &rows.bits[static_cast<size_t>(y) * rows.stride];
        out.insert(out.end(), ink, ink + rows.stride);
        out.resize(out.size() + stride - rows.stride, 0);
    }
    WriteResult result;
    result.ok = true;
    result.bytes = std::move(out);
    return result;
}

// --- Options and descriptors -------------------------------------------------

std::vector<OptionInfo> SheetOptions()
{
    OptionInfo readColumns;
    readColumns.name = "columns";
    readColumns.kind = OptionKind::Integer;
    readColumns.side = OptionSide::Read;
    readColumns.label = "Columns:";
    readColumns.valueName = "N";
    readColumns.help = "Cells per row of the sheet read (unset: from the picture's width).";
    readColumns.low = 1;
    readColumns.high = 4096;
    readColumns.unsetLabel = "From the picture's width";

    OptionInfo writeColumns;
    writeColumns.name = "columns";
    writeColumns.kind = OptionKind::Choice;
    writeColumns.label = "Columns:";
    writeColumns.valueName = "16|32";
    writeColumns.help = "Cells per row of the sheet written, 16 or 32 (default 16).";
    writeColumns.choices = {"16", "32"};
    writeColumns.defaultValue = "16";

    OptionInfo scale;
    scale.name = "scale";
    scale.kind = OptionKind::Integer;
    scale.label = "Pixels per font pixel:";
    scale.valueName = "N";
    scale.help = "Picture pixels per font pixel, 1-8 (default 1).";
    scale.low = 1;
    scale.high = 8;
    scale.defaultValue = "1";

    OptionInfo readScale = scale;
    readScale.side = OptionSide::Read;
    readScale.help = "Picture pixels per font pixel of the sheet read, 1-8 (unset: from the picture's size).";
    readScale.defaultValue.clear();
    readScale.unsetLabel = "From the picture's size";

    OptionInfo lightInk;
    lightInk.name = "invert";
    lightInk.kind = OptionKind::Flag;
    lightInk.side = OptionSide::Read;
    lightInk.label = "Light glyphs on a dark ground";
    lightInk.help = "Ink is the light pixels: light glyphs on a dark ground.";

    return {readColumns, readScale, lightInk, CountOption(), TakeFromOption(255), writeColumns, scale};
}

FormatDescriptor SheetDescriptor(const char *name, const char *description, const char *extension,
                                 ContentTest content, FontWriter write)
{
    FormatDescriptor f;
    f.name = name;
    f.description = description;
    f.extensions = {extension};
    f.content = content;
    f.read = ReadSheet;
    f.write = write;
    f.options = SheetOptions();
    return f;
}

// A BMP file header is 14 bytes and the smallest picture header 12 more.
bool LooksLikeBmp(const uint8_t *data, size_t size) { return IsBmp(data, size) && size >= 26; }

}  // namespace

const FormatDescriptor &PngSheetFormat()
{
    static const FormatDescriptor format = SheetDescriptor("png", "PNG sheet", ".png", IsPng, WritePng);
    return format;
}

const FormatDescriptor &BmpSheetFormat()
{
    static const FormatDescriptor format = SheetDescriptor("bmp", "BMP sheet", ".bmp", LooksLikeBmp, WriteBmp);
    return format;
}

}  // namespace rastrel
