#pragma once
// Running outside programs from tests: the compilers and assemblers that
// judge what a writer produced.

#include <cstdlib>
#include <string>

namespace testsupport {

// True when `tool` is on the PATH.
inline bool HaveTool(const std::string &tool)
{
    return std::system(("command -v '" + tool + "' >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command` through the shell with its output into `log`; true on exit 0.
inline bool RunTool(const std::string &command, const std::string &log)
{
    return std::system(("(" + command + ") >'" + log + "' 2>&1").c_str()) == 0;
}

}  // namespace testsupport
