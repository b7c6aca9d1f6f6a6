// Byte work of every font-wide operation and every FONT-mode transform on a
// 256-character font, beside a plain copy of the same 2048 bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "core/CutBits.h"
#include "core/FontOps.h"
#include "core/GlyphTransforms.h"

using namespace rastrel;

namespace {

// The fixed seed gives the same bytes on every run, so timings of different operations and builds
// compare. Each value keeps only the low eight bits of the generator's output.
FontDocument BigFont()
{
    FontDocument doc;
    doc.ChrCount = 256;
    std::mt19937 rng(1);
    for (uint8_t &b : doc.FontBuf)
        b = static_cast<uint8_t>(rng());
    return doc;
}

void BM_Memcpy2048(benchmark::State &state)
{
    // Both documents are built before the loop, so the random fill is not timed.
    FontDocument src = BigFont(), dst;
    for (auto _ : state) {
        benchmark::DoNotOptimize(src.FontBuf.data());
        std::memcpy(dst.FontBuf.data(), src.FontBuf.data(), kFontBufSize);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy2048);

// Op is fixed at compile time, one instance per registration. Times calls run inside a single
// iteration, so the reported time covers them all. The font is not refilled between iterations:
// each call works on the output of the one before.
template <void (*Op)(FontDocument &), int Times = 1>
void BM_FontOp(benchmark::State &state)
{
    FontDocument doc = BigFont();
    for (auto _ : state) {
        // Letting the buffer's address escape makes ClobberMemory count as a read and write of it,
        // so the compiler can neither drop Op's stores nor assume the bytes from the last pass.
        benchmark::DoNotOptimize(doc.FontBuf.data());
        for (int i = 0; i < Times; ++i)
            Op(doc);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_TEMPLATE(BM_FontOp, ShiftLeft1Chr)->Name("ShiftLeft1Chr");
BENCHMARK_TEMPLATE(BM_FontOp, ShiftRight1Chr)->Name("ShiftRight1Chr");
// One iteration makes 32 single shifts; divide its time by 32 to compare it with ShiftLeft1Chr.
BENCHMARK_TEMPLATE(BM_FontOp, ShiftLeft1Chr, 32)->Name("ShiftLeft32Chr");
BENCHMARK_TEMPLATE(BM_FontOp, ShiftRight1Chr, 32)->Name("ShiftRight32Chr");
BENCHMARK_TEMPLATE(BM_FontOp, SwapBytesLH)->Name("SwapBytesLH");
BENCHMARK_TEMPLATE(BM_FontOp, SwapBytesHL)->Name("SwapBytesHL");
BENCHMARK_TEMPLATE(BM_FontOp, DoubleLeftNibble)->Name("DoubleLeftNibble");
BENCHMARK_TEMPLATE(BM_FontOp, ClearLeftNibble)->Name("ClearLeftNibble");
BENCHMARK_TEMPLATE(BM_FontOp, ClearRightNibble)->Name("ClearRightNibble");
BENCHMARK_TEMPLATE(BM_FontOp, BoldFont)->Name("BoldFont");
BENCHMARK_TEMPLATE(BM_FontOp, TraceThinContour)->Name("TraceThinContour");
BENCHMARK_TEMPLATE(BM_FontOp, TraceBoldContour)->Name("TraceBoldContour");
BENCHMARK_TEMPLATE(BM_FontOp, GridOverlay)->Name("GridOverlay");

void BM_CutBits(benchmark::State &state)
{
    FontDocument doc = BigFont();
    // Holds the direction from the Arg calls below, narrowed from the library's 64-bit argument.
    const auto dir = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.FontBuf.data());
        CutBits(doc, 0x18, dir);
        benchmark::ClobberMemory();
    }
}
// Each Arg makes its own run, reported as CutBits/ followed by the value.
BENCHMARK(BM_CutBits)->Name("CutBits")->Arg(kCutLeft)->Arg(kCutRight);

// Like BM_FontOp, but T goes to TransformAll as an argument, so the time includes however it
// selects and applies the transform.
template <GlyphTransform T>
void BM_FontMode(benchmark::State &state)
{
    FontDocument doc = BigFont();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.FontBuf.data());
        TransformAll(doc, T);
        benchmark::ClobberMemory();
    }
}

// The shared prefix lets a benchmark filter of FontMode run just these transforms.
BENCHMARK_TEMPLATE(BM_FontMode, ScrollUp)->Name("FontMode/ScrollUp");
BENCHMARK_TEMPLATE(BM_FontMode, ScrollDown)->Name("FontMode/ScrollDown");
BENCHMARK_TEMPLATE(BM_FontMode, ScrollLeft)->Name("FontMode/ScrollLeft");
BENCHMARK_TEMPLATE(BM_FontMode, ScrollRight)->Name("FontMode/ScrollRight");
BENCHMARK_TEMPLATE(BM_FontMode, Inverse)->Name("FontMode/Inverse");
BENCHMARK_TEMPLATE(BM_FontMode, RotateClockwise)->Name("FontMode/RotateClockwise");
BENCHMARK_TEMPLATE(BM_FontMode, RotateCounterClockwise)->Name("FontMode/RotateCounterClockwise");
BENCHMARK_TEMPLATE(BM_FontMode, MirrorHorizontal)->Name("FontMode/MirrorHorizontal");
BENCHMARK_TEMPLATE(BM_FontMode, MirrorVertical)->Name("FontMode/MirrorVertical");

}  // namespace
