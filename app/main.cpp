// Rastrel: an editor for 1-bit 8 x 8 bitmap fonts of 96 or 256 characters.
// The command line is read first: convert, --help and --version run without a
// window (and without a display); anything else starts the editor.

#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <exception>

#include "cli/CommandLine.h"
#include "window/Application.h"
#include "window/MainWindow.h"

using namespace rastrel;

int main(int argc, char *argv[])
{
    if (cli::WantsConsole(argc, argv))
        return cli::RunConsole(argc, argv);

    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    const cli::WindowRequest request = cli::ParseWindowArguments(QApplication::arguments());
    if (!request.ok)
        return cli::ReportUsageError(request.error);
    try {
        TForm1 form;
        form.show();
        if (!request.file.isEmpty()) {
            // Once the window is up, so an error box has the empty font behind it.
            const std::string path = QFile::encodeName(request.file).toStdString();
            QTimer::singleShot(0, &form, [&form, path] { form.OpenFromCommandLine(path); });
        }
        QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Rastrel"), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
