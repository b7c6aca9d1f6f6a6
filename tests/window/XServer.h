#pragma once
// An X server of the test's own (Xvfb on a display it picks itself), for the
// tests whose outcome depends on focus and on the routing of real key and
// mouse events, which the offscreen platform does not have. Start it before
// the QApplication; it stops with the object, or with the test process.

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
