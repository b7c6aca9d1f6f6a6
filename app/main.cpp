// rastrel: the command the user types. convert, --help and --version run
// here, with no GUI toolkit loaded; anything else is a window, whose
// arguments are checked first (a usage error needs no display) and which is
// then loaded, the window module with Qt behind it, into this process.

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "core/ProgramModule.h"

namespace {

constexpr const char *kEditorFile = "rastrel-editor.so";

}  // namespace

int main(int argc, char *argv[])
{
    using namespace rastrel::cli;
    if (WantsConsole(argc, argv))
        return RunConsole(argc, argv);

    const WindowRequest request = ParseWindowArguments(std::vector<std::string>(argv, argv + argc));
    if (!request.ok)
        return ReportUsageError(request.error);

    // Lazy binding, as the libraries of a program being started get.
    const rastrel::ProgramModule editor =
        rastrel::LoadProgramModule(kEditorFile, RTLD_LAZY | RTLD_LOCAL, "rastrel_editor_main", "window module");
    if (editor.entry == nullptr) {
        const std::string error = !editor.error.empty() ? editor.error
                                                        : std::string("the window (") + kEditorFile +
                                                              ") is not installed beside the program or in " +
                                                              rastrel::InstalledModuleFolder();
        std::fprintf(stderr, "rastrel: cannot load the window: %s\n", error.c_str());
        return kExitFailed;
    }
    // The window keeps the name "rastrel" wherever the command lies: Qt takes
    // its window class from argv[0].
    std::vector<char *> arguments(argv, argv + argc);
    static char name[] = "rastrel";
    arguments[0] = name;
    arguments.push_back(nullptr);
    return reinterpret_cast<int (*)(int, char **)>(editor.entry)(argc, arguments.data());
}
