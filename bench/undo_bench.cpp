// The undo history: undo and redo of the largest step beside copying the same
// bytes, strokes beside the same edits without a history, and what 100,000
// one-pixel strokes cost in memory.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <malloc.h>
#include <memory>

#include "core/FontDocument.h"
#include "core/Geometry.h"
#include "core/GlyphTransforms.h"
#include "core/HitTest.h"
#include "window/EditHistory.h"
#include "WindowBench.h"
#include "window/MainWindow.h"

using namespace rastrel;

namespace {

using benchsupport::FillFont;

// A FONT-mode inverse of 256 characters changes all 2048 bytes: the largest step.
void BM_UndoRedoWholeFont(benchmark::State &state)
{
    FontDocument doc;
    FillFont(doc);
    EditHistory history(doc);
    const EditHistory::Snapshot before = history.Take();
    TransformAll(doc, Inverse);
    history.Record(QStringLiteral("Inverse"), StepScope::Font, before);
    for (auto _ : state) {
        history.Undo();
        history.Redo();
        benchmark::DoNotOptimize(doc.FontBuf.data());
    }
    state.SetLabel("undo + redo, no redraw");
}
BENCHMARK(BM_UndoRedoWholeFont);

void BM_CopySameBytesBaseline(benchmark::State &state)
{
    FontDocument doc;
    FillFont(doc);
    std::array<uint8_t, kFontBufSize> before{}, after{};
    for (auto _ : state) {
        std::memcpy(doc.FontBuf.data(), before.data(), kFontBufSize);
        benchmark::ClobberMemory();
        std::memcpy(doc.FontBuf.data(), after.data(), kFontBufSize);
        benchmark::ClobberMemory();
    }
    state.SetLabel("two 2048-byte copies");
}
BENCHMARK(BM_CopySameBytesBaseline);

using benchsupport::Form;

// One stroke of 1,000 mouse moves, a pixel apart, sweeping along a row of the
// middle grid and back; each sweep inks (then clears) the cells it enters,
// as a hand does.
constexpr int kMovesPerStroke = 1000;

QPoint StrokePoint(int move)
{
    const int sweep = move / 127, along = move % 127;
    const int x = sweep % 2 ? 127 - along : along;
    return {geom::kMiddleGridX + x, geom::kGridTop + 8 + 16 * (sweep % 8)};
}

// Which button a move holds; every other stroke swaps them, so that each
// stroke undoes the previous one's pixels and every sweep changes cells.
TShiftState StrokeButton(int move, bool swap) { return ((move / 254) % 2 != 0) != swap ? ssRight : ssLeft; }

void BM_StrokeOf1000Moves(benchmark::State &state)
{
    TForm1 &form = Form();
    bool swap = false;
    form.History().Reset();
    for (auto _ : state) {
        for (int m = 0; m < kMovesPerStroke; ++m) {
            const QPoint p = StrokePoint(m);
            form.FormMouseMove(StrokeButton(m, swap), p.x(), p.y());
        }
        form.FormMouseUp();
        swap = !swap;
    }
    QApplication::processEvents();
    state.counters["steps"] = form.History().Count();
    state.counters["per_move"] = benchmark::Counter(kMovesPerStroke, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_StrokeOf1000Moves);

// The same moves as the editor handled them before there was a history: the
// hit test, the pixel, and the grid and thumbnail where it changed.
void BM_StrokeOf1000MovesWithoutHistoryBaseline(benchmark::State &state)
{
    TForm1 &form = Form();
    const int32_t c = form.Doc().CurChr;
    bool swap = false;
    for (auto _ : state) {
        for (int m = 0; m < kMovesPerStroke; ++m) {
            const QPoint p = StrokePoint(m);
            const geom::GridHit hit = geom::HitGrid(p.x(), p.y());
            if (geom::PlotGlyphPixel(Glyph(form.Doc(), c), hit.dx, hit.dy, StrokeButton(m, swap))) {
                form.DrawGrid(geom::kMiddleGridX, geom::kGridTop, c);
                form.DrawThumb(c);
            }
        }
        swap = !swap;
    }
    QApplication::processEvents();
    state.counters["per_move"] = benchmark::Counter(kMovesPerStroke, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_StrokeOf1000MovesWithoutHistoryBaseline);

// The worst case: every move of the stroke changes a pixel.
void BM_StrokeMoveEveryMoveChanges(benchmark::State &state)
{
    TForm1 &form = Form();
    form.History().Reset();
    bool set = true;
    for (auto _ : state) {
        form.FormMouseMove(set ? ssLeft : ssRight, geom::kMiddleGridX + 40, geom::kGridTop + 40);
        set = !set;
    }
    form.FormMouseUp();
    QApplication::processEvents();
}
BENCHMARK(BM_StrokeMoveEveryMoveChanges);

void BM_StrokeMoveEveryMoveChangesWithoutHistoryBaseline(benchmark::State &state)
{
    TForm1 &form = Form();
    const int32_t c = form.Doc().CurChr;
    bool set = true;
    for (auto _ : state) {
        if (geom::PlotGlyphPixel(Glyph(form.Doc(), c), 40, 40, set ? ssLeft : ssRight)) {
            form.DrawGrid(geom::kMiddleGridX, geom::kGridTop, c);
            form.DrawThumb(c);
        }
        set = !set;
    }
    QApplication::processEvents();
}
BENCHMARK(BM_StrokeMoveEveryMoveChangesWithoutHistoryBaseline);

// 100,000 strokes of one pixel each, measured by the heap they take.
void BM_HundredThousandStrokesMemory(benchmark::State &state)
{
    constexpr int kStrokes = 100000;
    double perStep = 0;
    for (auto _ : state) {
        FontDocument doc;
        FillFont(doc);
        auto history = std::make_unique<EditHistory>(doc);
        const size_t heapBefore = mallinfo2().uordblks;
        for (int i = 0; i < kStrokes; ++i) {
            const int32_t offset = i % kFontBufSize;
            const uint8_t before = doc.FontBuf[offset];
            doc.FontBuf[offset] ^= static_cast<uint8_t>(1u << (i % 8));
            history->RecordStrokeByte(offset, before);
            history->EndStroke();
        }
        const size_t heapAfter = mallinfo2().uordblks;
        perStep = double(heapAfter - heapBefore) / kStrokes;
        state.counters["heap_MB"] = double(heapAfter - heapBefore) / (1 << 20);
        state.counters["bytes_per_step"] = perStep;
        state.counters["counted_per_step"] = double(history->MemoryUsed()) / kStrokes;
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
}
// One run on a fresh heap: later runs would also count the growth slack that
// earlier histories left in the allocator.
BENCHMARK(BM_HundredThousandStrokesMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
