// rastrel-editor.so: the window. `rastrel` loads it and calls its entry with
// the arguments it has already checked and "rastrel" as the program's name.

#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <exception>

#include "cli/CommandLine.h"
#include "window/main/Application.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

// noexcept: an exception that nothing caught ends the program here, as it would
// in a program of its own, and never unwinds into the command that loaded it.
extern "C" __attribute__((visibility("default"))) int rastrel_editor_main(int argc, char *argv[]) noexcept
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    // What Qt left of the arguments, as the bytes they were given in.
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const cli::WindowRequest request = cli::ParseWindowArguments(arguments);
    if (!request.ok)
        return cli::ReportUsageError(request.error);
    try {
        TForm1 form;
        form.show();
        if (!request.file.empty()) {
            // Once the window is up, so an error box has the empty font behind it.
            const std::string path = request.file;
            QTimer::singleShot(0, &form, [&form, path] { form.OpenFromCommandLine(path); });
        }
        QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Rastrel"), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
