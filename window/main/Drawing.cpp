// TForm1 drawing: the editing grids, labels, character map and mode switch,
// painted into the client area's backing image. The pixels are those the
// classic calls give: 17 x 17 cells with shared outlines, 2 x 2 blocks per
// glyph pixel in the thumbnails, 1-pixel rings.

#include <QLabel>
#include <QRect>
#include <QScopedValueRollback>
#include <algorithm>
#include <cstdlib>

#include "core/Geometry.h"
#include "window/components/BitImage.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);
// The marks in the gaps around thumbnails: a selected glyph's frame, and the
// corners of one that differs from the font compared with.
const QRgb kSelected = qRgb(230, 120, 0);
const QRgb kDiffers = qRgb(220, 0, 0);
constexpr int kCornerArm = 5;

// Bytes per row of the block GetBits returns for the 8 x 8 scratch picture:
// one byte of pixels, padded to 4.
constexpr int kScratchRowBytes = 4;

// Fills the rectangle with one colour, clipped to the image (Format_RGB32).
void Fill(QImage &image, const QRect &rect, QRgb colour)
{
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, colour);
    }
}

// A border one pixel wide along the inside of the rectangle.
void Frame(QImage &image, const QRect &rect, QRgb colour)
{
    Fill(image, QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    Fill(image, QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    Fill(image, QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    Fill(image, QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// Copies a row of pixels to the image at (x, y), clipped to it.
void PutRow(QImage &image, int x, int y, const QRgb *pixels, int count)
{
    const QRect area = QRect(x, y, count, 1).intersected(image.rect());
    if (area.isEmpty())
        return;
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    std::copy(pixels + (area.left() - x), pixels + (area.right() + 1 - x), row + area.left());
}

// Copies the 8 x 8 1-bit picture to the canvas at twice its size, each of its
// pixels a 2 x 2 block. The map always fits the canvas's width, but a map of
// 256 characters is taller than a 96-character window: rows below the canvas
// are left out.
void Stretch(const QImage &picture, QImage &canvas, int left, int top)
{
    if (left < 0 || left + geom::kThumbSize > canvas.width())
        return;
    const QRgb colours[2] = {picture.color(0), picture.color(1)};
    // The canvas rows are found from bits(), asked once: scanLine checks on
    // every call whether the image is shared, and a map takes 4,096 rows.
    const int height = canvas.height();
    uchar *const pixels = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    for (int r = 0; r < 8; ++r) {
        const uchar bits = picture.constScanLine(r)[0];  // bit 7 is the leftmost pixel
        QRgb line[geom::kThumbSize];
        for (int x = 0; x < geom::kThumbSize; ++x)
            line[x] = colours[(bits >> (7 - x / 2)) & 1];
        for (const int y : {top + 2 * r, top + 2 * r + 1})
            if (y >= 0 && y < height)
                std::copy(line, line + geom::kThumbSize, reinterpret_cast<QRgb *>(pixels + stride * y) + left);
    }
}

// A label whose text changes repaints at once. One that already shows its
// text is left alone: a repaint would change none of its pixels, yet it would
// force every pending update of the window out with it.
void SetLabel(QLabel *label, int32_t c)
{
    const QString text = QStringLiteral("CHR: %1").arg(c);
    if (label->text() == text)
        return;
    label->setText(text);
    label->repaint();
}

}  // namespace

void TForm1::RequestUpdate(int x, int y, int width, int height)
{
    if (!batchUpdates_)
        canvas_->update(x, y, width, height);
}

void TForm1::DrawGrid(int32_t x, int32_t y, int32_t c)
{
    // Row by row: for each glyph row an outline row, then 15 rows of cells,
    // each cell an outline pixel and 15 pixels of ink (black) or paper
    // (white); a last outline row and column close the grid. These are the
    // pixels of 64 outlined cells sharing their outlines.
    QImage &image = canvas_->Image();
    const uint8_t *glyph = Glyph(doc_, c);
    QRgb outline[geom::kGridExtent];
    std::fill(outline, outline + geom::kGridExtent, kBlack);
    for (int r = 0; r < 8; ++r) {
        QRgb cells[geom::kGridExtent];
        for (int bit = 0; bit < 8; ++bit) {
            const int left = geom::CellLeftOfBit(x, bit) - x;
            cells[left] = kBlack;
            std::fill(cells + left + 1, cells + left + geom::kCellPitch, ((glyph[r] >> bit) & 1) ? kBlack : kWhite);
        }
        cells[geom::kGridExtent - 1] = kBlack;
        const int top = y + geom::kCellPitch * r;
        PutRow(image, x, top, outline, geom::kGridExtent);
        for (int i = 1; i < geom::kCellPitch; ++i)
            PutRow(image, x, top + i, cells, geom::kGridExtent);
    }
    PutRow(image, x, y + geom::kGridExtent - 1, outline, geom::kGridExtent);
    RequestUpdate(x, y, geom::kGridExtent, geom::kGridExtent);
}

// The thumbnail of c goes through the scratch picture BitImage1: the glyph is
// written into it with SetBits, then the picture is drawn at twice its size.
void TForm1::PaintThumb(int32_t c)
{
    // The scratch picture is the 8 x 8 1-bit picture made at start; any other
    // has no room for a glyph, and the cell is left as it is.
    const QImage &picture = BitImage1->Picture();
    if (picture.format() != QImage::Format_Mono || picture.size() != QSize(8, 8))
        return;
    unsigned char *bits = BitImage1->GetBits();
    if (bits == nullptr)
        return;
    // A 1 bit shows white (index 1) but glyph ink is black: rows go in complemented.
    const uint8_t *glyph = Glyph(doc_, c);
    for (int row = 0; row < 8; ++row)
        bits[kScratchRowBytes * row] = static_cast<unsigned char>(~glyph[row]);
    BitImage1->SetBits(bits);
    std::free(bits);
    Stretch(picture, canvas_->Image(), geom::ThumbLeft(c), geom::ThumbTop(c));
}

void TForm1::DrawThumb(int32_t c)
{
    PaintThumb(c);
    RequestUpdate(geom::ThumbLeft(c), geom::ThumbTop(c), geom::kThumbSize, geom::kThumbSize);
}

void TForm1::DrawCurrentGlyph()
{
    DrawGrid(geom::kMiddleGridX, geom::kGridTop, doc_.CurChr);
    DrawThumb(doc_.CurChr);
}

void TForm1::DrawGridsShowing(int32_t first, int32_t last)
{
    const int32_t shown[3] = {PrevChr(doc_), doc_.CurChr, NextChr(doc_)};
    const int32_t left[3] = {geom::kLeftGridX, geom::kMiddleGridX, geom::kRightGridX};
    for (int slot = 0; slot < 3; ++slot)
        if (shown[slot] >= first && shown[slot] <= last)
            DrawGrid(left[slot], geom::kGridTop, shown[slot]);
}

void TForm1::DrawAllThumbs()
{
    for (int32_t c = 0; c < doc_.ChrCount; ++c)
        PaintThumb(c);
    // One update for the map rather than one per thumbnail.
    RequestUpdate(geom::kMapLeft, geom::kMapTop, geom::kThumbPitch * geom::kMapColumns,
                  geom::MapBottom(doc_.ChrCount) - geom::kMapTop);
}

void TForm1::RedrawEditor()
{
    const int32_t prev = PrevChr(doc_);
    const int32_t next = NextChr(doc_);
    DrawGrid(geom::kLeftGridX, geom::kGridTop, prev);
    DrawGrid(geom::kMiddleGridX, geom::kGridTop, doc_.CurChr);
    DrawGrid(geom::kRightGridX, geom::kGridTop, next);

    SetLabel(Label1, prev);
    SetLabel(Label2, doc_.CurChr);
    SetLabel(Label3, next);
    Label1->setToolTip(GlyphInfo(prev));
    Label2->setToolTip(GlyphInfo(doc_.CurChr));
    Label3->setToolTip(GlyphInfo(next));

    // The ring moves: erased around the character it marked (which keeps
    // its marks), drawn around the current one.
    const int32_t marked = doc_.MarkedChr;
    doc_.MarkedChr = doc_.CurChr;
    PaintFrame(marked);
    UpdateMarks();
    PaintFrame(doc_.CurChr);
}

uint8_t TForm1::MarksOf(int32_t c) const
{
    if (c < 0 || c >= doc_.ChrCount)
        return 0;
    uint8_t marks = 0;
    if (HasSelection(doc_) && Selected(doc_).Contains(c))
        marks |= kMarkSelected;
    if (compared_ && differs_[static_cast<size_t>(c)])
        marks |= kMarkDiffers;
    return marks;
}

// The frame in the gap around thumbnail c: the blue ring when c is the
// marked character, else the selection's colour or the background; the
// corners of a glyph that differs on top.
void TForm1::PaintFrame(int32_t c)
{
    if (c < 0 || c >= kFontBufSize / kGlyphBytes)
        return;
    const uint8_t marks = MarksOf(c);
    const QRect rect(geom::RingLeft(c), geom::RingTop(c), geom::kRingSize, geom::kRingSize);
    QImage &image = canvas_->Image();
    const QRgb colour = c == doc_.MarkedChr ? kBlue : marks & kMarkSelected ? kSelected : canvas_->Background().rgb();
    Frame(image, rect, colour);
    if (marks & kMarkDiffers) {
        for (const QPoint corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
            const int across = corner.x() == rect.left() ? 0 : 1 - kCornerArm;
            const int down = corner.y() == rect.top() ? 0 : 1 - kCornerArm;
            Fill(image, QRect(corner.x() + across, corner.y(), kCornerArm, 1), kDiffers);
            Fill(image, QRect(corner.x(), corner.y() + down, 1, kCornerArm), kDiffers);
        }
    }
    uint8_t &shown = shownMarks_[static_cast<size_t>(c)];
    markedCells_ += (marks != 0) - (shown != 0);
    shown = marks;
    RequestUpdate(rect.x(), rect.y(), rect.width(), rect.height());
}

void TForm1::UpdateMarks()
{
    // Nothing selected, compared or shown: the usual case, and every pixel
    // of a stroke comes through here.
    if (markedCells_ == 0 && !compared_ && !HasSelection(doc_))
        return;
    for (int32_t c = 0; c < doc_.ChrCount; ++c)
        if (MarksOf(c) != shownMarks_[static_cast<size_t>(c)])
            PaintFrame(c);
}

void TForm1::DrawModeIndicator()
{
    if (doc_.OpMode >= ImageList1.size())
        return;  // no such picture in the list
    ImageList1.Draw(doc_.OpMode, canvas_->Image(), geom::kModeSwitchX, geom::kModeSwitchY);
    RequestUpdate(geom::kModeSwitchX, geom::kModeSwitchY, geom::kModeSwitchWidth, geom::kModeSwitchHeight);
}

void TForm1::SetOpMode(uint8_t mode)
{
    doc_.OpMode = mode;
    DrawModeIndicator();
}

void TForm1::FormPaint()
{
    {
        const QScopedValueRollback<bool> batch(batchUpdates_, true);
        RedrawEditor();
        DrawAllThumbs();
        UpdateCaption();
        DrawModeIndicator();
    }
    canvas_->update();
}

void TForm1::Repaint()
{
    canvas_->Image().fill(canvas_->Background());
    shownMarks_.fill(0);
    markedCells_ = 0;
    FormPaint();
    canvas_->update();
}
