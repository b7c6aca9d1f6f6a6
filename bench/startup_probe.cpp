// Starts a program and reports how long it took until its first top-level
// window was on the screen with something drawn in it, and its resident
// memory once the window has settled.
//
//   startup_probe [--settle MS] PROGRAM [ARG...]
//       prints "<milliseconds to the first painted window> <resident KiB>
//       <CPU milliseconds its main thread ran by then>" (steadier than the
//       wall time on a busy machine)
//
// The X server is the one DISPLAY names; with no window manager a window is
// on the screen as soon as it is mapped, but shows nothing until the program
// has painted it: the probe waits for the window to hold more than one colour.
// It looks at the window only when the server reports drawing in it (the
// DAMAGE extension): reading the whole window back over and over kept the
// server, which the program waits on too, busy for half of its paint. The
// pointer is parked in the screen's corner first, so no program measured
// gets the pointer's Enter events just because its window lies under the
// screen's centre.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long WindowPid(Display *display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

// Whether the window shows more than one colour, sampled on a sparse grid.
bool Painted(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool more = false;
    for (int y = 0; y < attributes.height && !more; y += 5)
        for (int x = 0; x < attributes.width && !more; x += 5)
            more = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return more;
}

// CPU time the program's main thread has run so far, in milliseconds.
double CpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    return schedstat >> ns ? double(ns) / 1e6 : -1;
}

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char *argv[])
{
    int first = 1, settleMs = 500;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--settle MS] PROGRAM [ARG...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    int damageBase = -1, damageError = 0;
    int major = 1, minor = 1;
    if (!XDamageQueryExtension(display, &damageBase, &damageError) || !XDamageQueryVersion(display, &major, &minor))
        damageBase = -1;
    XWarpPointer(display, None, root, 0, 0, 0, 0, DisplayWidth(display, DefaultScreen(display)) - 1,
                 DisplayHeight(display, DefaultScreen(display)) - 1);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    Window window = None;
    while (window == None) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && WindowPid(display, event.xmap.window) == child)
            window = event.xmap.window;
    }
    // Drawing before the damage object existed is caught by the first look;
    // a look every 10 ms also covers a server that reports no damage.
    const Damage damage = damageBase >= 0 ? XDamageCreate(display, window, XDamageReportRawRectangles) : None;
    XSync(display, False);
    while (!Painted(display, window)) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 10);
        }
        while (XPending(display) > 0) {  // damage reports, mostly: each is a reason to look again
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuMs(child);
    if (damage != None)
        XDamageDestroy(display, damage);
    XSync(display, False);  // while the window, which the damage object goes with, is there
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %.1f\n", ms, rss, cpu);
    return 0;
}
