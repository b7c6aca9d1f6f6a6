/*
 * Starts Xvfb as a child process and learns its display number through a pipe. The constructor
 * returns once a full line has arrived, or with failure_ set and display_ empty, which is what
 * Running tests. The destructor stops the child and waits for it.
 */
#include "XServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ScratchXServer::ScratchXServer(const std::string &screen)
{
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    pid_ = fork();
    if (pid_ < 0) {
        failure_ = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid_ == 0) {
        // The server goes when the test goes, even when it crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // The write end stays open across exec, because pipe() sets no close-on-exec flag, and its
        // number is passed as an argument.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a child that dies gives end of file here instead of a full
    // wait.
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on up to the newline; the 10 seconds apply to
    // each wait, not to the whole start.
    while (number.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    const auto end = number.find('\n');
    if (end == std::string::npos || end == 0) {
        failure_ = "Xvfb did not start (is it installed? scripts/bootstrap installs it)";
        return;
    }
    display_ = ":" + number.substr(0, end);
}

ScratchXServer::~ScratchXServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie is left behind.
        waitpid(pid_, nullptr, 0);
    }
}

bool ScratchXServer::UseForQt() const
{
    if (!Running())
        return false;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}
