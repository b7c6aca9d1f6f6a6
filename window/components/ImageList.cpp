/*
 * Draws pictures onto a canvas through a hard mask and checks whether they are already there. The
 * constructor converts each picture once to ARGB32, and Draw, Covers and Shows read those copies
 * with the same half-covered rule, so they agree on which pixels belong to a picture. Scaled
 * instead starts from the pictures as given, or from the redraw function. Indices are not checked.
 */
#include "window/components/ImageList.h"

#include <QRect>

namespace {

// The mask rule: a pixel at least half covered is part of the picture.
bool Opaque(QRgb pixel) { return qAlpha(pixel) >= 128; }

}  // namespace

TImageList::TImageList(std::initializer_list<QImage> pictures, Redraw redraw)
    : pictures_(pictures), redraw_(std::move(redraw))
{
    for (const QImage &picture : pictures_)
        straight_.push_back(picture.convertToFormat(QImage::Format_ARGB32));
}

void TImageList::Draw(size_t index, QImage &canvas, int x, int y) const
{
    const QImage &picture = straight_[index];
    // The area is in canvas coordinates: at x = -3 the columns start at 0 and read picture column
    // 3. With no overlap it is empty and the loops do not run.
    const QRect area = QRect(x, y, picture.width(), picture.height()).intersected(canvas.rect());
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row - y));
        auto *to = reinterpret_cast<QRgb *>(canvas.scanLine(row));
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb pixel = from[column - x];
            if (Opaque(pixel))
                to[column] = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
    }
}

bool TImageList::Covers(size_t index, int x, int y) const
{
    const QImage &picture = straight_[index];
    // The bounds test must come first, as pixel() needs a position inside the picture.
    return picture.rect().contains(x, y) && Opaque(picture.pixel(x, y));
}

bool TImageList::Shows(size_t index, const QImage &canvas, QPoint at) const
{
    const QImage &picture = straight_[index];
    const QRect area = QRect(at, picture.size()).intersected(canvas.rect());
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row - at.y()));
        const auto *shown = reinterpret_cast<const QRgb *>(canvas.constScanLine(row));
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb pixel = from[column - at.x()];
            // The top byte of an RGB32 pixel carries no colour, so it is forced to 255 on the
            // canvas side to match qRgb. Parts off the canvas are not compared, so a picture
            // wholly outside it counts as shown.
            if (Opaque(pixel) && qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) != (shown[column] | 0xFF000000u))
                return false;
        }
    }
    return true;
}

QImage TImageList::Scaled(size_t index, QSize size) const
{
    const QImage picture = redraw_ ? redraw_(index, size) : pictures_[index].scaled(size);
    return picture.convertToFormat(QImage::Format_ARGB32);
}
