// rastrel-editor: the window. `rastrel` starts it, with the arguments it has
// already checked and "rastrel" as the program's name.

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
