#include "core/FontFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rastrel {

namespace {

bool Fail(std::string *reason, int error)
{
    if (reason)
        *reason = std::strerror(error);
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

// Writes in place when no temporary file can be made beside the target (a
// writable file in a directory that is not): nothing is cut before the new
// bytes are written.
bool WriteInPlace(const std::string &target, const uint8_t *buffer, size_t count, std::string *reason)
{
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(reason, errno);
    bool ok = WriteAll(fd, buffer, count) && ftruncate(fd, static_cast<off_t>(count)) == 0 && fsync(fd) == 0;
    int error = errno;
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

bool WriteFileAtomically(const char *path, const uint8_t *buffer, size_t count, std::string *reason)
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
            return Fail(reason, EINVAL);
        // No write bit at all counts as read-only even for the superuser; a
        // read-only file system is named as such.
        const int denied = access(target.c_str(), W_OK) != 0 ? errno : (st.st_mode & 0222) == 0 ? EACCES : 0;
        if (denied != 0)
            return Fail(reason, denied);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(reason, errno);
    }

    // A short name of its own, so it fits wherever the target's name fits,
    // however long that is.
    const std::string dir = DirName(target);
    std::string temp = (dir == "/" ? std::string() : dir) + "/.rastrel-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES && exists)
            return WriteInPlace(target, buffer, count, reason);
        return Fail(reason, errno);
    }
    bool ok = WriteAll(fd, buffer, count) && fchmod(fd, mode) == 0;
    if (ok && exists && (st.st_uid != geteuid() || st.st_gid != getegid()))
        (void)!fchown(fd, st.st_uid, st.st_gid);  // best effort: only the superuser may
    ok = ok && fsync(fd) == 0;
    error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return Fail(reason, error);
    }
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
    // grows is caught too.
    const size_t block = 64 * 1024;
    std::vector<uint8_t> data;
    if (!error && S_ISREG(st.st_mode))
        data.reserve(static_cast<size_t>(st.st_size) + block);
    while (!error) {
        const size_t had = data.size();
        // Grown by doubling, but never past the bound and one block.
        if (data.capacity() < had + block)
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
        if (reason)
            *reason = "not a plain file but a pipe, socket or device";
        return false;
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
