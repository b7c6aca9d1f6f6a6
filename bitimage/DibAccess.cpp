#include "bitimage/DibAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dib {

namespace {

constexpr uint32_t kBiRgb = 0;

// The picture's own DIB description, or false when it has none.
bool Describe(const QImage &picture, int &bitCount)
{
    if (picture.isNull()) {
        errno = EINVAL;
        return false;
    }
    bitCount = BitCountOf(picture.format());
    if (bitCount == 0) {
        errno = EINVAL;
        return false;
    }
    return true;
}

// The caller's header must describe the picture as it is: this layer reads
// and writes a picture only in its own format.
bool Matches(const QImage &picture, int bitCount, const BITMAPINFOHEADER &h)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth != picture.width() ||
        h.biBitCount != bitCount || h.biCompression != kBiRgb || h.biHeight == 0) {
        errno = EINVAL;
        return false;
    }
    return true;
}

// Rows [first, first + lines) clipped to the picture; 0 lines is a failure.
int ClipLines(const QImage &picture, int firstRow, int lines)
{
    if (firstRow < 0 || lines <= 0 || firstRow >= picture.height()) {
        errno = EINVAL;
        return 0;
    }
    return std::min(lines, picture.height() - firstRow);
}

// Picture row holding DIB row i: DIB rows count from the bottom unless the
// height is negative.
int PictureRow(const QImage &picture, const BITMAPINFOHEADER &h, int i)
{
    return h.biHeight < 0 ? i : picture.height() - 1 - i;
}

tagRGBQUAD ToQuad(QRgb c)
{
    return {static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)),
            static_cast<uint8_t>(qRed(c)), 0};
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

int RowBytes(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

int GetDIBits(const QImage &picture, int firstRow, int lines, void *bits, HeaderBlock &block)
{
    BITMAPINFOHEADER &h = block.header;
    int bitCount = 0;
    if (!Describe(picture, bitCount))
        return 0;
    if (bits == nullptr && h.biBitCount == 0) {
        // The header query: describe the picture, stored bottom-up as a
        // device bitmap reports itself.
        h.biWidth = picture.width();
        h.biHeight = picture.height();
        h.biPlanes = 1;
        h.biBitCount = static_cast<uint16_t>(bitCount);
        h.biCompression = kBiRgb;
        h.biSizeImage = static_cast<uint32_t>(RowBytes(picture.width(), bitCount) * picture.height());
        return picture.height();
    }
    if (!Matches(picture, bitCount, h))
        return 0;
    if (bitCount <= 8)
        GetDIBColorTable(picture, 0, 1 << bitCount, block.colors);
    if (bits == nullptr)
        return picture.height();
    const int n = ClipLines(picture, firstRow, lines);
    const int stride = RowBytes(picture.width(), bitCount);
    // Only the bytes that carry pixels come from the picture: the padding of
    // its rows was never written, so the block gets zeros there.
    const int copy = (picture.width() * bitCount + 7) / 8;
    auto *out = static_cast<uint8_t *>(bits);
    for (int i = 0; i < n; ++i) {
        uint8_t *row = out + static_cast<size_t>(i) * stride;
        std::memcpy(row, picture.constScanLine(PictureRow(picture, h, firstRow + i)), copy);
        std::memset(row + copy, 0, stride - copy);
    }
    return n;
}

int SetDIBits(QImage &picture, int firstRow, int lines, const void *bits, const HeaderBlock &block)
{
    const BITMAPINFOHEADER &h = block.header;
    int bitCount = 0;
    if (bits == nullptr) {
        errno = EINVAL;
        return 0;
    }
    if (!Describe(picture, bitCount) || !Matches(picture, bitCount, h))
        return 0;
    const int n = ClipLines(picture, firstRow, lines);
    const int stride = RowBytes(picture.width(), bitCount);
    const int copy = std::min<int>(stride, static_cast<int>(picture.bytesPerLine()));
    const auto *in = static_cast<const uint8_t *>(bits);
    for (int i = 0; i < n; ++i)
        std::memcpy(picture.scanLine(PictureRow(picture, h, firstRow + i)),
                    in + static_cast<size_t>(i) * stride, copy);
    return n;
}

int GetDIBColorTable(const QImage &picture, int first, int count, tagRGBQUAD *colors)
{
    int bitCount = 0;
    if (!Describe(picture, bitCount))
        return 0;
    const int size = 1 << bitCount;
    if (bitCount > 8 || first < 0 || first >= size || count <= 0 || colors == nullptr) {
        errno = EINVAL;
        return 0;
    }
    const int n = std::min(count, size - first);
    const QList<QRgb> table = picture.colorTable();
    for (int i = 0; i < n; ++i) {
        const int index = first + i;
        colors[i] = index < table.size() ? ToQuad(table[index]) : tagRGBQUAD{0, 0, 0, 0};
    }
    return n;
}

int SetDIBColorTable(QImage &picture, int first, int count, const tagRGBQUAD *colors)
{
    int bitCount = 0;
    if (!Describe(picture, bitCount))
        return 0;
    const int size = 1 << bitCount;
    if (bitCount > 8 || first < 0 || first >= size || count <= 0 || colors == nullptr) {
        errno = EINVAL;
        return 0;
    }
    const int n = std::min(count, size - first);
    QList<QRgb> table = picture.colorTable();
    table.resize(size, qRgb(0, 0, 0));
    for (int i = 0; i < n; ++i)
        table[first + i] = qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    picture.setColorTable(table);
    return n;
}

}  // namespace dib
