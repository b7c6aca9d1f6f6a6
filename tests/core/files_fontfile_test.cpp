// Reading, writing and sizing font files in a scratch folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/FontFile.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

using namespace rastrel;

namespace {

using testsupport::Bytes;
using testsupport::FileBytes;
using testsupport::PutFile;

class FontFileTest : public ::testing::Test {
protected:
    testsupport::ScratchDir scratch_{"rastrel-fontfile"};
    const std::string dir_ = scratch_.Path();

    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    static Bytes Pattern(size_t n, uint8_t seed)
    {
        Bytes b(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = static_cast<uint8_t>(seed + i * 7);
        return b;
    }
    // Names in the folder, to catch leftover temporary files.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        DIR *d = opendir(dir_.c_str());
        while (const dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.emplace_back(e->d_name);
        closedir(d);
        return names;
    }

};

TEST_F(FontFileTest, ReadPastTheEndGivesFFAndTouchesOnlyCountBytes)
{
    const Bytes font = Pattern(768, 3);
    PutFile(Path("a.fnt"), font);
    std::array<uint8_t, 2100> buf;
    buf.fill(0x5A);
    ASSERT_TRUE(ReadFontFile(Path("a.fnt").c_str(), buf.data(), 2048));
    EXPECT_TRUE(std::equal(font.begin(), font.end(), buf.begin()));
    for (size_t i = 768; i < 2048; ++i)
        ASSERT_EQ(buf[i], 0xFF) << i;
    for (size_t i = 2048; i < buf.size(); ++i)
        ASSERT_EQ(buf[i], 0x5A) << i;
}

TEST_F(FontFileTest, ReadFailures)
{
    uint8_t buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::string reason;
    EXPECT_FALSE(ReadFontFile(nullptr, buf, 8));
    EXPECT_FALSE(ReadFontFile(Path("missing.fnt").c_str(), buf, 8, &reason));
    EXPECT_FALSE(reason.empty());
    // A folder opens as a stream here but cannot be read: no success.
    reason.clear();
    EXPECT_FALSE(ReadFontFile(dir_.c_str(), buf, 8, &reason));
    EXPECT_FALSE(reason.empty());
    PutFile(Path("e.fnt"), {});
    buf[0] = 1;
    EXPECT_TRUE(ReadFontFile(Path("e.fnt").c_str(), buf, 0));
    EXPECT_EQ(buf[0], 1);
}

// What each whole-file reader takes: both read plain files up to their bound;
// the command line's also reads pipes and devices to their end, while the
// window's refuses them at once, so a named pipe with no writer cannot stall it.
TEST_F(FontFileTest, WholeFileReadersByKindOfFile)
{
    PutFile(Path("font.psf"), Pattern(2080, 3));
    PutFile(Path("big.bin"), Pattern(5000, 1));
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    enum Outcome { Reads, Refused };
    const struct {
        std::string path;
        size_t bound;
        Outcome whole, regular;
        std::string regularReason;  // a part of the window reader's reason
    } cases[] = {
        {Path("font.psf"), 4096, Reads, Reads, ""},
        {Path("big.bin"), 4096, Refused, Refused, "larger than"},
        {Path("missing"), 4096, Refused, Refused, "No such file"},
        {dir_, 4096, Refused, Refused, "Is a directory"},
        {"/dev/null", 4096, Reads, Refused, "not a plain file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        Bytes bytes{9};
        std::string reason;
        EXPECT_EQ(ReadRegularFile(c.path.c_str(), c.bound, bytes, &reason), c.regular == Reads);
        if (c.regular == Reads)
            EXPECT_EQ(bytes, FileBytes(c.path));
        else
            EXPECT_NE(reason.find(c.regularReason), std::string::npos) << reason;
        EXPECT_EQ(ReadWholeFile(c.path.c_str(), c.bound, bytes), c.whole == Reads);
    }

    // A named pipe with no writer: the window's reader answers at once.
    Bytes bytes;
    std::string reason;
    EXPECT_FALSE(ReadRegularFile(Path("pipe").c_str(), 4096, bytes, &reason));
    EXPECT_NE(reason.find("not a plain file"), std::string::npos) << reason;

    // With a writer, the command line's reader reads it to its end.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = open(Path("pipe").c_str(), O_WRONLY);
        const Bytes sent = Pattern(70000, 5);  // more than one read block
        const bool ok = fd >= 0 && write(fd, sent.data(), sent.size()) == ssize_t(sent.size());
        _exit(ok ? 0 : 1);
    }
    EXPECT_TRUE(ReadWholeFile(Path("pipe").c_str(), 1 << 20, bytes));
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes, Pattern(70000, 5));
}

TEST_F(FontFileTest, EveryByteValueRoundTrips)
{
    Bytes font(2048);
    for (size_t i = 0; i < font.size(); ++i)
        font[i] = static_cast<uint8_t>(i);
    font[0] = 0x0A;  // line feed, carriage return and Ctrl+Z at the start too
    font[1] = 0x0D;
    font[2] = 0x1A;
    ASSERT_TRUE(WriteFontFile(Path("all.fnt").c_str(), font.data(), 2048));
    EXPECT_EQ(FileBytes(Path("all.fnt")), font);
    Bytes back(2048);
    ASSERT_TRUE(ReadFontFile(Path("all.fnt").c_str(), back.data(), 2048));
    EXPECT_EQ(back, font);
}

TEST_F(FontFileTest, ProbeSizes)
{
    PutFile(Path("empty.fnt"), {});
    PutFile(Path("a.fnt"), Pattern(768, 0));
    // A sparse file 4 GiB + 768 bytes long must not pass for a 768-byte font.
    const int fd = open(Path("big.fnt").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t(1) << 32) + 768), 0);
    close(fd);
    mkfifo(Path("pipe.fnt").c_str(), 0644);

    const struct {
        std::string path;
        int32_t size;
    } cases[] = {
        {Path("empty.fnt"), 0},
        {Path("missing.fnt"), -1},
        {dir_, -1},
        {Path("a.fnt"), 768},
        {Path("big.fnt"), INT32_MAX},
        {Path("pipe.fnt"), 0},  // answered at once, not blocked on a writer
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProbeFileSize(c.path.c_str()), c.size) << c.path;
    EXPECT_EQ(ProbeFileSize(nullptr), -1);
}

