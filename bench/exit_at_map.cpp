// Preloaded into a program (LD_PRELOAD) to end it at its first map request:
// the X client library's call that asks the server to show a window ends the
// process instead. Under callgrind, whose count is written as the process ends,
// this gives the instructions from exec to the first window's map request, the
// moment bench/xprobe times from outside. Nothing of it is in the program.
//
// Qt's X platform plugin maps each top-level window through xcb_map_window;
// the first one is the main window.
#include <cstdint>
#include <unistd.h>

namespace
{
// xcb's cookie, which the caller never sees here.
struct VoidCookie {
    unsigned int sequence;
};
} // namespace

extern "C" __attribute__((visibility("default"))) VoidCookie
xcb_map_window(void * /*connection*/, std::uint32_t /*window*/)
{
    _exit(0);
}
