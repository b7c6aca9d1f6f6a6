// The text preview: redrawing 80 x 25 characters after a one-pixel edit,
// beside a baseline that fills as many 1-bit pixels; painting the picture to
// the window; and a keystroke in a text of 10,000 characters, beside the same
// keystroke in a text box that nothing listens to.
//
// Runs on whatever Qt platform is set; offscreen unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <memory>
#include <random>

#include "core/TextPicture.h"
#include "WindowBench.h"
#include "window/dialogs/TextPreview.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

constexpr int kColumns = 80, kRows = 25;

// `rows` lines of `columns` printable characters.
QString SampleText(int rows, int columns)
{
    std::mt19937 rng(1);
    QString text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            text += QChar(static_cast<char16_t>(32 + rng() % 95));
        if (r + 1 < rows)
            text += QLatin1Char('\n');
    }
    return text;
}

TextPreview &Preview(int scale, int rows = kRows, int columns = kColumns)
{
    TForm1 &form = benchsupport::Form();
    if (form.Preview() == nullptr)
        form.Textpreview1Click();
    TextPreview &preview = *form.Preview();
    // Wide enough for 80 columns at the largest scale, so no line wraps.
    preview.resize(kColumns * 8 * kMaxPreviewScale + 80, 600);
    preview.findChild<QSpinBox *>(QStringLiteral("PreviewScale"))->setValue(scale);
    auto *text = preview.findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"));
    const QString wanted = SampleText(rows, columns);
    if (text->toPlainText() != wanted)
        text->setPlainText(wanted);
    QApplication::processEvents();
    return preview;
}

// One pixel of the current glyph set and cleared in turn, through PlotPixel,
// which tells the preview; the preview redraws before PlotPixel returns.
void BM_PreviewAfterPixelEdit(benchmark::State &state)
{
    const int scale = static_cast<int>(state.range(0));
    TextPreview &preview = Preview(scale);
    if (preview.Grid().columns != kColumns || preview.Grid().rows != kRows)
        state.SkipWithError("the preview is not 80 x 25");
    TForm1 &form = benchsupport::Form();
    form.Doc().CurChr = 'e';
    bool set = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.PlotPixel(form.Doc().CurChr, 40, 40, set ? ssLeft : ssRight));
        set = !set;
    }
    form.FormMouseUp();
    QApplication::processEvents();
    state.counters["pixels"] = PictureWidth(preview.Grid(), scale) * PictureHeight(preview.Grid(), scale);
}
BENCHMARK(BM_PreviewAfterPixelEdit)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_FillSamePixelsBaseline(benchmark::State &state)
{
    const int scale = static_cast<int>(state.range(0));
    QImage image(kColumns * 8 * scale, kRows * 8 * scale, QImage::Format_Mono);
    uint color = 0;
    for (auto _ : state) {
        image.fill(color);
        benchmark::DoNotOptimize(image.constBits());
        color ^= 1;
    }
    state.counters["pixels"] = image.width() * image.height();
}
BENCHMARK(BM_FillSamePixelsBaseline)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The picture copied to the window's backing store, as a repaint does.
void BM_PreviewPaintToWindow(benchmark::State &state)
{
    TextPreview &preview = Preview(2);
    QWidget *picture = preview.findChild<QWidget *>(QStringLiteral("PreviewPicture"));
    for (auto _ : state)
        picture->repaint();
    state.counters["pixels"] = picture->width() * picture->height();
}
BENCHMARK(BM_PreviewPaintToWindow)->Unit(benchmark::kMicrosecond);

// A key typed at the end of a text of 10,000 characters and taken back: two
// changes of the text, each laid out and drawn again.
void BM_KeystrokeIn10000Characters(benchmark::State &state)
{
    TextPreview &preview = Preview(2, 125, 80);
    auto *text = preview.findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"));
    QTextCursor cursor(text->document());
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    QApplication::processEvents();
    state.counters["characters"] = text->document()->characterCount();
}
BENCHMARK(BM_KeystrokeIn10000Characters)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeIn10000CharactersBaseline(benchmark::State &state)
{
    QPlainTextEdit text(SampleText(125, 80));
    text.resize(800, 300);
    text.show();
    QTextCursor cursor(text.document());
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    state.counters["characters"] = text.document()->characterCount();
}
BENCHMARK(BM_KeystrokeIn10000CharactersBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
