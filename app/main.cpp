// rastrel: the command the user types. convert, --help and --version run
// here, with no GUI toolkit loaded; anything else is a window, whose
// arguments are checked first (a usage error needs no display) and which is
// then loaded, the window module with Qt behind it, into this process.

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "core/ProgramModule.h"

namespace {

constexpr const char *kEditorFile = "rastrel-editor.so";

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The window's libraries look their symbols up among themselves before this
// program's few: otherwise each of their ~12,000 lookups first misses in this
// program and its libraries, 3 million instructions of every start. Not when
// a library is preloaded or a sanitizer runs: their malloc and friends must
// stay in front of the C library's for every library. The window's libraries
// then see the C library's own copy of any variable this program takes by
// copy: today that is stderr alone, which nothing reassigns.
int WindowModuleFlags()
{
    const char *preload = std::getenv("LD_PRELOAD");
    const bool preloaded = (preload != nullptr && *preload != '\0') || access("/etc/ld.so.preload", F_OK) == 0;
    const int flags = RTLD_LAZY | RTLD_LOCAL;  // lazy binding, as a program's libraries get
    return kSanitized || preloaded ? flags : flags | RTLD_DEEPBIND;
}

// Whether Qt has a display to open: a platform asked for (QT_QPA_PLATFORM,
// -platform), or an X or Wayland display named. Without one Qt ends the
// program with an abort and its own advice; one line says it instead.
bool HasDisplay(int argc, char **argv)
{
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char *value = std::getenv(variable); value != nullptr && *value != '\0')
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char *argv[])
{
    using namespace rastrel::cli;
    // A write past the file-size limit (ulimit -f) then fails with "File too
    // large", which every writer reports, keeping the old file, rather than
    // ending the program with a window's unsaved work or a file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    if (WantsConsole(argc, argv))
        return RunConsole(argc, argv);

    const WindowRequest request = ParseWindowArguments(std::vector<std::string>(argv, argv + argc));
    if (!request.ok)
        return ReportUsageError(request.error);

    const rastrel::ProgramModule editor =
        rastrel::LoadProgramModule(kEditorFile, WindowModuleFlags(), "rastrel_editor_main", "window module");
    if (editor.entry == nullptr) {
        const std::string error =
            !editor.error.empty() ? editor.error : rastrel::ModuleNotInstalled("the window", kEditorFile);
        Say("cannot load the window: " + error);
        return kExitFailed;
    }
    if (!HasDisplay(argc, argv)) {
        Say("cannot open the window: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
            "rastrel convert needs none");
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
