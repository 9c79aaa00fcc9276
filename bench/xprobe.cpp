// Measures a program from outside, through the X server, so that the program
// needs no benchmark hooks:
//   start-up   from fork to the MapNotify of its first top-level window;
//   peak RSS   VmHWM once the window is up and has settled;
//   keystroke  from an XTest key press to the window's next damage, median.
// usage: xprobe PROGRAM KEYS [TABS [CYCLE]]
//   TABS: Tab presses before the digits;
//   CYCLE: with it, before the digits, Ctrl+1 ... Ctrl+9 in each of the 81
//   cells, a Tab after each, and Tabs up to CYCLE (the length of the window's
//   tab cycle) to come back: every cell then holds nine pencil marks.
// prints: startup_ms rss_kib key_median_us key_min_us key_max_us
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for the next event of the wanted type, up to timeoutMs; false on time-out.
bool WaitFor(Display *display, int type, XEvent &event, double timeoutMs)
{
    const auto start = Clock::now();
    while (MillisecondsSince(start) < timeoutMs) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == type)
                return true;
        }
        usleep(100);
    }
    return false;
}

long PeakRssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void Key(Display *display, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, 0);
    XFlush(display);
}

void Release(Display *display, KeySym symbol)
{
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), False, 0);
    XFlush(display);
}

// Lets the window's damage die down: no damage for quietMs.
void Drain(Display *display, int damageEvent, Damage damage, double quietMs)
{
    XEvent event;
    while (WaitFor(display, damageEvent + XDamageNotify, event, quietMs))
        XDamageSubtract(display, damage, None, None);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM KEYS [TABS]\n", argv[0]);
        return 2;
    }
    const int keys = std::atoi(argv[2]);
    const int tabs = argc > 3 ? std::atoi(argv[3]) : 0;
    const int cycle = argc > 4 ? std::atoi(argv[4]) : 0;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[1], argv[1], static_cast<char *>(nullptr));
        _exit(127);
    }
    XEvent event;
    if (!WaitFor(display, MapNotify, event, 20000)) {
        std::fprintf(stderr, "the window never mapped\n");
        kill(pid, SIGKILL);
        return 1;
    }
    const double startupMs = MillisecondsSince(start);
    const Window window = event.xmap.window;

    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    Drain(display, damageEvent, damage, 500);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    Drain(display, damageEvent, damage, 200);
    const long rss = PeakRssKib(pid);

    for (int tab = 0; tab < tabs; ++tab) {
        Key(display, XK_Tab);
        Release(display, XK_Tab);
        Drain(display, damageEvent, damage, 100);
    }
    if (cycle > 0) {
        constexpr int Cells = 81;
        for (int cell = 0; cell < cycle; ++cell) {
            for (int digit = 0; cell < Cells && digit < 9; ++digit) {
                Key(display, XK_Control_L);
                Key(display, XK_1 + digit);
                Release(display, XK_1 + digit);
                Release(display, XK_Control_L);
            }
            Key(display, XK_Tab);
            Release(display, XK_Tab);
            Drain(display, damageEvent, damage, 30);
        }
        Drain(display, damageEvent, damage, 200);
    }
    std::vector<double> latencies;
    for (int key = 0; key < keys; ++key) {
        const KeySym digit = XK_1 + key % 9;
        const auto pressed = Clock::now();
        Key(display, digit);
        if (WaitFor(display, damageEvent + XDamageNotify, event, 2000))
            latencies.push_back(MillisecondsSince(pressed) * 1000.0);
        XDamageSubtract(display, damage, None, None);
        Release(display, digit);
        Drain(display, damageEvent, damage, 60);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);

    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.empty() ? -1 : latencies[latencies.size() / 2];
    std::printf("%.2f %ld %.1f %.1f %.1f\n", startupMs, rss, median,
                latencies.empty() ? -1 : latencies.front(),
                latencies.empty() ? -1 : latencies.back());
    return latencies.size() == std::size_t(keys) ? 0 : 3;
}
