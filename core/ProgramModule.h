#pragma once
// The program's loadable modules (rastrel-*.so), which keep libraries that
// only some runs need out of every start: looked for beside the running
// program (a build tree), then in the module folder relative to the
// program's own (an install under any prefix). A module that loads stays
// loaded for the rest of the run.

#include <functional>
#include <string>

namespace rastrel {

struct ProgramModule {
    void *entry = nullptr;  // the address of the entry asked for; null: not loaded
    std::string error;      // why not; empty when the module was found nowhere
};

// Loads `file` with dlopen's `flags` and looks up `entry` in it. A module
// that lacks the entry, or that `isThisVersion` turns down when given, is
// "not this version's `kind`", and the next place is tried. The error is the
// first place's that failed.
ProgramModule LoadProgramModule(const char *file, int flags, const char *entry, const char *kind,
                                const std::function<bool(void *entry)> &isThisVersion = nullptr);

// The message for a module found in neither place: "`what` (`file`) is not
// installed beside the program or in <the installed module folder>".
std::string ModuleNotInstalled(const char *what, const char *file);

}  // namespace rastrel
