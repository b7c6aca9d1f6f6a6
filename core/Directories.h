#pragma once
// The process's current directory and the directories around it, as the Open
// font browser's directory list shows them. Paths are the system's bytes.

#include <string>
#include <vector>

namespace rastrel {

// The current directory as a full path; "/" ends only the root.
std::string CurrentDirectory();

// `path` from the root: a relative one joined to the current directory (as
// it was given when that cannot be found), its bytes otherwise kept (no
// links resolved, no "." or ".." taken out).
std::string AbsolutePath(const std::string &path);

// Makes `path` the current directory; false (and the reason) when it cannot.
bool ChangeDirectory(const std::string &path, std::string *reason = nullptr);

// "/", then each directory down to `path` itself ("/", "/home", "/home/ann").
std::vector<std::string> AncestorPaths(const std::string &path);

// The names of the subdirectories of `path` (links to directories included,
// names starting with '.' skipped), sorted byte-wise.
std::vector<std::string> SubDirectories(const std::string &path);

}  // namespace rastrel