TEST_F(FontFileTest, WriteLeavesExactlyCountBytes)
{
    PutFile(Path("long.fnt"), Pattern(5000, 9));
    const Bytes font = Pattern(2048, 1);
    ASSERT_TRUE(WriteFontFile(Path("long.fnt").c_str(), font.data(), 768));
    EXPECT_EQ(FileBytes(Path("long.fnt")), Bytes(font.begin(), font.begin() + 768));
    EXPECT_EQ(Names(), std::vector<std::string>{"long.fnt"});
}

TEST_F(FontFileTest, WriteKeepsPermissionsAndGivesNewFilesTheUsualOnes)
{
    const Bytes font = Pattern(768, 4);
    PutFile(Path("p.fnt"), Pattern(768, 0));
    chmod(Path("p.fnt").c_str(), 0640);
    ASSERT_TRUE(WriteFontFile(Path("p.fnt").c_str(), font.data(), 768));
    struct stat st;
    ASSERT_EQ(stat(Path("p.fnt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFontFile(Path("new.fnt").c_str(), font.data(), 768));
    umask(mask);
    ASSERT_EQ(stat(Path("new.fnt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(FileBytes(Path("new.fnt")), font);
}

TEST_F(FontFileTest, ReadOnlyTargetIsRefusedAndUntouched)
{
    const Bytes old = Pattern(2048, 2);
    PutFile(Path("ro.fnt"), old);
    chmod(Path("ro.fnt").c_str(), 0444);
    const Bytes font = Pattern(768, 8);
    std::string reason;
    EXPECT_FALSE(WriteFontFile(Path("ro.fnt").c_str(), font.data(), 768, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(FileBytes(Path("ro.fnt")), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"ro.fnt"});
}

TEST_F(FontFileTest, WriteFailuresReportAReason)
{
    const Bytes font = Pattern(768, 8);
    mkdir(Path("sub.fnt").c_str(), 0755);
    mkfifo(Path("pipe.fnt").c_str(), 0644);
    const std::pair<std::string, std::string> cases[] = {
        {Path("nodir/x.fnt"), std::strerror(ENOENT)},
        {Path("sub.fnt"), std::strerror(EISDIR)},
        {Path("pipe.fnt"), "not a plain file but a pipe, socket or device"},
        {std::string(), std::strerror(ENOENT)},
    };
    for (const auto &[path, want] : cases) {
        std::string reason;
        EXPECT_FALSE(WriteFontFile(path.c_str(), font.data(), 768, &reason)) << path;
        EXPECT_EQ(reason, want) << path;
    }
    EXPECT_FALSE(WriteFontFile(nullptr, font.data(), 768));
    EXPECT_TRUE(NothingAt(Path("nodir/x.fnt")));
    EXPECT_TRUE(NothingAt(Path("sub.fnt/x.fnt")));
    for (const char *there : {"sub.fnt", "pipe.fnt"})
        EXPECT_FALSE(NothingAt(Path(there))) << there;
}

TEST_F(FontFileTest, LinkTargetIsWrittenAndTheLinkStays)
{
    mkdir(Path("real").c_str(), 0755);
    PutFile(Path("real/f.fnt"), Pattern(2048, 5));
    ASSERT_EQ(symlink("real/f.fnt", Path("link.fnt").c_str()), 0);
    ASSERT_EQ(symlink("real/new.fnt", Path("dangling.fnt").c_str()), 0);
    const Bytes font = Pattern(768, 6);

    ASSERT_TRUE(WriteFontFile(Path("link.fnt").c_str(), font.data(), 768));
    struct stat st;
    ASSERT_EQ(lstat(Path("link.fnt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FileBytes(Path("real/f.fnt")), font);

    ASSERT_TRUE(WriteFontFile(Path("dangling.fnt").c_str(), font.data(), 768));
    ASSERT_EQ(lstat(Path("dangling.fnt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FileBytes(Path("real/new.fnt")), font);
}

TEST_F(FontFileTest, NamesThatAreNotUtf8)
{
    const std::string name = Path("caf\xe9\xff.fnt");
    const Bytes font = Pattern(768, 7);
    ASSERT_TRUE(WriteFontFile(name.c_str(), font.data(), 768));
    EXPECT_EQ(ProbeFileSize(name.c_str()), 768);
    EXPECT_TRUE(FileExists(name));
    Bytes back(768);
    ASSERT_TRUE(ReadFontFile(name.c_str(), back.data(), 768));
    EXPECT_EQ(back, font);
}

// The temporary file's name must fit wherever the target's does, up to the
// longest name a folder can hold.
TEST_F(FontFileTest, LongestNamesSave)
{
    const Bytes old = Pattern(2048, 1), font = Pattern(2048, 2);
    for (size_t length : {1, 247, 248, 251, NAME_MAX}) {
        const std::string path = Path(std::string(length, 'n'));
        PutFile(path, old);
        std::string reason;
        EXPECT_TRUE(WriteFontFile(path.c_str(), font.data(), 2048, &reason)) << length << ": " << reason;
        EXPECT_EQ(FileBytes(path), font) << length;
        EXPECT_EQ(Names(), std::vector<std::string>{std::string(length, 'n')}) << length;
        unlink(path.c_str());
    }
}

TEST_F(FontFileTest, FileExistsMeansAPlainFile)
{
    PutFile(Path("a.fnt"), {});
    EXPECT_TRUE(FileExists(Path("a.fnt")));
    EXPECT_FALSE(FileExists(Path("b.fnt")));
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_FALSE(FileExists("/dev/null"));
}

// Absence is no fault; a name the system cannot look up is, and says why.
TEST_F(FontFileTest, FileExistsSaysWhyANameCannotBeLookedUp)
{
    PutFile(Path("a.fnt"), {});
    const std::string tooLong = dir_ + "/" + std::string(PATH_MAX, 'x') + ".fnt";
    const std::pair<std::string, bool> cases[] = {
        {Path("a.fnt"), false}, {Path("b.fnt"), false}, {Path("a.fnt/b.fnt"), false},
        {dir_, false},          {tooLong, true},
    };
    for (const auto &[path, reported] : cases) {
        std::string reason;
        FileExists(path, &reason);
        EXPECT_EQ(!reason.empty(), reported) << path.substr(0, 80) << ": " << reason;
    }
}

// What a killed write left is removed by the next write in the folder: only
// our own names, of a process that is gone, however old.
TEST_F(FontFileTest, LeftoversOfKilledWritesAreRemovedByTheNextWrite)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    // One killed but not yet reaped by its parent: a zombie writes no more.
    const pid_t zombie = fork();
    if (zombie == 0)
        _exit(0);
    ASSERT_GT(zombie, 0);
    const std::string gone = std::to_string(child);
    const std::string dead = std::to_string(zombie);
    const std::string mine = std::to_string(getpid());
    const struct {
        std::string name;
        bool old;
        bool removed;
    } cases[] = {
        {".rastrel-" + gone + "-aB3dE9", true, true},    {".rastrel-" + gone + "-fresh0", false, true},
        {".rastrel-" + mine + "-mine00", true, false},   {".rastrel-x" + gone + "-other0", true, false},
        {".rastrel-" + gone + "-toolong0", true, false}, {".rastrel-" + dead + "-zombi0", true, true},
    };
    for (const auto &c : cases) {
        PutFile(Path(c.name), Bytes(3, 'x'));
        if (c.old) {
            const struct timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, Path(c.name).c_str(), hourAgo, 0), 0);
        }
    }
    // The zombie is one once it has exited.
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + dead + "/stat");
        std::string line;
        std::getline(stat, line);
        if (line.find(") Z ") != std::string::npos)
            break;
        usleep(5000);
    }
    ASSERT_TRUE(WriteFontFile(Path("f.fnt").c_str(), Pattern(768, 1).data(), 768));
    waitpid(zombie, nullptr, 0);
    const std::vector<std::string> names = Names();
    for (const auto &c : cases)
        EXPECT_EQ(std::count(names.begin(), names.end(), c.name), c.removed ? 0 : 1) << c.name;
}

// A writable file in a folder that is not: no temporary file can be made, so
// the file is written where it is. Folder permissions do not bind the
// superuser, whose test runs the write in a child that has become "nobody".
TEST_F(FontFileTest, WritableFileInAFolderThatIsNotIsWrittenInPlace)
{
    const std::string sub = Path("locked");
    mkdir(sub.c_str(), 0755);
    const std::string path = sub + "/f.fnt";
    PutFile(path, Pattern(5000, 3));
    chmod(path.c_str(), 0666);
    chmod(dir_.c_str(), 0755);  // reachable by anyone while the test runs
    chmod(sub.c_str(), 0555);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    const Bytes font = Pattern(768, 4);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        if (access(path.c_str(), W_OK) != 0 || access(sub.c_str(), W_OK) == 0)
            _exit(77);  // not the case under test for this user
        _exit(WriteFontFile(path.c_str(), font.data(), 768) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot take the folder's write permission from the writing process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileBytes(path), font);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    DIR *d = opendir(sub.c_str());
    int entries = 0;
    while (const dirent *e = readdir(d))
        entries += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(entries, 1);
}

// A write that runs out of room must fail and leave the old font whole.
TEST_F(FontFileTest, FailedWriteKeepsTheOldFile)
{
    const Bytes old = Pattern(2048, 1);
    PutFile(Path("f.fnt"), old);
    const Bytes font = Pattern(2048, 2);
    // Files may grow to 1000 bytes only; the write past that fails (EFBIG).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool ok = WriteFontFile(Path("f.fnt").c_str(), font.data(), 2048, &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(FileBytes(Path("f.fnt")), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"f.fnt"});
}

TEST_F(FontFileTest, FullDiskKeepsTheOldFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    const std::string mnt = Path("mnt");
    mkdir(mnt.c_str(), 0755);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const Bytes old = Pattern(2048, 3);
    PutFile(mnt + "/f.fnt", old);
    {
        // Fill what is left of the disk.
        std::ofstream fill(mnt + "/fill", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        for (int i = 0; i < 64 && fill; ++i)
            fill.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
    }
    const Bytes font = Pattern(2048, 4);
    std::string reason;
    const bool ok = WriteFontFile((mnt + "/f.fnt").c_str(), font.data(), 2048, &reason);
    const Bytes after = FileBytes(mnt + "/f.fnt");
    std::vector<std::string> names;
    if (DIR *d = opendir(mnt.c_str())) {
        while (const dirent *e = readdir(d))
            if (e->d_name[0] != '.' || std::string(e->d_name).size() > 2)
                names.emplace_back(e->d_name);
        closedir(d);
    }
    umount(mnt.c_str());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(after, old);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"f.fnt", "fill"}));
}

// A small tmpfs of the test's own, mounted while the test runs (root only).
class SmallDisk {
public:
    SmallDisk(const std::string &where, const char *options) : where_(where)
    {
        mkdir(where_.c_str(), 0755);
        mounted_ = mount("tmpfs", where_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount(where_.c_str());
    }
    bool Mounted() const { return mounted_; }
    void Remount(unsigned long flags, const char *options)
    {
        mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | flags, options);
    }

private:
    std::string where_;
    bool mounted_ = false;
};

void FillDisk(const std::string &path)
{
    std::ofstream fill(path, std::ios::binary);
    const std::vector<char> block(4096, 'x');
    for (int i = 0; i < 64 && fill; ++i)
        fill.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
}

// A file written in place (its folder not writable) on a full disk: the
// write fails and the old bytes are all still there.
TEST_F(FontFileTest, FullDiskInAFolderThatIsNotWritableKeepsTheOldFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    chmod(dir_.c_str(), 0755);
    const std::string mnt = Path("mnt");
    SmallDisk disk(mnt, "size=16k,mode=0755");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string sub = mnt + "/locked";
    mkdir(sub.c_str(), 0755);
    const std::string path = sub + "/f.fnt";
    const Bytes old = Pattern(768, 5);
    PutFile(path, old);
    chmod(path.c_str(), 0666);
    chmod(sub.c_str(), 0555);
    FillDisk(mnt + "/fill");

    const Bytes font = Pattern(8192, 6);  // larger than the old one and than the room left
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0 || access(sub.c_str(), W_OK) == 0)
            _exit(77);
        std::string reason;
        const bool ok = WriteFileAtomically(path.c_str(), font.data(), font.size(), &reason);
        _exit(ok ? 0 : reason == std::strerror(ENOSPC) ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot take the folder's write permission from the writing process";
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the write should fail for want of room";
    EXPECT_EQ(FileBytes(path), old);
}

// A read-only file system is reported as one, not as a permission fault.
TEST_F(FontFileTest, ReadOnlyFileSystemSaysSo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    const std::string mnt = Path("mnt");
    SmallDisk disk(mnt, "size=16k");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    PutFile(mnt + "/f.fnt", Pattern(768, 1));
    disk.Remount(MS_RDONLY, "size=16k");
    const Bytes font = Pattern(768, 2);
    for (const char *name : {"f.fnt", "new.fnt"}) {
        std::string reason;
        EXPECT_FALSE(WriteFileAtomically((mnt + "/" + name).c_str(), font.data(), font.size(), &reason));
        EXPECT_EQ(reason, std::strerror(EROFS)) << name;
    }
}

}  // namespace
