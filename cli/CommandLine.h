#pragma once
// CommandLine: what the rastrel program does with its arguments when no
// window is wanted (convert, --help, --version), and the one file the editor
// may be asked to open. Qt Core only: this runs with no display.

#include <QString>
#include <QStringList>

namespace rastrel::cli {

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the input could not be read or the output not written
constexpr int kExitUsage = 2;   // the command line is wrong

// True when the arguments ask for something without a window: `convert`,
// `--help` (-h) or `--version` (-v).
bool WantsConsole(int argc, char **argv);

// Runs what WantsConsole found, under a QCoreApplication; the exit status.
int RunConsole(int argc, char **argv);

// The editor's arguments once Qt has taken its own: at most one FILE.
struct WindowRequest {
    bool ok = true;
    QString file;   // empty when none was given
    QString error;  // when !ok: a usage error for ReportUsageError
};
WindowRequest ParseWindowArguments(const QStringList &arguments);

// Prints "rastrel: <message>" and a hint to stderr; returns kExitUsage.
int ReportUsageError(const QString &message);

}  // namespace rastrel::cli
