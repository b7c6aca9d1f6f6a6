// Painting the editor: a full paint of a 256-character window and one pixel
// edit, each beside a baseline that fills the same pixels with one colour.
//
// Runs on whatever Qt platform is set; offscreen unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "WindowBench.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

// The rectangles a pixel edit writes: the middle grid and the thumbnail of 0.
std::vector<QRect> PixelEditRects()
{
    return {QRect(geom::kMiddleGridX, geom::kGridTop, geom::kGridExtent, geom::kGridExtent),
            QRect(geom::ThumbLeft(0), geom::ThumbTop(0), geom::kThumbSize, geom::kThumbSize)};
}

// The rectangles a full paint of a 256-character window writes: three grids,
// every thumbnail, the edges of two rings and the mode switch.
std::vector<QRect> FullPaintRects()
{
    std::vector<QRect> rects;
    for (const int x : geom::kGridOrigins)
        rects.emplace_back(x, geom::kGridTop, geom::kGridExtent, geom::kGridExtent);
    for (int c = 0; c < 256; ++c)
        rects.emplace_back(geom::ThumbLeft(c), geom::ThumbTop(c), geom::kThumbSize, geom::kThumbSize);
    for (int ring = 0; ring < 2; ++ring) {
        const int left = geom::RingLeft(0), top = geom::RingTop(0), size = geom::kRingSize;
        rects.emplace_back(left, top, size, 1);
        rects.emplace_back(left, top + size - 1, size, 1);
        rects.emplace_back(left, top + 1, 1, size - 2);
        rects.emplace_back(left + size - 1, top + 1, 1, size - 2);
    }
    rects.emplace_back(geom::kModeSwitchX, geom::kModeSwitchY, geom::kModeSwitchWidth, geom::kModeSwitchHeight);
    return rects;
}

int PixelCount(const std::vector<QRect> &rects)
{
    int n = 0;
    for (const QRect &r : rects)
        n += r.width() * r.height();
    return n;
}

// The baseline: fills the rectangles of a canvas-sized image with one colour,
// a plain fill per row.
void FillSamePixels(benchmark::State &state, const std::vector<QRect> &rects)
{
    QImage image(geom::kClientWidth, geom::kClientHeight256, QImage::Format_RGB32);
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    QRgb colour = 0xFF102030u;
    for (auto _ : state) {
        for (const QRect &r : rects)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(bits + stride * y);
                std::fill(row + r.left(), row + r.right() + 1, colour);
            }
        benchmark::ClobberMemory();
        colour ^= 0x00FFFFFFu;
    }
    state.counters["pixels"] = PixelCount(rects);
}

using benchsupport::Form;

void BM_FullPaint256(benchmark::State &state)
{
    TForm1 &form = Form();
    for (auto _ : state) {
        form.FormPaint();
        benchmark::ClobberMemory();
    }
    QApplication::processEvents();  // let the pending updates go between runs
    state.counters["pixels"] = PixelCount(FullPaintRects());
}
BENCHMARK(BM_FullPaint256);

// The same with CurChr stepping between 0 and 1, so the three labels change
// and repaint at once, taking the window's pending updates with them.
void BM_FullPaint256LabelsChange(benchmark::State &state)
{
    TForm1 &form = Form();
    for (auto _ : state) {
        form.Doc().CurChr ^= 1;
        form.FormPaint();
        benchmark::ClobberMemory();
    }
    form.Doc().CurChr = 0;
    QApplication::processEvents();
}
BENCHMARK(BM_FullPaint256LabelsChange);

void BM_FullPaintFillBaseline(benchmark::State &state) { FillSamePixels(state, FullPaintRects()); }
BENCHMARK(BM_FullPaintFillBaseline);

// PlotPixel, which records the pixel and redraws the grid and the thumbnail;
// the pixel is set and cleared in turn, so every edit really changes the glyph.
void BM_PixelEdit(benchmark::State &state)
{
    TForm1 &form = Form();
    const int32_t c = form.Doc().CurChr;
    bool set = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.PlotPixel(c, 40, 40, set ? ssLeft : ssRight));
        set = !set;
    }
    QApplication::processEvents();
    state.counters["pixels"] = PixelCount(PixelEditRects());
}
BENCHMARK(BM_PixelEdit);

void BM_PixelEditFillBaseline(benchmark::State &state) { FillSamePixels(state, PixelEditRects()); }
BENCHMARK(BM_PixelEditFillBaseline);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
