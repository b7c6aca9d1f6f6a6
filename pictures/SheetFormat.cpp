/*
 * Reads a font from a PNG or BMP sheet of glyph cells and writes one back as a two-colour picture.
 * Reading goes from cheap to costly: signature, header size and cell layout are all checked before
 * any pixel is decoded, then one pixel is sampled for each glyph pixel and the rows go to TakeFont
 * as a glyph table. Writing runs the same cell arithmetic the other way. Both directions count
 * cells left to right, then top to bottom, and must keep that order to agree.
 */
#include "pictures/SheetFormat.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/GlyphTable.h"

namespace rastrel {

namespace {

// Qt refuses to allocate more than this for one picture, whatever its header says.
constexpr int kAllocationLimitMb = 32;

bool IsPng(const uint8_t *data, size_t size) { return size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsBmp(const uint8_t *data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

std::string Text(const QString &text) { return text.toLocal8Bit().toStdString(); }

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Columns and rows count cells; scale is the side, in picture pixels, of one glyph pixel.
struct Layout {
    int columns = 0;
    int rows = 0;
    int scale = 1;
};

// Finds the cell grid from the picture's size alone. A given column count fixes the scale by the
// width; otherwise scales are tried from 1 up and the first that yields 96 or 256 cells wins. A
// 256 x 256 picture makes 1024 cells at scale 1 but 256 at scale 2, so it is read at scale 2.
// Needs a width and height above zero.
bool FindLayout(int width, int height, int columns, Layout &layout, std::string &error)
{
    if (columns > 0) {
        if (width % (8 * columns) != 0) {
            error = "a picture " + std::to_string(width) + " pixels wide does not make " +
                    std::to_string(columns) + " columns of 8 x 8 cells";
            return false;
        }
        // At least 1, since a positive width below 8 * columns leaves a remainder and was refused
        // above. The height test can therefore divide by it.
        const int scale = width / (8 * columns);
        if (height % (8 * scale) != 0) {
            error = "a picture " + std::to_string(height) + " pixels high does not make whole rows of " +
                    std::to_string(8 * scale) + "-pixel cells";
            return false;
        }
        layout = {columns, height / (8 * scale), scale};
        return true;
    }
    for (int scale = 1; scale <= 8; ++scale) {
        const int cell = 8 * scale;
        if (width % cell != 0 || height % cell != 0)
            continue;
        const int64_t cells = int64_t(width / cell) * (height / cell);
        if (cells == 96 || cells == 256) {
            layout = {width / cell, height / cell, scale};
            return true;
        }
    }
    if (width % 8 != 0 || height % 8 != 0) {
        error = "a " + Size(width, height) + " picture does not divide into 8 x 8 cells";
        return false;
    }
    // No scale gave a whole font, so the sheet is taken at scale 1 with whatever number of cells
    // it has.
    layout = {width / 8, height / 8, 1};
    return true;
}

// Over white where the pixel is transparent; ink when darker than mid grey.
// libpng prints a damaged picture's error on the C stderr stream itself
// before Qt hands the error back; the reason reaches the caller anyway, so
// that stream points at /dev/null while a picture is decoded. Descriptor 2 is
// left alone, so whatever writes to it directly (sanitizers) still shows.
class QuietStderrStream {
public:
    QuietStderrStream() : saved_(stderr), null_(std::fopen("/dev/null", "w"))
    {
        // If the null device did not open, the stream stays as it was and messages show.
        if (null_)
            stderr = null_;
    }
    ~QuietStderrStream()
    {
        // Restored before the close, so the global stream never points at a closed file.
        stderr = saved_;
        if (null_)
            std::fclose(null_);
    }
    // A copy would close the same file twice.
    QuietStderrStream(const QuietStderrStream &) = delete;
    QuietStderrStream &operator=(const QuietStderrStream &) = delete;

private:
    FILE *saved_;
    FILE *null_;
};

bool IsInk(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    // Opaque grey 127 is ink and 128 is paper. Black at alpha 128 blends to 127, still ink; at
    // alpha 127 it gives 128, paper. A fully transparent pixel gives 255 whatever its colour.
    const int grey = (qGray(pixel) * alpha + 255 * (255 - alpha)) / 255;
    return grey < 128;
}

}  // namespace

ReadResult ReadSheet(const uint8_t *data, size_t size, const ReadOptions &options)
{
    const bool png = IsPng(data, size);
    if (!png && !IsBmp(data, size))
        return ReadFailure("not a PNG or BMP picture");
    if (size > INT_MAX)
        return ReadFailure("the picture is too large");
    if (options.columns < 0)
        return ReadFailure("a sheet cannot have " + std::to_string(options.columns) + " columns");

    // Wraps the caller's bytes without copying them, so the data must stay valid until the reader
    // is done.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    // Lives to the end of the function, so it covers both the header read and the decoding.
    const QuietStderrStream quiet;
    QImageReader reader(&buffer, png ? "png" : "bmp");
    reader.setAutoTransform(false);
    const QSize pictureSize = reader.size();
    if (!pictureSize.isValid())
        return ReadFailure("cannot read the picture: its header is damaged or gives no usable size");
    const int width = pictureSize.width();
    const int height = pictureSize.height();
    if (width <= 0 || height <= 0)
        return ReadFailure("cannot read the picture: it has no pixels");
    // Judged from the header, before the pixels are decoded. The product is taken in 64 bits so
    // that it cannot overflow ahead of the comparison.
    if (width > kMaxSheetSide || height > kMaxSheetSide || int64_t(width) * height > kMaxSheetPixels)
        return ReadFailure("the picture is " + Size(width, height) + " pixels, too large for a font sheet (at most " +
                           std::to_string(kMaxSheetSide) + " a side and " + std::to_string(kMaxSheetPixels >> 20) +
                           " million in all)");
    Layout layout;
    std::string error;
    if (!FindLayout(width, height, options.columns, layout, error))
        return ReadFailure(error);

    QImage image;
    if (!reader.read(&image))
        return ReadFailure("cannot read the picture: " + Text(reader.errorString()));
    // The layout was worked out from the header's size; a smaller image would put the sampling
    // below outside its pixels.
    if (image.width() != width || image.height() != height)
        return ReadFailure("the picture is not the size its header gives");

    GlyphTable table;
    table.holder = "sheet";
    const int cells = layout.columns * layout.rows;
    // A 96-cell sheet starts at code 32, the space; a sheet of any other size starts at 0.
    table.firstCode = cells == 96 ? 32 : 0;
    table.bytes.assign(8 * static_cast<size_t>(cells), 0);
    const int s = layout.scale;
    for (int cell = 0; cell < cells; ++cell) {
        // Evaluated left to right, so the division or remainder must come before the scaling. In
        // 16 columns at scale 2, cell 17 lies at left 16, top 16.
        const int left = cell % layout.columns * 8 * s;
        const int top = cell / layout.columns * 8 * s;
        for (int y = 0; y < 8; ++y) {
            uint8_t row = 0;
            for (int x = 0; x < 8; ++x)
                if (IsInk(image.pixel(left + x * s + s / 2, top + y * s + s / 2)))
                    row = static_cast<uint8_t>(row | (0x80 >> x));
            table.bytes[static_cast<size_t>(8 * cell + y)] = row;
        }
    }
    return TakeFont(table, options);
}

WriteResult WriteSheet(const Font &font, const WriteOptions &options, FormatId format)
{
    if (options.columns != 16 && options.columns != 32)
        return WriteFailure("a sheet has 16 or 32 columns, not " + std::to_string(options.columns));
    if (options.scale < 1 || options.scale > 8)
        return WriteFailure("a sheet's scale is 1 to 8, not " + std::to_string(options.scale));
    const int s = options.scale;
    const int columns = options.columns;
    // Rounds up so a part-filled last row would still get its cells; 96 characters in 32 columns
    // make 3 rows.
    const int rows = (font.count + columns - 1) / columns;
    QImage image(columns * 8 * s, rows * 8 * s, QImage::Format_Mono);
    // Index 0 is white and 1 is black, so the fill lays paper and the loop sets only ink.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int c = 0; c < font.count; ++c) {
        const int left = c % columns * 8 * s;
        const int top = c / columns * 8 * s;
        for (int y = 0; y < 8 * s; ++y)
            for (int x = 0; x < 8 * s; ++x)
                if (font.bytes[static_cast<size_t>(8 * c + y / s)] & (0x80 >> (x / s)))
                    image.setPixel(left + x, top + y, 1);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == FormatId::Bmp ? "bmp" : "png");
    if (!writer.write(image))
        return WriteFailure("cannot make the picture: " + Text(writer.errorString()));
    WriteResult result;
    result.ok = true;
    result.bytes.assign(bytes.begin(), bytes.end());
    return result;
}

}  // namespace rastrel
