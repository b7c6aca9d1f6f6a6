#pragma once
// CommandLine: what the rastrel program does with its arguments when no
// window is wanted (convert, --help, --version), and the check of the
// arguments a window is started with, made before any window is. Plain C++
// on the formats layer: no Qt, no display.

#include <string>
#include <vector>

namespace rastrel::cli {

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the input could not be read or the output not written
constexpr int kExitUsage = 2;   // the command line is wrong

// True when the arguments ask for something without a window: `convert`,
// `--help` (-h) or `--version` (-v).
bool WantsConsole(int argc, char **argv);

// Runs what WantsConsole found; the exit status.
int RunConsole(int argc, char **argv);

// The editor's arguments: Qt's own options (-platform NAME, -style=NAME and
// the like) are passed over, then at most one FILE.
struct WindowRequest {
    bool ok = true;
    std::string file;   // empty when none was given
    std::string error;  // when !ok: a usage error for ReportUsageError
};
WindowRequest ParseWindowArguments(const std::vector<std::string> &arguments);

// Prints "rastrel: <message>" and a hint to stderr; returns kExitUsage.
int ReportUsageError(const std::string &message);

// Prints "rastrel: <message>" to stderr as one line of text (Printable).
void Say(const std::string &message);

// The text as one printable line: control bytes and bytes that are not
// UTF-8 (a file's name may hold any) become \xNN, and a backslash \\, so
// a name with a newline or a terminal's escape code cannot break a line of
// output or reach the terminal.
std::string Printable(const std::string &text);

}  // namespace rastrel::cli
