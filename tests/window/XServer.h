#pragma once
// An X server of the test's own (Xvfb on a display it picks itself), for the
// tests whose outcome depends on focus and on the routing of real key and
// mouse events, which the offscreen platform does not have. Start it before
// the QApplication; it stops with the object, or with the test process.

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <string>
#include <sys/types.h>

class ScratchXServer {
public:
    explicit ScratchXServer(const std::string &screen = "1920x1080x24");
    ~ScratchXServer();
    ScratchXServer(const ScratchXServer &) = delete;
    ScratchXServer &operator=(const ScratchXServer &) = delete;

    bool Running() const { return !display_.empty(); }
    const std::string &Display() const { return display_; }  // ":N"
    const std::string &Failure() const { return failure_; }  // why none runs

    // Points DISPLAY at the server and selects the xcb platform; call before
    // the QApplication is made. False, leaving everything, when none runs.
    bool UseForQt() const;

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

// The main of a Qt Test class that runs on a server of its own with this
// screen: 77 (skipped) where none can start.
template <class Test>
int RunOnScratchXServer(const char *screen, const char *name, int argc, char *argv[])
{
    const ScratchXServer server(screen);
    if (!server.UseForQt()) {
        std::printf("%s: skipped: no X server could be started (%s)\n", name, server.Failure().c_str());
        return 77;
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
