// TForm1 drawing: the editing grids, labels, character map and mode switch.
//
// Everything is written straight into the client area's backing image, row
// by row: a full paint touches some 120,000 pixels and a rectangle call per
// grid cell would cost ten times as much. The pixels are those the classic
// calls give: 17 x 17 cells with shared outlines, 2 x 2 blocks per glyph
// pixel in the thumbnails, 1-pixel rings.

#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "window/BitImage.h"
#include "window/ClientArea.h"
#include "core/Geometry.h"
#include "window/MainWindow.h"

using namespace rastrel;

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlue = 0xFF0000FFu;

// Copies n pixels in blocks of fixed size, which become plain vector moves.
// A copy of a length the compiler can bound becomes `rep movs` or a library
// call, each several times slower for rows of a few hundred bytes, and a
// loop over the last pixels would be turned into such a call: the tail goes
// in halving blocks instead.
inline void CopyPixels(QRgb *to, const QRgb *from, int n)
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
        std::memcpy(to + i, from + i, 16 * sizeof(QRgb));
    for (int block : {8, 4, 2, 1})
        if (i + block <= n) {
            std::memcpy(to + i, from + i, block * sizeof(QRgb));
            i += block;
        }
}

// Rows of the canvas as 32-bit pixels (Format_RGB32).
class PixelRows {
public:
    explicit PixelRows(QImage &image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height()) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    QRgb *Row(int y) const { return reinterpret_cast<QRgb *>(bits_ + stride_ * y); }

