/*
 * Finds a shared library in one of two folders derived from the running program's own path, opens
 * it and returns the address of one entry. The first candidate that passes wins; otherwise the
 * caller gets a null entry with the first error met, or with no error if neither file exists.
 */
#include "core/ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>

#ifndef RASTREL_MODULE_FROM_BINDIR
#define RASTREL_MODULE_FROM_BINDIR "../lib/rastrel"
#endif

namespace rastrel {

namespace {

std::filesystem::path ProgramFolder()
{
    std::error_code failed;
    // The error_code overload yields an empty path on failure instead of throwing.
    return std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
}

}  // namespace

std::string ModuleNotInstalled(const char *what, const char *file)
{
    // Normalising folds the "..": /usr/bin gives /usr/lib/rastrel.
    return std::string(what) + " (" + file + ") is not installed beside the program or in " +
           (ProgramFolder() / RASTREL_MODULE_FROM_BINDIR).lexically_normal().string();
}

ProgramModule LoadProgramModule(const char *file, int flags, const char *entry, const char *kind,
                                const std::function<bool(void *entry)> &isThisVersion)
{
    const std::filesystem::path folder = ProgramFolder();
    const std::filesystem::path places[] = {folder / file, folder / RASTREL_MODULE_FROM_BINDIR / file};
    ProgramModule module;
    for (const std::filesystem::path &place : places) {
        std::error_code failed;
        if (!std::filesystem::exists(place, failed))
            continue;
        void *handle = dlopen(place.c_str(), flags);
        if (handle == nullptr) {
            if (module.error.empty()) {
                // Read at once, as a later dl call would replace the message.
                const char *reason = dlerror();
                module.error = reason != nullptr ? reason : place.string() + ": cannot be loaded";
            }
            continue;
        }
        void *found = dlsym(handle, entry);
        // The handle is deliberately not closed here: closing it could unmap the entry being
        // returned.
        if (found != nullptr && (!isThisVersion || isThisVersion(found)))
            return {found, {}};
        if (module.error.empty())
            module.error = place.string() + " is not this version's " + kind;
        dlclose(handle);
    }
    return module;
}

}  // namespace rastrel
