// rastrel: the command the user types. convert, --help and --version run
// here, with no GUI toolkit loaded; anything else is a window, whose
// arguments are checked first (a usage error needs no display) and which is
// then loaded, the window module with Qt behind it, into this process.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

#ifndef RASTREL_EDITOR_FROM_BINDIR
#define RASTREL_EDITOR_FROM_BINDIR "../lib/rastrel"
#endif
#ifndef RASTREL_EDITOR_INSTALLED
#define RASTREL_EDITOR_INSTALLED "/usr/lib/rastrel/rastrel-editor.so"
#endif

namespace {

constexpr const char *kEditorFile = "rastrel-editor.so";
constexpr const char *kEditorEntry = "rastrel_editor_main";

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

// The window module: beside this program (the build tree), in the library
// folder relative to it (an install under any prefix), else where the
// install put it.
std::vector<std::string> EditorCandidates()
{
    std::vector<std::string> candidates;
    const std::string folder = OwnFolder();
    if (!folder.empty()) {
        candidates.push_back(folder + "/" + kEditorFile);
        candidates.push_back(folder + "/" RASTREL_EDITOR_FROM_BINDIR "/" + kEditorFile);
    }
    candidates.emplace_back(RASTREL_EDITOR_INSTALLED);
    return candidates;
}

using EditorEntry = int (*)(int, char **);

// The module's entry, or null with the reason in `error`. A module that is
// there but does not load says why; one that is missing everywhere says so.
EditorEntry LoadEditor(std::string &error)
{
    error.clear();
    for (const std::string &candidate : EditorCandidates()) {
        if (access(candidate.c_str(), F_OK) != 0)
            continue;
        // Lazy binding, as the libraries of a program being started get.
        void *module = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) {
            if (error.empty()) {
                const char *reason = dlerror();
                error = reason != nullptr ? reason : candidate + ": cannot be loaded";
            }
            continue;
        }
        if (auto entry = reinterpret_cast<EditorEntry>(dlsym(module, kEditorEntry)))
            return entry;
        if (error.empty())
            error = candidate + " is not this version's window module";
        dlclose(module);
    }
    if (error.empty())
        error = std::string(RASTREL_EDITOR_INSTALLED) + ": No such file or directory";
    return nullptr;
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

    std::string error;
    const EditorEntry editor = LoadEditor(error);
    if (editor == nullptr) {
        std::fprintf(stderr, "rastrel: cannot load the window: %s\n", error.c_str());
        return kExitFailed;
    }
    // The window keeps the name "rastrel" wherever the command lies: Qt takes
    // its window class from argv[0].
    std::vector<char *> arguments(argv, argv + argc);
    static char name[] = "rastrel";
    arguments[0] = name;
    arguments.push_back(nullptr);
    return editor(argc, arguments.data());
}
