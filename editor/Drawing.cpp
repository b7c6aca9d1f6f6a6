// Painting of the editing grids, labels, character map and mode switch.
//
// Everything is written straight into the client area's backing image, row
// by row: a full paint touches some 120,000 pixels and a rectangle call per
// grid cell would cost ten times as much. The pixels are those the classic
// calls give: 17 x 17 cells with shared outlines, 2 x 2 blocks per glyph
// pixel in the thumbnails, 1-pixel rings.

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bitimage/BitImage.h"
#include "editor/ClientArea.h"
#include "editor/Geometry.h"
#include "editor/Unit1.h"

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlue = 0xFF0000FFu;

// Rows of the canvas as 32-bit pixels (Format_RGB32).
class PixelRows {
public:
    explicit PixelRows(QImage &image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height()) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    QRgb *Row(int y) const { return reinterpret_cast<QRgb *>(bits_ + stride_ * y); }

    // Copies `count` pixels to (x, y), clipped to the image.
    void Put(int x, int y, const QRgb *pixels, int count) const
    {
        if (y < 0 || y >= height_)
            return;
        const int from = std::max(0, -x);
        const int to = std::min(count, width_ - x);
        if (from < to)
            std::memcpy(Row(y) + x + from, pixels + from, sizeof(QRgb) * (to - from));
    }

    // Fills [x0, x1) x [y0, y1), clipped.
    void Fill(int x0, int y0, int x1, int y1, QRgb colour) const
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y)
            std::fill(Row(y) + x0, Row(y) + x1, colour);
    }

    // A border one pixel wide along the inside of [left, right) x [top, bottom).
    void Frame(int left, int top, int right, int bottom, QRgb colour) const
    {
        Fill(left, top, right, top + 1, colour);
        Fill(left, bottom - 1, right, bottom, colour);
        Fill(left, top + 1, left + 1, bottom - 1, colour);
        Fill(right - 1, top + 1, right, bottom - 1, colour);
    }

private:
    uchar *bits_;
    qsizetype stride_;
    int width_, height_;
};

// Source-over of one premultiplied pixel onto an opaque one.
QRgb Over(QRgb src, QRgb dst)
{
    const int keep = 255 - qAlpha(src);
    auto channel = [&](int shift) {
        const int d = (dst >> shift) & 0xFF;
        return ((src >> shift) & 0xFF) + (d * keep + 127) / 255;
    };
    return 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// Source-over of an image with alpha at (x, y).
void BlendOnto(QImage &canvas, int x, int y, const QImage &picture)
{
    const QImage src = picture.format() == QImage::Format_ARGB32_Premultiplied
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const PixelRows rows(canvas);
    const int x0 = std::max(0, -x), x1 = std::min(src.width(), rows.Width() - x);
    const int y0 = std::max(0, -y), y1 = std::min(src.height(), rows.Height() - y);
    for (int sy = y0; sy < y1; ++sy) {
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        QRgb *d = rows.Row(y + sy) + x;
        for (int sx = x0; sx < x1; ++sx) {
            const QRgb p = s[sx];
            const int a = qAlpha(p);
            if (a == 255)
                d[sx] = p;
            else if (a != 0)
                d[sx] = Over(p, d[sx]);
        }
    }
}

void SetLabel(QLabel *label, int32_t c)
{
    const QString text = QStringLiteral("CHR: %1").arg(c);
    if (label->text() == text)
        return;
    label->setText(text);
    label->repaint();
}

}  // namespace

void TForm1::DrawGrid(int32_t x, int32_t y, int32_t c)
{
    // Cells overlap only on their black outlines, so drawing row by row gives
    // the pixels of 64 outlined rectangles drawn in any order.
    const PixelRows rows(canvas_->Image());
    QRgb line[geom::kGridExtent];
    QRgb cells[geom::kGridExtent];
    std::fill(std::begin(line), std::end(line), kBlack);
    const uint8_t *glyph = Glyph(doc_, c);
    for (int r = 0; r < 8; ++r) {
        const int top = y + geom::kCellPitch * r;
        rows.Put(x, top, line, geom::kGridExtent);
        for (int bit = 0; bit < 8; ++bit) {
            const int left = geom::CellLeftOfBit(x, bit) - x;
            cells[left] = kBlack;
            std::fill(cells + left + 1, cells + left + geom::kCellPitch, (glyph[r] >> bit) & 1 ? kBlack : kWhite);
        }
        cells[geom::kGridExtent - 1] = kBlack;
        for (int i = 1; i < geom::kCellPitch; ++i)
            rows.Put(x, top + i, cells, geom::kGridExtent);
    }
    rows.Put(x, y + geom::kGridExtent - 1, line, geom::kGridExtent);
    canvas_->update(x, y, geom::kGridExtent, geom::kGridExtent);
}

