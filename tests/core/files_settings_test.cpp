// The window's settings files judged, and moved aside, before the toolkit opens them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>

#include <cctype>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/SettingsFile.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

using namespace rastrel;

namespace {

// What a name is, without following it: its inode and type.
struct Identity {
    bool present = false;
    ino_t inode = 0;
    mode_t type = 0;
    off_t size = 0;
    bool operator==(const Identity &o) const
    {
        return present == o.present && inode == o.inode && type == o.type && size == o.size;
    }
};

Identity IdentityOf(const std::string &path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return {};
    return {true, info.st_ino, static_cast<mode_t>(info.st_mode & S_IFMT), info.st_size};
}

void MakeSparse(const std::string &path, off_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, size), 0) << path;
    close(fd);
}

void MakeFifo(const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

void MakeLink(const std::string &target, const std::string &path)
{
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

// Each case makes `conf` (and perhaps `other`, what a link points to) in a scratch folder.
struct Case {
    const char *name;
    std::function<void(const std::string &conf, const std::string &other)> make;
    SettingsFileKind kind;
    const char *described;  // DescribeSettingsFile's words for an unusable one
};

const Case kCases[] = {
    {"small regular file",
     [](const std::string &conf, const std::string &) {
         testsupport::PutFile(conf, testsupport::Bytes{'[', 'a', ']', '\n'});
     },
     SettingsFileKind::Usable, ""},
    {"missing", [](const std::string &, const std::string &) {}, SettingsFileKind::Usable, ""},
    // The toolkit makes a new file where the link points, as with any link.
    {"dangling link", [](const std::string &conf, const std::string &other) { MakeLink(other, conf); },
     SettingsFileKind::Usable, ""},
    {"link loop", [](const std::string &conf, const std::string &) { MakeLink(conf, conf); }, SettingsFileKind::Usable,
     ""},
    {"link to a small file",
     [](const std::string &conf, const std::string &other) {
         testsupport::PutFile(other, testsupport::Bytes{'x'});
         MakeLink(other, conf);
     },
     SettingsFileKind::Usable, ""},
    {"file at the bound", [](const std::string &conf, const std::string &) { MakeSparse(conf, kMaxSettingsFileBytes); },
     SettingsFileKind::Usable, ""},
    {"file one byte past the bound",
     [](const std::string &conf, const std::string &) { MakeSparse(conf, kMaxSettingsFileBytes + 1); },
     SettingsFileKind::TooLarge, "1048577 bytes"},
    {"big sparse file", [](const std::string &conf, const std::string &) { MakeSparse(conf, off_t{3} << 30); },
     SettingsFileKind::TooLarge, "3221225472 bytes"},
    {"fifo", [](const std::string &conf, const std::string &) { MakeFifo(conf); }, SettingsFileKind::Pipe, "a pipe"},
    {"link to a fifo",
     [](const std::string &conf, const std::string &other) {
         MakeFifo(other);
         MakeLink(other, conf);
     },
     SettingsFileKind::Pipe, "a link to a pipe"},
    {"link to a big file",
     [](const std::string &conf, const std::string &other) {
         MakeSparse(other, off_t{3} << 30);
         MakeLink(other, conf);
     },
     SettingsFileKind::TooLarge, "a link to a file of 3221225472 bytes"},
    {"directory", [](const std::string &conf, const std::string &) { ASSERT_EQ(mkdir(conf.c_str(), 0700), 0); },
     SettingsFileKind::Directory, "a directory"},
    {"link to a directory",
     [](const std::string &conf, const std::string &other) {
         ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
         MakeLink(other, conf);
     },
     SettingsFileKind::Directory, "a link to a directory"},
    {"socket",
     [](const std::string &conf, const std::string &) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         ASSERT_GE(fd, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(conf.size(), sizeof address.sun_path);
         conf.copy(address.sun_path, conf.size());
         ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
         close(fd);
     },
     SettingsFileKind::Socket, "a socket"},
};

class SettingsFileTest : public ::testing::TestWithParam<Case> {
protected:
    // Short, so a socket's path fits its address.
    testsupport::ScratchDir scratch_{"rs"};
    const std::string conf_ = scratch_.Path("Rastrel.conf");
    const std::string other_ = scratch_.Path("elsewhere");
    const std::string aside_ = conf_ + ".unusable";
};

// A usable file is left where it is; any other is renamed aside as it is
// (a link stays a link, pointing where it did), and what a link points to is
// not touched. A pipe is never opened: opening it would wait for a writer.
TEST_P(SettingsFileTest, UsableKeptOthersMovedAside)
{
    const Case &c = GetParam();
    c.make(conf_, other_);
    const Identity before = IdentityOf(conf_);
    const Identity target = IdentityOf(other_);

    const SettingsFileCheck check = CheckSettingsFile(conf_);
    EXPECT_EQ(check.kind, c.kind);
    const SettingsFileGuard guard = GuardSettingsFile(conf_);

    EXPECT_FALSE(guard.leftInPlace);
    EXPECT_TRUE(IdentityOf(other_) == target);
    if (c.kind == SettingsFileKind::Usable) {
        EXPECT_EQ(guard.message, "");
        EXPECT_TRUE(IdentityOf(conf_) == before);
        EXPECT_FALSE(IdentityOf(aside_).present);
        return;
    }
    EXPECT_EQ(DescribeSettingsFile(check), c.described);
    EXPECT_EQ(guard.message,
              "the settings file " + conf_ + " is " + c.described + ": moved aside to " + aside_ + ", and not used");
    EXPECT_FALSE(IdentityOf(conf_).present);
    EXPECT_TRUE(IdentityOf(aside_) == before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(SettingsFileAside, ReplacesAnOlderOneMovedAside)
{
    testsupport::ScratchDir scratch("rs");
    const std::string conf = scratch.Path("Rastrel.conf");
    testsupport::PutFile(conf + ".unusable", testsupport::Bytes{'o', 'l', 'd'});
    MakeFifo(conf);
    const Identity fifo = IdentityOf(conf);

    const SettingsFileGuard guard = GuardSettingsFile(conf);

    EXPECT_FALSE(guard.leftInPlace);
    EXPECT_TRUE(IdentityOf(conf + ".unusable") == fifo);
}

// Where the name cannot be moved (here a folder of the aside name holds a
// file), the file is left as it was and the caller is told to keep away.
TEST(SettingsFileAside, OneThatCannotBeMovedIsLeftAloneAndSaid)
{
    testsupport::ScratchDir scratch("rs");
    const std::string conf = scratch.Path("Rastrel.conf");
    const std::string aside = conf + ".unusable";
    ASSERT_EQ(mkdir(aside.c_str(), 0700), 0);
    testsupport::PutFile(aside + "/kept", testsupport::Bytes{'k'});
    MakeFifo(conf);
    const Identity fifo = IdentityOf(conf);

    const SettingsFileGuard guard = GuardSettingsFile(conf);

    EXPECT_TRUE(guard.leftInPlace);
    EXPECT_TRUE(IdentityOf(conf) == fifo);
    EXPECT_TRUE(IdentityOf(aside + "/kept").present);
    EXPECT_EQ(guard.message, "the settings file " + conf + " is a pipe and cannot be moved aside to " + aside +
                                 " (Is a directory): it is left alone, and no settings are read or kept this run");
}

// A settings file this user may not read is said, and left as it is. The
// superuser reads any file, so the check runs in a child become "nobody".
TEST(SettingsFileAside, OneThatCannotBeReadIsSaid)
{
    testsupport::ScratchDir scratch("rs");
    const std::string conf = scratch.Path("Rastrel.conf");
    testsupport::PutFile(conf, testsupport::Bytes{'[', ']'});
    ASSERT_EQ(chmod(conf.c_str(), 0), 0);
    ASSERT_EQ(chmod(scratch.Path("").c_str(), 0755), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        struct stat seen;
        if (access(conf.c_str(), R_OK) == 0 || stat(conf.c_str(), &seen) != 0)
            _exit(77);  // this user reads it after all, or cannot reach it
        const SettingsFileGuard guard = GuardSettingsFile(conf);
        const std::string said = guard.message + (guard.leftInPlace ? "|left" : "|free");
        _exit(write(pipeEnds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    char buffer[512] = {};
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer - 1);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot take the read permission from the checking process";
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(got)),
              "the settings file " + conf +
                  " cannot be read (Permission denied): the recent files and the text preview's place are not "
                  "used this run|free");
    EXPECT_TRUE(IdentityOf(conf).present);
    chmod(conf.c_str(), 0600);
}

// The folder that holds the settings must be one: a file or a pipe in its
// place (settings would silently never be kept) is moved aside too, and a
// folder, or a link to one, is left.
TEST(SettingsFileAside, TheSettingsFolderMustBeAFolder)
{
    testsupport::ScratchDir scratch("rs");
    const std::string folder = scratch.Path("Rastrel");
    const struct {
        const char *name;
        void (*make)(const std::string &path, const std::string &other);
        const char *described;  // empty: kept
    } cases[] = {
        {"folder", [](const std::string &p, const std::string &) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }, ""},
        {"link to a folder",
         [](const std::string &p, const std::string &other) {
             ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
             MakeLink(other, p);
         },
         ""},
        {"missing", [](const std::string &, const std::string &) {}, ""},
        {"plain file", [](const std::string &p, const std::string &) { testsupport::PutFile(p, {'x'}); },
         "a file, not a folder"},
        {"pipe", [](const std::string &p, const std::string &) { MakeFifo(p); }, "a pipe"},
    };
    for (const auto &c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(folder + ".unusable");
        std::filesystem::remove_all(scratch.Path("elsewhere"));
        c.make(folder, scratch.Path("elsewhere"));
        const SettingsFileGuard guard = GuardSettingsFile(folder, kMaxSettingsFileBytes, SettingsPath::Folder);
        EXPECT_FALSE(guard.leftInPlace) << c.name;
        if (*c.described == '\0') {
            EXPECT_EQ(guard.message, "") << c.name;
            continue;
        }
        EXPECT_EQ(guard.message, "the settings folder " + folder + " is " + c.described + ": moved aside to " + folder +
                                     ".unusable, and not used")
            << c.name;
        EXPECT_FALSE(IdentityOf(folder).present) << c.name;
    }
}

}  // namespace
