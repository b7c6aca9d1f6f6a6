// rastrel: the command the user types. convert, --help and --version run
// here, with no GUI toolkit loaded; anything else is a window, whose
// arguments are checked first (a usage error needs no display) and which is
// then started as the window program in this process's place.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

#ifndef RASTREL_EDITOR_PATH
#define RASTREL_EDITOR_PATH "/usr/libexec/rastrel/rastrel-editor"
#endif

namespace {

constexpr const char *kEditorName = "rastrel-editor";

// The folder of this program, from the kernel's own link to it.
std::string OwnFolder()
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size())
        return std::string();
    path.resize(static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// The window program: beside this one (the build tree, or a relocated
// install), else where the install put it.
std::vector<std::string> EditorCandidates()
{
    std::vector<std::string> candidates;
    const std::string folder = OwnFolder();
    if (!folder.empty()) {
        candidates.push_back(folder + "/" + kEditorName);
        candidates.push_back(folder + "/../libexec/rastrel/" + kEditorName);
    }
    candidates.emplace_back(RASTREL_EDITOR_PATH);
    return candidates;
}

}  // namespace

int main(int argc, char *argv[])
{
    using namespace rastrel::cli;
    if (WantsConsole(argc, argv))
        return RunConsole(argc, argv);

    const WindowRequest request = ParseWindowArguments(std::vector<std::string>(argv, argv + argc));
    if (!request.ok)
        return ReportUsageError(request.error);

    // The window keeps the name "rastrel": Qt takes its window class from argv[0].
    std::vector<char *> arguments(argv, argv + argc);
    static char name[] = "rastrel";
    arguments[0] = name;
    arguments.push_back(nullptr);
    int error = ENOENT;
    for (const std::string &candidate : EditorCandidates()) {
        execv(candidate.c_str(), arguments.data());
        if (errno != ENOENT)
            error = errno;
    }
    std::fprintf(stderr, "rastrel: cannot start the window program %s: %s\n", RASTREL_EDITOR_PATH,
                 std::strerror(error));
    return kExitFailed;
}