// The thumbnail of c, through the scratch picture, without asking for an update.
void TForm1::PaintThumb(int32_t c)
{
    unsigned char *p = BitImage1->GetBits();
    if (p == nullptr)
        return;  // no picture to draw through: leave the cell as it is
    // A 1 bit shows white (index 1) but glyph ink is black: rows go in complemented.
    const uint8_t *glyph = Glyph(doc_, c);
    for (int i = 0; i < 8; ++i)
        p[4 * i] = static_cast<unsigned char>(~glyph[i]);
    BitImage1->SetBits(p);
    std::free(p);

    // Stretch the 8 x 8 picture to 16 x 16, replacing what was there.
    const int left = geom::ThumbLeft(c);
    const int top = geom::ThumbTop(c);
    const QImage &picture = BitImage1->Picture();
    if (picture.format() != QImage::Format_Mono || picture.width() != 8 || picture.height() != 8) {
        QPainter painter(&canvas_->Image());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(left, top, geom::kThumbSize, geom::kThumbSize), picture);
        return;
    }
    const QRgb colour[2] = {picture.color(0), picture.color(1)};
    const PixelRows rows(canvas_->Image());
    const uchar *src = picture.constBits();
    const qsizetype srcStride = picture.bytesPerLine();
    const bool inside = left >= 0 && top >= 0 && left + geom::kThumbSize <= rows.Width() &&
                        top + geom::kThumbSize <= rows.Height();
    QRgb line[geom::kThumbSize];
    for (int r = 0; r < 8; ++r) {
        const uchar bits = src[srcStride * r];
        for (int k = 0; k < 8; ++k)
            line[2 * k] = line[2 * k + 1] = colour[(bits >> (7 - k)) & 1];
        if (inside) {
            std::copy_n(line, geom::kThumbSize, rows.Row(top + 2 * r) + left);
            std::copy_n(line, geom::kThumbSize, rows.Row(top + 2 * r + 1) + left);
        } else {
            rows.Put(left, top + 2 * r, line, geom::kThumbSize);
            rows.Put(left, top + 2 * r + 1, line, geom::kThumbSize);
        }
    }
}

void TForm1::DrawThumb(int32_t c)
{
    PaintThumb(c);
    canvas_->update(geom::ThumbLeft(c), geom::ThumbTop(c), geom::kThumbSize, geom::kThumbSize);
}

void TForm1::DrawAllThumbs()
{
    for (int32_t c = 0; c < doc_.ChrCount; ++c)
        PaintThumb(c);
    // One update for the map rather than one per thumbnail.
    canvas_->update(geom::kMapLeft, geom::kMapTop, geom::kThumbPitch * geom::kMapColumns,
                    geom::MapBottom(doc_.ChrCount) - geom::kMapTop);
}

void TForm1::RedrawEditor()
{
    const int32_t prev = PrevChr(doc_);
    const int32_t next = NextChr(doc_);
    DrawGrid(geom::kLeftGridX, geom::kGridTop, prev);
    DrawGrid(geom::kMiddleGridX, geom::kGridTop, doc_.CurChr);
    DrawGrid(geom::kRightGridX, geom::kGridTop, next);

    // A label whose text changed repaints at once. One that already shows
    // its text is left alone: a repaint would change none of its pixels, yet
    // it would force every pending update of the window out with it.
    SetLabel(Label1, prev);
    SetLabel(Label2, doc_.CurChr);
    SetLabel(Label3, next);

    const PixelRows rows(canvas_->Image());
    auto ring = [&](int32_t c, QRgb colour) {
        const int left = geom::RingLeft(c), top = geom::RingTop(c);
        rows.Frame(left, top, left + geom::kRingSize, top + geom::kRingSize, colour);
        canvas_->update(left, top, geom::kRingSize, geom::kRingSize);
    };
    ring(doc_.MarkedChr, canvas_->Background().rgb());
    doc_.MarkedChr = doc_.CurChr;
    ring(doc_.CurChr, kBlue);
}

void TForm1::DrawModeIndicator()
{
    if (doc_.OpMode >= ImageList1.size())
        return;  // no such picture in the list
    BlendOnto(canvas_->Image(), geom::kModeSwitchX, geom::kModeSwitchY, ImageList1[doc_.OpMode]);
    canvas_->update(geom::kModeSwitchX, geom::kModeSwitchY, geom::kModeSwitchWidth, geom::kModeSwitchHeight);
}

void TForm1::SetOpMode(uint8_t mode)
{
    doc_.OpMode = mode;
    DrawModeIndicator();
}

void TForm1::FormPaint()
{
    RedrawEditor();
    DrawAllThumbs();
    UpdateCaption();
    DrawModeIndicator();
}

void TForm1::Repaint()
{
    canvas_->Image().fill(canvas_->Background());
    FormPaint();
    canvas_->update();
}
