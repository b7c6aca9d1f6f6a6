#pragma once
// The DIB transfer calls the bit image component is built on, done on a
// QImage held in memory. A picture of a format with a DIB counterpart
// (1, 8, 16, 24 or 32 bits per pixel) is read and written as the DIB bytes:
// rows padded to 4 bytes, bottom-up unless the header's height is negative,
// a colour table of 2^bits entries for up to 8 bits per pixel.
//
// Like the calls they stand for, each returns a count that is 0 on failure
// and then leaves errno set.

#include <QImage>
#include <cstdint>

#include "window/components/BitImage.h"

namespace dib {

// A BITMAPINFOHEADER with room for the colour table of an 8-bit picture.
struct HeaderBlock {
    BITMAPINFOHEADER header;
    tagRGBQUAD colors[257];
};
static_assert(sizeof(HeaderBlock) == 1068, "header block is 40 + 257 x 4 bytes");

// Bits per pixel of the DIB a picture of this format reads as; 0 when none.
int BitCountOf(QImage::Format format);
// Bytes per DIB row of a picture width pixels wide.
constexpr int RowBytes(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// GetDIBits. With bits null, fills the header (width, height as stored,
// planes, bit count, compression, image size) and returns the height;
// with bits, copies `lines` rows from `firstRow` into bits in the layout the
// header asks for, fills the header's colour table and returns the rows copied.
int GetDIBits(const QImage &picture, int firstRow, int lines, void *bits, HeaderBlock &block);
// SetDIBits: writes `lines` rows of bits, as indices or colour values of the
// picture's own format, in the row order the header gives.
int SetDIBits(QImage &picture, int firstRow, int lines, const void *bits, const HeaderBlock &block);
// GetDIBColorTable / SetDIBColorTable for pictures of up to 8 bits per pixel.
int GetDIBColorTable(const QImage &picture, int first, int count, tagRGBQUAD *colors);
int SetDIBColorTable(QImage &picture, int first, int count, const tagRGBQUAD *colors);

}  // namespace dib
