// Painting the editor: a full paint of a 256-character window and one pixel
// edit, beside a baseline that fills as many pixels with one colour.
//
// Runs on whatever Qt platform is set; offscreen unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "core/Geometry.h"
#include "window/MainWindow.h"

using namespace rastrel;

namespace {

// Pixels a full paint of a 256-character window writes: three grids, every
// thumbnail, two rings and the mode switch.
constexpr int kPaintedPixels = 3 * geom::kGridExtent * geom::kGridExtent + 256 * geom::kThumbSize * geom::kThumbSize +
                               2 * 4 * (geom::kRingSize - 1) + geom::kModeSwitchWidth * geom::kModeSwitchHeight;

// Made on first use; main destroys it while the application still exists.
std::unique_ptr<TForm1> form;

TForm1 &Form()
{
    if (!form) {
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        FontDocument &doc = form->Doc();
        doc.ChrCount = 256;
        for (int i = 0; i < kFontBufSize; ++i)
            doc.FontBuf[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
        form->ApplyWindowHeight();
        QApplication::processEvents();
    }
    return *form;
}

void BM_FullPaint256(benchmark::State &state)
{
    TForm1 &form = Form();
    for (auto _ : state) {
        form.FormPaint();
        benchmark::ClobberMemory();
    }
    QApplication::processEvents();  // let the pending updates go between runs
    state.counters["pixels"] = kPaintedPixels;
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

void BM_FillSamePixelsBaseline(benchmark::State &state)
{
    QImage image(geom::kClientWidth, (kPaintedPixels + geom::kClientWidth - 1) / geom::kClientWidth,
                 QImage::Format_RGB32);
    uint32_t colour = 0xFF102030u;
    for (auto _ : state) {
        image.fill(colour);
        benchmark::DoNotOptimize(image.constBits());
        colour ^= 0x00FFFFFFu;
    }
    state.counters["pixels"] = image.width() * image.height();
}
BENCHMARK(BM_FillSamePixelsBaseline);

// PlotPixel, then the grid and the thumbnail it calls for; the pixel is
// set and cleared in turn, so every edit really changes the glyph.
void BM_PixelEdit(benchmark::State &state)
{
    TForm1 &form = Form();
    const int32_t c = form.Doc().CurChr;
    bool set = true;
    for (auto _ : state) {
        const bool changed = form.PlotPixel(c, 40, 40, set ? ssLeft : ssRight);
        if (changed) {
            form.DrawGrid(145, 10, c);
            form.DrawThumb(c);
        }
        benchmark::DoNotOptimize(changed);
        set = !set;
    }
    QApplication::processEvents();
}
BENCHMARK(BM_PixelEdit);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
    return 0;
}
