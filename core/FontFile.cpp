#include "core/FontFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rastrel {

namespace {

bool Fail(std::string *reason, int error)
{
    if (reason)
        *reason = std::strerror(error);
    return false;
}

// A pipe, socket or device where a font file was to be read or written.
bool FailNotPlainFile(std::string *reason)
{
    if (reason)
        *reason = "not a plain file but a pipe, socket or device";
    return false;
}

std::string DirName(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the file they finally name, which may
// not exist yet (a dangling link is written through, as opening it would).
bool ResolveLinks(const std::string &path, std::string &target, int &error)
{
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0) {
            error = errno;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        target = link.front() == '/' ? link : DirName(target) + "/" + link;
    }
    error = ELOOP;
    return false;
}

bool WriteAll(int fd, const uint8_t *buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(fd, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAllAt(int fd, const uint8_t *buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = pwrite(fd, buffer + done, count - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole content of an open file, at most `maxBytes`; false when larger
// or unreadable.
bool ReadAllAt(int fd, size_t maxBytes, std::vector<uint8_t> &bytes)
{
    bytes.clear();
    uint8_t block[64 * 1024];
    for (;;) {
        const ssize_t n = pread(fd, block, sizeof block, static_cast<off_t>(bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            errno = EFBIG;
            return false;
        }
        bytes.insert(bytes.end(), block, block + n);
    }
}

// A file replaced in place is kept in memory until the new bytes are on
// disk; larger files than any font are not replaced this way.
constexpr size_t kMaxKeptInPlace = 64u << 20;

// Writes in place when no temporary file can be made beside the target (a
// writable file in a directory that is not). The old bytes are kept first and
// the room for the new ones reserved, so a full disk fails before anything
// is touched; a failure after that puts the old bytes back.
bool WriteInPlace(const std::string &target, const uint8_t *buffer, size_t count, std::string *reason)
{
    const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Fail(reason, errno);
    std::vector<uint8_t> old;
    if (!ReadAllAt(fd, kMaxKeptInPlace, old)) {
        const int error = errno;
        close(fd);
        return Fail(reason, error);
    }
    if (count > old.size()) {
        const int error = posix_fallocate(fd, 0, static_cast<off_t>(count));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            // posix_fallocate may have grown the file before it ran out of room.
            (void)!ftruncate(fd, static_cast<off_t>(old.size()));
            close(fd);
            return Fail(reason, error);
        }
    }
    bool ok = WriteAllAt(fd, buffer, count) && ftruncate(fd, static_cast<off_t>(count)) == 0 && fsync(fd) == 0;
    int error = errno;
    if (!ok) {
        // The old bytes fit where they were before.
        if (WriteAllAt(fd, old.data(), old.size()))
            (void)!ftruncate(fd, static_cast<off_t>(old.size()));
        fsync(fd);
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? true : Fail(reason, error);
}

}  // namespace

bool ReadFontFile(const char *path, uint8_t *buffer, int32_t count, std::string *reason)
{
    if (!path)
        return Fail(reason, EINVAL);
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return Fail(reason, errno);
    for (int32_t i = 0; i < count; ++i)
        buffer[i] = static_cast<uint8_t>(std::fgetc(f));  // EOF (-1) stores 0xFF
    const bool readError = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    return readError ? Fail(reason, error ? error : EIO) : true;
}

bool WriteFontFile(const char *path, const uint8_t *buffer, int32_t count, std::string *reason)
{
    return WriteFileAtomically(path, buffer, count > 0 ? static_cast<size_t>(count) : 0, reason);
}

namespace {

// Named temporary files are ".rastrel-<pid>-<six characters>": a killed
// write's leftover is recognised by its process being gone, and the next
// write in the folder removes it.
constexpr char kTempPrefix[] = ".rastrel-";

std::string TempName(const std::string &dir)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned counter = 0;
    unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u ^ static_cast<unsigned>(time(nullptr)) ^ ++counter * 40503u;
    std::string name = (dir == "/" ? std::string() : dir) + "/" + kTempPrefix + std::to_string(getpid()) + "-";
    for (int i = 0; i < 6; ++i) {
        seed = seed * 1103515245u + 12345u;
        name += letters[(seed >> 16) % (sizeof letters - 1)];
    }
    return name;
}

// Whether a process of that id still runs: a killed one its parent has not
// reaped yet (a zombie) writes no more, so its leftovers may go.
bool ProcessRuns(pid_t pid)
{
    if (kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", static_cast<long>(pid));
    FILE *stat = std::fopen(path, "re");
    if (stat == nullptr)
        return true;  // no /proc to tell: it may run
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    // "PID (NAME) STATE ...": the name may hold spaces and parentheses.
    const char *close = read ? std::strrchr(line, ')') : nullptr;
    return close == nullptr || close[1] != ' ' || close[2] != 'Z';
}

// Removes what killed writes left in `dir`: our temporary names whose
// process no longer runs. Anything else is left alone. With `once`, a folder
// already cleaned by this process is not read again, so many writes into one
// folder (a batch conversion) do not each read all of it.
void RemoveLeftovers(const std::string &dir, bool once)
{
    static std::mutex lock;
    static std::set<std::string> cleaned;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (!cleaned.insert(dir).second && once)
            return;
    }
    DIR *d = opendir(dir.c_str());
    if (d == nullptr)
        return;
    const size_t prefix = sizeof kTempPrefix - 1;
    while (const dirent *entry = readdir(d)) {
        const char *name = entry->d_name;
        if (std::strncmp(name, kTempPrefix, prefix) != 0)
            continue;
        char *end = nullptr;
        const long pid = std::strtol(name + prefix, &end, 10);
        if (end == name + prefix || *end != '-' || std::strlen(end + 1) != 6 || pid <= 0)
            continue;
        if (!ProcessRuns(static_cast<pid_t>(pid)))
            unlinkat(dirfd(d), name, 0);
    }
    closedir(d);
}

// Gives the unnamed file `fd` the name `name`; false with errno set.
bool LinkUnnamed(int fd, const std::string &name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // No /proc: the call that needs no path (allowed to fewer users).
    return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Closes a duplicate of `fd`: false when that close reports an error. With
// no descriptor to spare for the copy there is nothing to learn, and the
// last close still says.
bool CloseCopy(int fd)
{
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return copy < 0 || close(copy) == 0;
}

// Puts the written temporary file in the target's place. An unnamed file is
// linked straight to a target that does not exist yet; otherwise it gets a
// temporary name only for the moment before the rename.
bool PutInPlace(int fd, bool unnamed, std::string &temp, const std::string &dir, const std::string &target)
{
    if (unnamed) {
        if (LinkUnnamed(fd, target))
            return true;
        if (errno != EEXIST)
            return false;
        for (int attempt = 0;; ++attempt) {
            temp = TempName(dir);
            if (LinkUnnamed(fd, temp))
                break;
            if (errno != EEXIST || attempt == 100) {
                temp.clear();  // not ours to remove
                return false;
            }
        }
    }
    return rename(temp.c_str(), target.c_str()) == 0;
}

}  // namespace

std::string FileWrittenAt(const std::string &path)
{
    std::string target;
    int error = 0;
    return ResolveLinks(path, target, error) ? target : path;
}

bool WriteFileAtomically(const char *path, const uint8_t *buffer, size_t count, std::string *reason, Flush flush)
{
    if (!path)
        return Fail(reason, EINVAL);
    if (!*path)
        return Fail(reason, ENOENT);

    std::string target;
    int error = 0;
    if (!ResolveLinks(path, target, error))
        return Fail(reason, error);

    // New files get the usual permissions; existing ones keep theirs.
    const mode_t mask = umask(0);
    umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return Fail(reason, EISDIR);
        if (!S_ISREG(st.st_mode))
            return FailNotPlainFile(reason);
        // No write bit at all counts as read-only even for the superuser; a
        // read-only file system says so.
        if ((st.st_mode & 0222) == 0)
            return Fail(reason, EACCES);
        if (access(target.c_str(), W_OK) != 0)
            return Fail(reason, errno == EROFS ? EROFS : EACCES);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(reason, errno);
    }

    const std::string dir = DirName(target);
    RemoveLeftovers(dir, flush == Flush::BySystem);
    // An unnamed file where the file system has them, so a write killed at
    // any moment leaves nothing behind; else a named one.
    std::string temp;
    bool unnamed = true;
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        unnamed = false;
        for (int attempt = 0; fd < 0; ++attempt) {
            temp = TempName(dir);
            fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && (errno != EEXIST || attempt == 100))
                break;
        }
    }
    if (fd < 0) {
        if ((errno == EACCES || errno == EPERM) && exists)
            return WriteInPlace(target, buffer, count, reason);
        return Fail(reason, errno);
    }
    bool ok = WriteAll(fd, buffer, count) && fchmod(fd, mode) == 0;
    if (ok && exists && (st.st_uid != geteuid() || st.st_gid != getegid()))
        (void)!fchown(fd, st.st_uid, st.st_gid);  // best effort: only the superuser may
    // A file system that writes at close (NFS) reports a write that failed
    // late at every close of the file, so closing a copy of the descriptor
    // finds it while the old file is still in place; a named temporary file
    // is closed before it takes the target's name.
    ok = ok && (flush == Flush::BySystem || fsync(fd) == 0) && CloseCopy(fd);
    if (!unnamed) {
        const int closed = close(fd);
        ok = ok && closed == 0;
        fd = -1;
    }
    ok = ok && PutInPlace(fd, unnamed, temp, dir, target);
    error = errno;
    if (fd >= 0 && close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        if (!temp.empty())
            unlink(temp.c_str());
        return Fail(reason, error);
    }
    if (flush == Flush::BySystem)
        return true;
    // Make the new directory entry itself durable.
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

namespace {

// Reads what the open descriptor `fd` holds, at most `maxBytes`, and closes it.
bool ReadAndClose(int fd, size_t maxBytes, std::vector<uint8_t> &bytes, std::string *reason)
{
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes)
        error = EFBIG;
    // Read in blocks up to one byte past the bound, so a pipe or a file that
    // grows is caught too. A file of known size gets room for it; anything
    // else room for the bound at once: untouched room costs no memory, and
    // a buffer grown by copying would hold the old and the new at once.
    const size_t block = 64 * 1024;
    std::vector<uint8_t> data;
    if (!error)
        data.reserve(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + block : maxBytes + block);
    while (!error) {
        const size_t had = data.size();
        if (data.capacity() < had + block)  // a file that grew: never past the bound and one block
            data.reserve(std::min(std::max(2 * data.capacity(), had + block), maxBytes + block));
        data.resize(had + block);
        const ssize_t n = read(fd, data.data() + had, block);
        if (n < 0 && errno == EINTR) {
            data.resize(had);
            continue;
        }
        if (n < 0) {
            error = errno;
            break;
        }
        data.resize(had + static_cast<size_t>(n));
        if (n == 0)
            break;
        if (data.size() > maxBytes)
            error = EFBIG;
    }
    close(fd);
    if (!error && data.capacity() > 2 * data.size() + block)
        data.shrink_to_fit();  // a small font from a pipe keeps no room for the bound
    if (error) {
        if (error == EFBIG && reason) {
            *reason = "the file is larger than " + std::to_string(maxBytes >> 20) + " MB, larger than any font";
            return false;
        }
        return Fail(reason, error);
    }
    bytes.swap(data);
    return true;
}

}  // namespace

bool ReadWholeFile(const char *path, size_t maxBytes, std::vector<uint8_t> &bytes, std::string *reason)
{
    bytes.clear();
    if (!path)
        return Fail(reason, EINVAL);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(reason, errno);
    return ReadAndClose(fd, maxBytes, bytes, reason);
}

bool ReadRegularFile(const char *path, size_t maxBytes, std::vector<uint8_t> &bytes, std::string *reason)
{
    bytes.clear();
    if (!path)
        return Fail(reason, EINVAL);
    // O_NONBLOCK so that opening a named pipe does not wait for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(reason, errno);
    struct stat st;
    if (fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        close(fd);
        return FailNotPlainFile(reason);
    }
    return ReadAndClose(fd, maxBytes, bytes, reason);
}

int32_t ProbeFileSize(const char *path)
{
    if (!path)
        return -1;
    // Read-only, never created; O_NONBLOCK so a named pipe cannot stall the caller.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int32_t size = -1;
    if (fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode))
        size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
    close(fd);
    return size;
}

bool NothingAt(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool FileExists(const std::string &path, std::string *reason)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    if (errno != ENOENT && errno != ENOTDIR)
        Fail(reason, errno);
    return false;
}

}  // namespace rastrel
