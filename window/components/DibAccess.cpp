#include "window/components/DibAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>


namespace dib {

namespace {

constexpr uint32_t kBiRgb = 0;

// What a call needs of the picture, asked of it once.
struct Shape {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int rowBytes = 0;       // DIB row: padded to 4 bytes
    int pixelBytes = 0;     // bytes of a row that carry pixels
    qsizetype stride = 0;   // the picture's own row length
};

// The picture's DIB description, or false (errno set) when it has none.
bool Describe(const QImage &picture, Shape &shape)
{
    shape.bitCount = picture.isNull() ? 0 : BitCountOf(picture.format());
    if (shape.bitCount == 0) {
        errno = EINVAL;
        return false;
    }
    shape.width = picture.width();
    shape.height = picture.height();
    shape.rowBytes = RowBytes(shape.width, shape.bitCount);
    shape.pixelBytes = (shape.width * shape.bitCount + 7) / 8;
    shape.stride = picture.bytesPerLine();
    return true;
}

// The caller's header must describe the picture as it is: pictures are read
// and written only in their own format.
bool Matches(const Shape &shape, const BITMAPINFOHEADER &h)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth != shape.width || h.biBitCount != shape.bitCount ||
        h.biCompression != kBiRgb || h.biHeight == 0) {
        errno = EINVAL;
        return false;
    }
    return true;
}

// Rows [first, first + lines) clipped to the picture; no rows is a failure.
int ClipLines(const Shape &shape, int firstRow, int lines)
{
    if (firstRow < 0 || lines <= 0 || firstRow >= shape.height) {
        errno = EINVAL;
        return 0;
    }
    return std::min(lines, shape.height - firstRow);
}

// Picture row holding DIB row i: DIB rows count from the bottom unless the
// height is negative.
int PictureRow(const Shape &shape, const BITMAPINFOHEADER &h, int i)
{
    return h.biHeight < 0 ? i : shape.height - 1 - i;
}

tagRGBQUAD ToQuad(QRgb c)
{
    return {static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qRed(c)), 0};
}

void ReadColorTable(const QImage &picture, int first, int n, tagRGBQUAD *colors)
{
    const int known = picture.colorCount();
    for (int i = 0; i < n; ++i) {
        const int index = first + i;
        colors[i] = index < known ? ToQuad(picture.color(index)) : tagRGBQUAD{0, 0, 0, 0};
    }
}

// How many colour table entries from `first` a call for `count` of them may
// touch, with the table's full size; 0 (and errno set) when the picture has no
// table or the range is empty.
int ColorTableSpan(const QImage &picture, int first, int count, const void *colors, int &size)
{
    Shape shape;
    if (!Describe(picture, shape))
        return 0;
    size = 1 << std::min(shape.bitCount, 9);
    if (shape.bitCount > 8 || first < 0 || first >= size || count <= 0 || colors == nullptr) {
        errno = EINVAL;
        return 0;
    }
    return std::min(count, size - first);
}

}  // namespace

int BitCountOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono: return 1;          // bit 7 is the leftmost pixel, as in a DIB
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_RGB555: return 16;       // little-endian x1r5g5b5
    case QImage::Format_BGR888: return 24;       // blue, green, red bytes
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return 32;       // blue, green, red, x bytes
    default: return 0;
    }
}

int GetDIBits(const QImage &picture, int firstRow, int lines, void *bits, HeaderBlock &block)
{
    BITMAPINFOHEADER &h = block.header;
    Shape shape;
    if (!Describe(picture, shape))
        return 0;
    if (bits == nullptr && h.biBitCount == 0) {
        // The header query: describe the picture, stored bottom-up as a
        // device bitmap reports itself.
        h.biWidth = shape.width;
        h.biHeight = shape.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<uint16_t>(shape.bitCount);
        h.biCompression = kBiRgb;
        h.biSizeImage = static_cast<uint32_t>(shape.rowBytes * shape.height);
        return shape.height;
    }
    if (!Matches(shape, h))
        return 0;
    if (shape.bitCount <= 8)
        ReadColorTable(picture, 0, 1 << shape.bitCount, block.colors);
    if (bits == nullptr)
        return shape.height;
    const int n = ClipLines(shape, firstRow, lines);
    // Only the bytes that carry pixels come from the picture: the padding of
    // its rows was never written, so the block gets zeros there.
    auto *out = static_cast<uint8_t *>(bits);
    const uchar *from = picture.constBits();
    for (int i = 0; i < n; ++i) {
        uint8_t *row = out + static_cast<size_t>(i) * shape.rowBytes;
        std::memcpy(row, from + shape.stride * PictureRow(shape, h, firstRow + i), shape.pixelBytes);
        std::memset(row + shape.pixelBytes, 0, shape.rowBytes - shape.pixelBytes);
    }
    return n;
}

int SetDIBits(QImage &picture, int firstRow, int lines, const void *bits, const HeaderBlock &block)
{
    const BITMAPINFOHEADER &h = block.header;
    Shape shape;
    if (bits == nullptr) {
        errno = EINVAL;
        return 0;
    }
    if (!Describe(picture, shape) || !Matches(shape, h))
        return 0;
    const int n = ClipLines(shape, firstRow, lines);
    const auto *in = static_cast<const uint8_t *>(bits);
    uchar *to = picture.bits();
    for (int i = 0; i < n; ++i)
        std::memcpy(to + shape.stride * PictureRow(shape, h, firstRow + i),
                    in + static_cast<size_t>(i) * shape.rowBytes, shape.pixelBytes);
    return n;
}

int GetDIBColorTable(const QImage &picture, int first, int count, tagRGBQUAD *colors)
{
    int size = 0;
    const int n = ColorTableSpan(picture, first, count, colors, size);
    if (n > 0)
        ReadColorTable(picture, first, n, colors);
    return n;
}

int SetDIBColorTable(QImage &picture, int first, int count, const tagRGBQUAD *colors)
{
    int size = 0;
    const int n = ColorTableSpan(picture, first, count, colors, size);
    if (n == 0)
        return 0;
    QList<QRgb> table = picture.colorTable();
    table.resize(size, qRgb(0, 0, 0));
    for (int i = 0; i < n; ++i)
        table[first + i] = qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    picture.setColorTable(table);
    return n;
}

}  // namespace dib
