/*
 * Judges what a settings path names before it is opened, and renames it out of the way if it is
 * unsuitable. CheckSettingsFile looks the path up and lets KindOf classify it,
 * DescribeSettingsFile puts the result into words, and GuardSettingsFile acts on it and builds the
 * message. These steps use only metadata calls, so a pipe cannot block them.
 */
#include "core/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rastrel {

namespace {

// For a folder, whatever is neither a directory nor a regular file is classified by the File
// rules. That call cannot recurse again, and cannot reach the size test.
SettingsFileKind KindOf(const struct stat &info, int64_t maxBytes, SettingsPath expected)
{
    if (expected == SettingsPath::Folder)
        return S_ISDIR(info.st_mode)   ? SettingsFileKind::Usable
               : S_ISREG(info.st_mode) ? SettingsFileKind::PlainFile
                                       : KindOf(info, maxBytes, SettingsPath::File);
    // A file of exactly maxBytes still passes: with 1048576, only 1048577 bytes and up are too
    // large.
    if (S_ISREG(info.st_mode))
        return info.st_size > maxBytes ? SettingsFileKind::TooLarge : SettingsFileKind::Usable;
    if (S_ISFIFO(info.st_mode))
        return SettingsFileKind::Pipe;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return SettingsFileKind::Device;
    if (S_ISDIR(info.st_mode))
        return SettingsFileKind::Directory;
    if (S_ISSOCK(info.st_mode))
        return SettingsFileKind::Socket;
    return SettingsFileKind::Special;
}

}  // namespace

SettingsFileCheck CheckSettingsFile(const std::string &path, int64_t maxBytes, SettingsPath expected)
{
    SettingsFileCheck check;
    struct stat info {};
    // lstat sees the link itself, which stat would follow. On failure the default kind, Usable, is
    // returned.
    if (lstat(path.c_str(), &info) != 0)
        return check;
    if (S_ISLNK(info.st_mode)) {
        check.throughLink = true;
        // Overwrites `info` with the target's data, so kind and size below describe the target. A
        // dangling link returns as usable with throughLink set.
        if (stat(path.c_str(), &info) != 0)
            return check;
    }
    check.kind = KindOf(info, maxBytes, expected);
    if (S_ISREG(info.st_mode))
        check.size = static_cast<int64_t>(info.st_size);
    return check;
}

std::string DescribeSettingsFile(const SettingsFileCheck &check)
{
    // Handled ahead of the switch because its wording needs the size, as in "a link to a file of
    // 3000000 bytes".
    if (check.kind == SettingsFileKind::TooLarge)
        return (check.throughLink ? "a link to a file of " : "") + std::to_string(check.size) + " bytes";
    const char *what = "a regular file";
    switch (check.kind) {
    case SettingsFileKind::Pipe: what = "a pipe"; break;
    case SettingsFileKind::Device: what = "a device"; break;
    case SettingsFileKind::Directory: what = "a directory"; break;
    case SettingsFileKind::Socket: what = "a socket"; break;
    case SettingsFileKind::Special: what = "not a regular file"; break;
    case SettingsFileKind::PlainFile: what = "a file, not a folder"; break;
    case SettingsFileKind::Usable:
    case SettingsFileKind::TooLarge: break;
    }
    return (check.throughLink ? std::string("a link to ") : std::string()) + what;
}

SettingsFileGuard GuardSettingsFile(const std::string &path, int64_t maxBytes, SettingsPath expected)
{
    const SettingsFileCheck check = CheckSettingsFile(path, maxBytes, expected);
    // A file there that this user may not read is passed over by the toolkit
    // without a word: the recent files would seem to vanish. It stays as it is.
    struct stat info;
    // Usable also covers a path with nothing there, so stat first confirms a regular file. access
    // comes last so that errno holds its reason for the message.
    if (check.Usable() && expected == SettingsPath::File && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(path.c_str(), R_OK) != 0)
        return {"the settings file " + path + " cannot be read (" + std::strerror(errno) +
                    "): the recent files and the text preview's place are not used this run",
                false};
    if (check.Usable())
        return {};
    // Shared by both outcomes below, which differ in whether the rename succeeded.
    const std::string head =
        std::string(expected == SettingsPath::Folder ? "the settings folder " : "the settings file ") + path + " is " +
        DescribeSettingsFile(check);
    // rename() moves the name alone: a link's target, a pipe's writer and a
    // device are left as they are.
    const std::string aside = path + ".unusable";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        return {head + ": moved aside to " + aside + ", and not used", false};
    // leftInPlace is true only here, telling the caller that the unusable object still sits at the
    // path. One cause is a directory whose ".unusable" name is already taken by a non-empty
    // directory, which rename() will not replace.
    return {head + " and cannot be moved aside to " + aside + " (" + std::strerror(errno) +
                "): it is left alone, and no settings are read or kept this run",
            true};
}

}  // namespace rastrel
