/*
 * Paints pictures pixel by pixel through their alpha, from ARGB32 copies made once at construction
 * so that Draw can read raw scan lines.
 */
#include "window/ImageList.h"

#include <QRect>

TImageList::TImageList(std::initializer_list<QImage> pictures) : pictures_(pictures)
{
    for (const QImage &picture : pictures_)
        straight_.push_back(picture.convertToFormat(QImage::Format_ARGB32));
}

void TImageList::Draw(size_t index, QImage &canvas, int x, int y) const
{
    const QImage &picture = straight_[index];
    // Clipping first keeps both scan line accesses in bounds: at x = -3 the loop starts at canvas
    // column 0, which reads picture column 3.
    const QRect area = QRect(x, y, picture.width(), picture.height()).intersected(canvas.rect());
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row - y));
        auto *to = reinterpret_cast<QRgb *>(canvas.scanLine(row));
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb pixel = from[column - x];
            if (qAlpha(pixel) >= 128)
                to[column] = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
    }
}
