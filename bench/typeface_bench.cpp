// Rasterising a typeface's 256 glyphs through the typeface reader, beside a
// bare FreeType loop that draws the same glyphs the same way and keeps
// nothing: the reader's own cost (loading the module once, opening the face
// twice, placing every glyph) is the difference. The Import dialog's preview
// reads the file again on every change of an option: from the change of a
// row to the preview painted, beside the same read alone.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QSpinBox>

#include "WindowBench.h"
#include "core/TextLayout.h"
#include "formats/TypefaceFormat.h"
#include "support/FileBytes.h"
#include "window/dialogs/FormatOptionsDialog.h"
#include "window/dialogs/ImportPreview.h"

using namespace rastrel;

namespace {

const char *const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

void BM_BareFreeTypeLoop(benchmark::State &state)
{
    const testsupport::Bytes file = testsupport::FileBytes(kFont);
    for (auto _ : state) {
        FT_Library library;
        FT_Face face;
        FT_Init_FreeType(&library);
        FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face);
        FT_Set_Pixel_Sizes(face, 0, 8);
        for (int code = 1; code < 256; ++code) {
            const FT_UInt index = FT_Get_Char_Index(face, Pc437Characters()[code]);
            if (index != 0)
                FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
}
BENCHMARK(BM_BareFreeTypeLoop)->Unit(benchmark::kMillisecond);

void BM_ReadTypeface(benchmark::State &state)
{
    const testsupport::Bytes file = testsupport::FileBytes(kFont);
    for (auto _ : state) {
        const ReadResult read = ReadFont(TypefaceFormat(), file.data(), file.size(), {});
        if (!read.ok)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.font.bytes.data());
    }
}
BENCHMARK(BM_ReadTypeface)->Unit(benchmark::kMillisecond);

void BM_ReadByFamily(benchmark::State &state)
{
    OptionValues options;
    options.Set("family", "DejaVu Sans Mono");
    for (auto _ : state) {
        const ReadResult read = ReadFont(TypefaceFormat(), nullptr, 0, options);
        if (!read.ok)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.font.bytes.data());
    }
}
BENCHMARK(BM_ReadByFamily)->Unit(benchmark::kMillisecond);

void BM_PreviewFollowsAChange(benchmark::State &state)
{
    const testsupport::Bytes file = testsupport::FileBytes(kFont);
    FormatOptionsDialog dialog(TypefaceFormat(), OptionSide::Read, QStringLiteral("typeface"), {});
    dialog.AddPreview(file);
    dialog.show();
    auto *size = dialog.findChild<QSpinBox *>(QStringLiteral("size"));
    auto *preview = dialog.findChild<ImportPreview *>();
    int value = 8;
    for (auto _ : state) {
        value = value == 8 ? 9 : 8;
        size->setValue(value);
        preview->repaint();
        if (!preview->Result().ok)
            state.SkipWithError(preview->Result().error.c_str());
    }
}
BENCHMARK(BM_PreviewFollowsAChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
