// Saving survives a crash: a process that saves over the same file again and
// again is killed with SIGKILL at random moments; every time, the file holds
// one of its two fonts whole, never a short, empty or mixed file, and nothing
// the killed writes made stays behind once the folder is written again.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/FontFile.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Font(unsigned seed, int which)
{
    std::vector<uint8_t> font(2048);
    for (int i = 0; i < 2048; ++i)
        font[i] = which == 0 ? static_cast<uint8_t>(i * 7 + seed) : static_cast<uint8_t>(~(i * 13 + seed));
    return font;
}

// Starts the save loop and returns once it has saved at least once.
pid_t StartSaveLoop(const fs::path &target, unsigned seed)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        const std::string seedText = std::to_string(seed);
        execl(SAVE_LOOP, SAVE_LOOP, target.c_str(), seedText.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char ready[6] = {};
    const ssize_t n = read(pipeFds[0], ready, sizeof ready);
    close(pipeFds[0]);
    return n > 0 ? pid : -pid;
}

TEST(CrashSafeSave, KilledAtRandomMomentsLeavesAWholeFont)
{
    const fs::path dir = fs::temp_directory_path() / ("rastrel-crash-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path target = dir / "font.fnt";
    std::mt19937 rng(1215);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    for (int round = 0; round < 200; ++round) {
        const unsigned seed = static_cast<unsigned>(round);
        pid_t pid = StartSaveLoop(target, seed);
        ASSERT_GT(pid, 0) << "the save loop did not start, round " << round;
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop ended on its own, round " << round;

        const std::vector<uint8_t> bytes = testsupport::FileBytes(target);
        ASSERT_TRUE(bytes == Font(seed, 0) || bytes == Font(seed, 1))
            << "round " << round << ": the file holds " << bytes.size() << " bytes of neither font";
    }
    const std::vector<uint8_t> last = Font(7, 0);
    ASSERT_TRUE(rastrel::WriteFileAtomically(target.c_str(), last.data(), last.size()));
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"font.fnt"});
    fs::remove_all(dir);
}

}  // namespace
