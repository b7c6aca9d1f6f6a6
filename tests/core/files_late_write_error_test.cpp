// A write the file system fails only when the file is closed (as NFS reports
// one that did not reach the server): the replacing write says so and the
// old file stays. The test program stands in for such a file system by
// failing every close of the new file's descriptors.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "core/FontFile.h"
#include "support/ScratchDir.h"

namespace {

// While set, closing a regular file of this size fails with EIO after closing it.
off_t g_failingSize = -1;

std::vector<char> Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int close(int fd)
{
    struct stat st;
    const bool failing = g_failingSize >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == g_failingSize;
    const int closed = static_cast<int>(syscall(SYS_close, fd));
    if (failing) {
        errno = EIO;
        return -1;
    }
    return closed;
}

namespace {

TEST(LateWriteError, ReportedWithTheOldFileInPlace)
{
    for (const rastrel::Flush flush : {rastrel::Flush::BySystem, rastrel::Flush::ToDisk}) {
        testsupport::ScratchDir dir("rastrel-latewrite");
        const std::string target = dir.Path("f.fnt");
        const std::vector<char> old(2048, 'o');
        std::ofstream(target, std::ios::binary).write(old.data(), static_cast<std::streamsize>(old.size()));

        const std::vector<uint8_t> font(777, 0x5a);
        std::string reason;
        g_failingSize = static_cast<off_t>(font.size());
        const bool ok = rastrel::WriteFileAtomically(target.c_str(), font.data(), font.size(), &reason, flush);
        g_failingSize = -1;

        EXPECT_FALSE(ok);
        EXPECT_EQ(reason, std::strerror(EIO));
        EXPECT_TRUE(Contents(target) == old) << "the old file was replaced";
        const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path()),
                                           std::filesystem::directory_iterator());
        EXPECT_EQ(entries, 1) << "a temporary file was left behind";
    }
}

}  // namespace