    // Copies `count` pixels to (x, y) and the `times` - 1 rows below, clipped
    // to the image.
    void Put(int x, int y, const QRgb *pixels, int count, int times = 1) const
    {
        const int from = std::max(0, -x);
        const int to = std::min(count, width_ - x);
        const int y0 = std::max(y, 0), y1 = std::min(y + times, height_);
        if (from < to)
            for (int row = y0; row < y1; ++row)
                CopyPixels(Row(row) + x + from, pixels + from, to - from);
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

// A picture drawn through its mask, as an image list does: a pixel at least
// half covered is painted opaque, any other keeps what lies under it, so
// drawing the same picture twice changes nothing. The covered pixels of each
// row are found once per picture and kept as runs, copied with memcpy.
class MaskedPicture {
public:
    explicit MaskedPicture(const QImage &picture)
        : key_(picture.cacheKey()), opaque_(picture.convertToFormat(QImage::Format_ARGB32))
    {
        for (int y = 0; y < opaque_.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(opaque_.scanLine(y));
            for (int x = 0; x < opaque_.width();) {
                if (qAlpha(row[x]) < 128) {
                    ++x;
                    continue;
                }
                const int from = x;
                for (; x < opaque_.width() && qAlpha(row[x]) >= 128; ++x)
                    row[x] |= 0xFF000000u;
                runs_.push_back({y, from, x});
            }
        }
    }

    qint64 Key() const { return key_; }

    void Draw(const PixelRows &rows, int x, int y) const
    {
        const uchar *bits = opaque_.constBits();
        const qsizetype stride = opaque_.bytesPerLine();
        for (const Run &run : runs_)
            rows.Put(x + run.from, y + run.y, reinterpret_cast<const QRgb *>(bits + stride * run.y) + run.from,
                     run.to - run.from);
    }

private:
    struct Run {
        int y, from, to;
    };
    qint64 key_;
    QImage opaque_;
    std::vector<Run> runs_;
};

// The mask runs of the pictures drawn lately; a picture that is changed gets
// a new cache key and so new runs.
const MaskedPicture &Masked(const QImage &picture)
{
    static std::vector<MaskedPicture> cache;
    for (const MaskedPicture &m : cache)
        if (m.Key() == picture.cacheKey())
            return m;
    if (cache.size() >= 4)
        cache.clear();
    cache.emplace_back(picture);
    return cache.back();
}

// The 2 x 2 stretch of a 1-bit picture row: the 8 canvas pixels of each
// 4-pixel nibble, built once for the colour table in use. Small enough to
// stay in the first-level cache while the canvas streams past it.
class StretchTable {
public:
    const QRgb *Half(unsigned nibble) const { return halves_[nibble]; }

    static const StretchTable &For(QRgb zero, QRgb one)
    {
        static StretchTable table;
        if (!table.built_ || table.colour_[0] != zero || table.colour_[1] != one) {
            table.colour_[0] = zero;
            table.colour_[1] = one;
            for (int v = 0; v < 16; ++v)
                for (int k = 0; k < 4; ++k)
                    table.halves_[v][2 * k] = table.halves_[v][2 * k + 1] = table.colour_[(v >> (3 - k)) & 1];
            table.built_ = true;
        }
        return table;
    }

private:
    bool built_ = false;
    QRgb colour_[2] = {};
    QRgb halves_[16][geom::kThumbSize / 2];
};

// Writes one stretched picture row to two canvas rows. The rows cannot overlap
// the table, and saying so lets the compiler read the table once, into
// registers, before the stores: a load after a store it might alias waits.
inline void PutTwice(QRgb *__restrict first, QRgb *__restrict second, const QRgb *__restrict left,
                     const QRgb *__restrict right)
{
    constexpr int kHalf = geom::kThumbSize / 2;
    for (int i = 0; i < kHalf; ++i) {
        first[i] = second[i] = left[i];
        first[kHalf + i] = second[kHalf + i] = right[i];
    }
}

// Thumbnails through the scratch picture. Its shape and colour table cannot
// change from one thumbnail to the next (the bit calls write pixels only), so
// they are asked once for the whole map.
class ThumbPainter {
public:
    ThumbPainter(QImage &canvas, TBitImage &scratch)
        : canvas_(canvas), rows_(canvas), scratch_(scratch), picture_(scratch.Picture())
    {
        // The glyph goes in as 8 rows of 4 bytes: a smaller block gets none.
        const std::unique_ptr<BITMAPINFOHEADER> header(scratch.GetBMIH());
        blockHoldsGlyph_ = header && header->biSizeImage >= kGlyphBlockBytes;
        fast_ = picture_.format() == QImage::Format_Mono && picture_.width() == 8 && picture_.height() == 8;
        if (fast_) {
            stretch_ = &StretchTable::For(picture_.color(0), picture_.color(1));
            stride_ = picture_.bytesPerLine();
        }
    }

    void Paint(int32_t c, const uint8_t *glyph)
    {
        if (!blockHoldsGlyph_)
            return;  // no picture to draw through: leave the cell as it is
        unsigned char *p = scratch_.GetBits();
        if (p == nullptr)
            return;
        // A 1 bit shows white (index 1) but glyph ink is black: rows go in complemented.
        for (int i = 0; i < 8; ++i)
            p[4 * i] = static_cast<unsigned char>(~glyph[i]);
        scratch_.SetBits(p);
        std::free(p);

        // Stretch the 8 x 8 picture to 16 x 16, replacing what was there.
        const int left = geom::ThumbLeft(c);
        const int top = geom::ThumbTop(c);
        if (!fast_) {
            QPainter painter(&canvas_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QRect(left, top, geom::kThumbSize, geom::kThumbSize), picture_);
            return;
        }
        // Everything the loop reads is fetched before its first store: the
        // compiler must assume a store to the canvas may change any memory,
        // and a load issued after the stores waits on them.
        const uchar *src = picture_.constBits();
        uchar bits[8];
        for (int r = 0; r < 8; ++r)
            bits[r] = src[stride_ * r];
        const StretchTable &table = *stretch_;
        const bool inside = left >= 0 && top >= 0 && left + geom::kThumbSize <= rows_.Width() &&
                            top + geom::kThumbSize <= rows_.Height();
        if (!inside) {
            for (int r = 0; r < geom::kThumbSize; ++r) {
                QRgb line[geom::kThumbSize];
                std::copy_n(table.Half(bits[r / 2] >> 4), geom::kThumbSize / 2, line);
                std::copy_n(table.Half(bits[r / 2] & 15), geom::kThumbSize / 2, line + geom::kThumbSize / 2);
                rows_.Put(left, top + r, line, geom::kThumbSize);
            }
            return;
        }
        QRgb *to = rows_.Row(top) + left;
        const qsizetype pitch = rows_.Row(1) - rows_.Row(0);
        for (int r = 0; r < 8; ++r, to += 2 * pitch)
            PutTwice(to, to + pitch, table.Half(bits[r] >> 4), table.Half(bits[r] & 15));
    }

private:
    QImage &canvas_;
    PixelRows rows_;
    TBitImage &scratch_;
    static constexpr uint32_t kGlyphBlockBytes = 8 * 4;

    const QImage &picture_;
    bool blockHoldsGlyph_ = false;
    bool fast_ = false;
    const StretchTable *stretch_ = nullptr;
    qsizetype stride_ = 0;
};

// Set while FormPaint runs: the routines it calls leave their update requests
// to it, and it asks once for the whole area, which it has painted nearly all
// of. Called alone, each routine asks for its own rectangle.
bool batchUpdates = false;

void RequestUpdate(ClientArea *canvas, int x, int y, int width, int height)
{
    if (!batchUpdates)
        canvas->update(x, y, width, height);
}

void SetLabel(QLabel *label, int32_t c)
{
    // Compared as Latin-1 before any QString is made: most paints change no label.
    char text[24];
    const int n = std::snprintf(text, sizeof text, "CHR: %d", static_cast<int>(c));
    const QLatin1StringView view(text, n);
    if (label->text() == view)
        return;
    label->setText(view);
    label->repaint();
}

}  // namespace

void TForm1::DrawGrid(int32_t x, int32_t y, int32_t c)
{
    // Cells overlap only on their black outlines, so drawing row by row gives
    // the pixels of 64 outlined rectangles drawn in any order: per glyph row
    // one outline row, then 15 rows of cells.
    static const auto line = [] {
        std::array<QRgb, geom::kGridExtent> pixels;
        pixels.fill(kBlack);
        return pixels;
    }();
    const PixelRows rows(canvas_->Image());
    QRgb cells[geom::kGridExtent];
    const uint8_t *glyph = Glyph(doc_, c);
    for (int r = 0; r < 8; ++r) {
        const int top = y + geom::kCellPitch * r;
        for (int bit = 0; bit < 8; ++bit) {
            const int left = geom::CellLeftOfBit(x, bit) - x;
            cells[left] = kBlack;
            std::fill(cells + left + 1, cells + left + geom::kCellPitch, (glyph[r] >> bit) & 1 ? kBlack : kWhite);
        }
        cells[geom::kGridExtent - 1] = kBlack;
        rows.Put(x, top, line.data(), geom::kGridExtent);
        rows.Put(x, top + 1, cells, geom::kGridExtent, geom::kCellPitch - 1);
    }
    rows.Put(x, y + geom::kGridExtent - 1, line.data(), geom::kGridExtent);
    RequestUpdate(canvas_, x, y, geom::kGridExtent, geom::kGridExtent);
}

// The thumbnail of c, through the scratch picture, without asking for an update.
void TForm1::PaintThumb(int32_t c)
{
    ThumbPainter(canvas_->Image(), *BitImage1).Paint(c, Glyph(doc_, c));
}

void TForm1::DrawThumb(int32_t c)
{
    PaintThumb(c);
    RequestUpdate(canvas_, geom::ThumbLeft(c), geom::ThumbTop(c), geom::kThumbSize, geom::kThumbSize);
}

void TForm1::DrawCurrentGlyph()
{
    DrawGrid(geom::kMiddleGridX, geom::kGridTop, doc_.CurChr);
    DrawThumb(doc_.CurChr);
}

void TForm1::DrawAllThumbs()
{
    ThumbPainter painter(canvas_->Image(), *BitImage1);
    for (int32_t c = 0; c < doc_.ChrCount; ++c)
        painter.Paint(c, Glyph(doc_, c));
    // One update for the map rather than one per thumbnail.
    RequestUpdate(canvas_, geom::kMapLeft, geom::kMapTop, geom::kThumbPitch * geom::kMapColumns,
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
        RequestUpdate(canvas_, left, top, geom::kRingSize, geom::kRingSize);
    };
    ring(doc_.MarkedChr, canvas_->Background().rgb());
    doc_.MarkedChr = doc_.CurChr;
    ring(doc_.CurChr, kBlue);
}

void TForm1::DrawModeIndicator()
{
    if (doc_.OpMode >= ImageList1.size())
        return;  // no such picture in the list
    Masked(ImageList1[doc_.OpMode]).Draw(PixelRows(canvas_->Image()), geom::kModeSwitchX, geom::kModeSwitchY);
    RequestUpdate(canvas_, geom::kModeSwitchX, geom::kModeSwitchY, geom::kModeSwitchWidth, geom::kModeSwitchHeight);
}

void TForm1::SetOpMode(uint8_t mode)
{
    doc_.OpMode = mode;
    DrawModeIndicator();
}

void TForm1::FormPaint()
{
    {
        const QScopedValueRollback<bool> batch(batchUpdates, true);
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
    FormPaint();
    canvas_->update();
}
