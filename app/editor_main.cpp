// rastrel-editor.so: the window. `rastrel` loads it and calls its entry with
// the arguments it has already checked and "rastrel" as the program's name.

#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "cli/CommandLine.h"
#include "window/main/Application.h"
#include "window/main/MainWindow.h"
#include "window/main/SettingsGuard.h"

using namespace rastrel;

namespace {

// While Qt starts, a platform that cannot (a display that does not answer)
// ends the program through a fatal message and an abort: one line and
// status 1 instead, as for any window that cannot open. The messages Qt
// gives before it (which display it tried) stay as they come.
QtMessageHandler qtMessages = nullptr;

void StartupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (qtMessages != nullptr)
            qtMessages(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    // Qt's own advice for a platform that did not start is to reinstall;
    // the lines before it say what did not answer.
    const bool noPlatform = message.contains(QLatin1String("no Qt platform plugin could be initialized"));
    cli::Say("cannot open the window: " +
             (noPlatform ? std::string("no display or platform could be opened")
                         : message.section(QLatin1Char('\n'), 0, 0).toStdString()));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

// noexcept: an exception that nothing caught ends the program here, as it would
// in a program of its own, and never unwinds into the command that loaded it.
extern "C" __attribute__((visibility("default"))) int rastrel_editor_main(int argc, char *argv[]) noexcept
{
    qtMessages = qInstallMessageHandler(StartupMessages);
    Application app(argc, argv);
    qInstallMessageHandler(qtMessages);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    // What Qt left of the arguments, as the bytes they were given in.
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const cli::WindowRequest request = cli::ParseWindowArguments(arguments);
    if (!request.ok)
        return cli::ReportUsageError(request.error);
    // Before the window, whose recent files are the first settings read.
    const SettingsGuard settingsGuard;
    for (const std::string &message : settingsGuard.Messages())
        cli::Say(message);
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
