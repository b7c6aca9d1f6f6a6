/*
 * Wraps the POSIX directory calls for a browser that shows the path down to a directory and what
 * lies below it. FindCurrentDirectory serves both CurrentDirectory and AbsolutePath, which differ
 * in what they return when it fails.
 */
#include "core/Directories.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rastrel {

namespace {

// The current directory, however deep; false when it cannot be found (it
// has been removed).
bool FindCurrentDirectory(std::string &here)
{
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size())) {
            here = buf.c_str();
            return true;
        }
        if (errno != ERANGE)
            return false;
        // ERANGE means only that the buffer was too short, so it doubles, 256 to 512 and on, until
        // the path fits.
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

std::string CurrentDirectory()
{
    std::string here;
    return FindCurrentDirectory(here) ? here : "/";  // gone: the root always exists
}

std::string AbsolutePath(const std::string &path)
{
    std::string here;
    if (path.empty() || path[0] == '/' || !FindCurrentDirectory(here))
        return path;  // already absolute, or the directory gone: the name as given
    // The root already ends in a slash, so adding another would give "//name".
    return here == "/" ? "/" + path : here + "/" + path;
}

bool ChangeDirectory(const std::string &path, std::string *reason)
{
    if (chdir(path.c_str()) == 0)
        return true;
    if (reason)
        *reason = std::strerror(errno);
    return false;
}

std::vector<std::string> AncestorPaths(const std::string &path)
{
    std::vector<std::string> paths{"/"};
    // The scan starts past the leading slash, so the path must be absolute. For "/home/ann" it
    // cuts at 5 and then at the end, 9.
    size_t pos = 1;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        // An empty part, from a doubled or trailing slash, adds no entry.
        if (slash > pos)
            paths.push_back(path.substr(0, slash));
        pos = slash + 1;
    }
    return paths;
}

std::vector<std::string> SubDirectories(const std::string &path)
{
    std::vector<std::string> names;
    DIR *d = opendir(path.c_str());
    if (!d)
        return names;
    const int dirFd = dirfd(d);
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            // Flag 0 follows links, so a broken link is left out; dirFd makes the name resolve
            // inside the listed directory, not the current one.
            isDir = fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (isDir)
            names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rastrel
