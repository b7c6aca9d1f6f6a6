/*
 * Shares one lazily built window among a run's benchmarks: Form() needs the QApplication that
 * RunWithApplication holds, and later calls return the same window with any edits left in it.
 */
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "support/ScratchDir.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace benchsupport {

namespace {
std::unique_ptr<TForm1> form;
}

void FillFont(FontDocument &doc)
{
    doc.ChrCount = 256;
    // Wraps at 256: byte 8 gets 296 + 1 = 297, stored as 41. Without the shifted term the pattern
    // would repeat every 256 bytes.
    for (int i = 0; i < kFontBufSize; ++i)
        doc.FontBuf[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
}

TForm1 &Form()
{
    if (!form) {
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        FillFont(form->Doc());
        form->ApplyWindowHeight();
        QApplication::processEvents();
    }
    return *form;
}

int RunWithApplication(int argc, char **argv)
{
    // The text preview keeps its place in the settings: a scratch folder here.
    testsupport::ScratchDir config("rastrel-bench-config");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken Qt's options out of argv; this takes the benchmark ones, so
    // anything left is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Left to static destruction, the widget would outlive app.
    form.reset();
    return 0;
}

}  // namespace benchsupport
