#pragma once
// The window's settings files are read and written by the toolkit, which
// opens whatever the path names and, on saving, follows a symbolic link and
// renames its new file over the target. A pipe there would block the window
// for good, a device would be replaced by a file, and a huge file read whole.
// So each file is judged first, with a few system calls, and one that is not
// a small regular file is moved aside before anything opens it.

#include <cstdint>
#include <string>

namespace rastrel {

// Far more than the settings hold (eight recent paths and a window's place).
constexpr int64_t kMaxSettingsFileBytes = 1 << 20;

enum class SettingsFileKind { Usable, Pipe, Device, Directory, Socket, Special, TooLarge, PlainFile };

// What the path should be: a file the toolkit reads and writes (the settings,
// its lock file), or the folder that holds them.
enum class SettingsPath { File, Folder };

struct SettingsFileCheck {
    SettingsFileKind kind = SettingsFileKind::Usable;
    bool throughLink = false;  // the path is a symbolic link to what `kind` says
    int64_t size = 0;          // of a regular file

    bool Usable() const { return kind == SettingsFileKind::Usable; }
};

// What `path` is. Nothing there, a link to nothing (the toolkit then makes a
// file where it points) or a file that cannot be looked up (the toolkit
// cannot open it either) is usable.
SettingsFileCheck CheckSettingsFile(const std::string &path, int64_t maxBytes = kMaxSettingsFileBytes,
                                    SettingsPath expected = SettingsPath::File);

// "a pipe", "a link to a device", "3221225472 bytes", ...
std::string DescribeSettingsFile(const SettingsFileCheck &check);

struct SettingsFileGuard {
    std::string message;       // one line for the user; empty when the file is usable
    bool leftInPlace = false;  // unusable and still there: nothing may open it this run
};

// Checks `path`; an unusable one is renamed (the path itself, never what a
// link points to) to `path` + ".unusable", replacing an older one.
SettingsFileGuard GuardSettingsFile(const std::string &path, int64_t maxBytes = kMaxSettingsFileBytes,
                                    SettingsPath expected = SettingsPath::File);

}  // namespace rastrel
