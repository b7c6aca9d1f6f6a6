// The client area on a scaled screen: composing the whole 256-character area
// at device resolution (lines of one width, the mode switch painted afresh),
// beside the baseline of Qt blowing the same canvas up to the same device
// size, which is what a plain copy to a scaled screen costs; and the widget's
// whole paint at the screen's own ratio.
//
// Runs on whatever Qt platform is set; offscreen unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "core/Geometry.h"
#include "window/main/ClientArea.h"
#include "WindowBench.h"
#include "window/main/MainWindow.h"
#include "window/main/ScaledCanvas.h"

using namespace rastrel;

namespace {

using benchsupport::Form;

// The ratio is the benchmark's argument in hundredths.
double RatioOf(const benchmark::State &state) { return static_cast<double>(state.range(0)) / 100; }

void BM_ComposeWholeArea(benchmark::State &state)
{
    TForm1 &f = Form();
    ScaledCanvas scaled(f.Canvas()->Image().size(), RatioOf(state));
    scaled.SetSharpPictures(&f.ImageList1, {geom::kModeSwitchX, geom::kModeSwitchY});
    QImage screen(scaled.DeviceSize(), QImage::Format_RGB32);
    const QRect all(QPoint(0, 0), scaled.DeviceSize());
    scaled.Compose(f.Canvas()->Image(), all, screen);  // the switch pictures are painted on first use
    for (auto _ : state) {
        scaled.Compose(f.Canvas()->Image(), all, screen);
        benchmark::ClobberMemory();
    }
    state.counters["device_pixels"] = all.width() * all.height();
}
BENCHMARK(BM_ComposeWholeArea)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_QtBlowUpBaseline(benchmark::State &state)
{
    const QImage &canvas = Form().Canvas()->Image();
    const double ratio = RatioOf(state);
    const QSize size(qRound(canvas.width() * ratio), qRound(canvas.height() * ratio));
    QImage screen(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(QRect(QPoint(0, 0), size), canvas);
        p.end();
        benchmark::ClobberMemory();
    }
    state.counters["device_pixels"] = size.width() * size.height();
}
BENCHMARK(BM_QtBlowUpBaseline)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// A pixel edit's update on a scaled screen: the middle grid and a thumbnail.
void BM_ComposePixelEdit(benchmark::State &state)
{
    TForm1 &f = Form();
    ScaledCanvas scaled(f.Canvas()->Image().size(), RatioOf(state));
    QImage screen(scaled.DeviceSize(), QImage::Format_RGB32);
    const QRect grid = scaled.DeviceRect(QRect(geom::kMiddleGridX, geom::kGridTop, geom::kGridExtent, geom::kGridExtent));
    const QRect thumb = scaled.DeviceRect(QRect(geom::ThumbLeft(0), geom::ThumbTop(0), geom::kThumbSize, geom::kThumbSize));
    for (auto _ : state) {
        scaled.Compose(f.Canvas()->Image(), grid, screen);
        scaled.Compose(f.Canvas()->Image(), thumb, screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposePixelEdit)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// The widget's own paint of the whole client area, the buttons and labels on
// it included, at the screen's ratio: run with QT_SCALE_FACTOR=2 and without
// to compare.
void BM_RepaintClientArea(benchmark::State &state)
{
    ClientArea *canvas = Form().Canvas();
    for (auto _ : state) {
        canvas->repaint();
        benchmark::ClobberMemory();
    }
    state.counters["ratio"] = canvas->devicePixelRatioF();
}
BENCHMARK(BM_RepaintClientArea)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
