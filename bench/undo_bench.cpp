// The undo history: undo and redo of the largest step beside copying the same
// bytes, strokes beside the same edits without a history, what 100,000
// one-pixel strokes cost in memory, and the history at its 64 MB bound: the
// slowest step (the one that drops the oldest) and the resident memory,
// beside the rebuild Qt's undo stack would need to drop its oldest commands.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QUndoStack>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

#include "core/FontDocument.h"
#include "core/Geometry.h"
#include "core/GlyphTransforms.h"
#include "core/HitTest.h"
#include "window/main/EditHistory.h"
#include "WindowBench.h"
#include "window/main/MainWindow.h"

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


// ---- At the memory bound ------------------------------------------------------

// A line of /proc/self/status ("VmHWM", "VmRSS") in kilobytes.
long StatusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Starts the peak resident size again from the present one.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The CPU time this thread has used, in milliseconds: on a busy machine the
// wall time of one step also holds the time other programs ran.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// More than any one step costs: a font-wide step and its bookkeeping.
constexpr size_t kLargestStepBytes = 2 * kFontBufSize + 256;

// Fills a fresh history past its bound with `steps` steps made by `step`;
// reports the CPU time of the slowest step that dropped old ones, how many
// steps the drops took away, and how far the resident memory grew at its peak
// against the bound. Only the steps that may drop are timed: asking for the
// thread's CPU time is a system call, dearer than a one-pixel step.
template <typename MakeStep>
void RunPastTheBound(benchmark::State &state, int steps, MakeStep step)
{
    for (auto _ : state) {
        FontDocument doc;
        FillFont(doc);
        auto history = std::make_unique<EditHistory>(doc);
        malloc_trim(0);
        ResetPeakResident();
        const long residentBefore = StatusKb("VmRSS");
        double slowestDrop = 0;
        int dropped = 0;
        for (int i = 0; i < steps; ++i) {
            const int countBefore = history->Count();
            if (history->MemoryUsed() + kLargestStepBytes <= EditHistory::kDefaultMemoryLimit) {
                step(doc, *history, i);
                continue;
            }
            const double start = ThreadCpuMs();
            step(doc, *history, i);
            const double ms = ThreadCpuMs() - start;
            const int gone = countBefore + 1 - history->Count();
            if (gone > 0)
                slowestDrop = std::max(slowestDrop, ms);
            dropped += gone;
        }
        state.counters["slowest_drop_ms"] = slowestDrop;
        state.counters["steps_dropped"] = dropped;
        state.counters["resident_growth_MB"] = double(StatusKb("VmHWM") - residentBefore) / 1024;
        state.counters["bound_MB"] = double(EditHistory::kDefaultMemoryLimit) / (1 << 20);
        state.counters["counted_MB"] = double(history->MemoryUsed()) / (1 << 20);
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
}

// Font-wide steps, each of all 2048 bytes: about 16,000 fill the bound, and
// each drop takes about 2,000 of them.
constexpr int kFontWideSteps = 40000;

void BM_FontWideStepsPastTheBound(benchmark::State &state)
{
    const QString name = QStringLiteral("Inverse");
    RunPastTheBound(state, kFontWideSteps, [&](FontDocument &doc, EditHistory &history, int) {
        const EditHistory::Snapshot before = history.Take();
        TransformAll(doc, Inverse);
        history.Record(name, StepScope::Font, before);
    });
}
BENCHMARK(BM_FontWideStepsPastTheBound)->Iterations(1)->Unit(benchmark::kMillisecond);

// One-pixel strokes, the smallest steps: about two million fill the bound.
constexpr int kPixelSteps = 5000000;

void BM_PixelStepsPastTheBound(benchmark::State &state)
{
    RunPastTheBound(state, kPixelSteps, [](FontDocument &doc, EditHistory &history, int i) {
        const int32_t offset = i % kFontBufSize;
        const uint8_t before = doc.FontBuf[offset];
        doc.FontBuf[offset] ^= static_cast<uint8_t>(1u << (i % 8));
        history.RecordStrokeByte(offset, before);
        history.EndStroke();
    });
}
BENCHMARK(BM_PixelStepsPastTheBound)->Iterations(1)->Unit(benchmark::kMillisecond);

// Qt's undo stack drops its oldest commands only by a count fixed while it is
// empty, or by clear() and pushing back every command kept. This is that
// rebuild, with commands that carry no bytes at all (less than the history
// would ever have to move), for the font-wide steps one drop keeps (seven
// eighths of the bound), and for 200,000 one-pixel steps, a tenth of those
// one drop keeps.
class EmptyCommand : public QUndoCommand {
public:
    explicit EmptyCommand(const QString &name) : QUndoCommand(name) {}
    void undo() override {}
    void redo() override {}
};

void BM_QUndoStackRebuildBaseline(benchmark::State &state)
{
    const int kept = static_cast<int>(state.range(0));
    const QString name = QStringLiteral("Inverse");
    QUndoStack stack;
    for (int i = 0; i < kept; ++i)
        stack.push(new EmptyCommand(name));
    for (auto _ : state) {
        stack.clear();
        for (int i = 0; i < kept; ++i)
            stack.push(new EmptyCommand(name));
    }
    state.counters["commands"] = kept;
}
BENCHMARK(BM_QUndoStackRebuildBaseline)
    ->Arg(int(EditHistory::kDefaultMemoryLimit / 8 * 7 / (2 * kFontBufSize + 48)))
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
