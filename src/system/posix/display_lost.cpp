// Xlib ends a client whose display is lost with lines of its own and exit(), which would run the
// program's destructors under threads still running (the watchdog's) and abort. The game sets
// Xlib's two error handlers, found in the Xlib SDL has loaded, and ends in its own way instead.

#include "system/display_lost.h"

#include <SDL.h>
#include <atomic>
#include <pthread.h>
#include <string>
#include <unistd.h>

#include "system/say.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace {

std::atomic<void (*)()> to_keep{nullptr};
pthread_t keeping_thread; // the loop's, which set to_keep
std::atomic<bool> ending{false};
std::atomic<unsigned long> own_window{0}; // the game's window's X id; 0 before it is made

// What is kept kept (only on the loop's thread: on another, the loop may be amid a frame), `line`
// said, and the end with status 1. A second thread that comes here meanwhile waits for that end.
[[noreturn]] void end_with(const std::string& line) {
    if (ending.exchange(true))
        for (;;)
            pause();
    void (*keep)() = to_keep.exchange(nullptr);
    if (keep && pthread_equal(pthread_self(), keeping_thread)) keep();
    say(line);
    _exit(1);
}

#if defined(SDL_VIDEO_DRIVER_X11)

constexpr char XLIB[] = "libX11.so.6"; // as SDL loads it

int (*error_text)(Display*, int, char*, int) = nullptr; // Xlib's XGetErrorText

// the connection to the X server lost: Xlib may not be called again
int on_connection_lost(Display*) { end_with("lost the connection to the display: ended"); }

// a request refused: the game's window destroyed by another client ends the game (Xlib's own
// handler ends the program on any error SDL does not catch itself); one about another client's
// window, as SDL's answer to a drag from a window gone meanwhile, is passed over
int on_refused(Display* display, XErrorEvent* e) {
    char text[160] = "";
    error_text(display, e->error_code, text, sizeof text);
    if (refusal_ends_game(e->resourceid, own_window))
        end_with(std::string("the display refused the game's window (") + text + "): ended");
    char id[24];
    SDL_snprintf(id, sizeof id, "0x%lx", e->resourceid);
    say_verbose(std::string("the display refused a request not about the game's window (") + text +
                ", " + id + "): passed over");
    return 0;
}

#endif

} // namespace

void watch_display() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen(XLIB, RTLD_LAZY | RTLD_NOLOAD); // kept open, as long as the handlers are
    if (!xlib) return;
    auto set_fatal =
        reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
    auto set_refused =
        reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
    error_text = reinterpret_cast<int (*)(Display*, int, char*, int)>(dlsym(xlib, "XGetErrorText"));
    if (set_fatal) set_fatal(on_connection_lost);
    if (set_refused && error_text) set_refused(on_refused);
#endif
}

void watch_display_window(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        own_window = info.info.x11.window;
#else
    (void)window;
#endif
}

bool refusal_ends_game(unsigned long resource, unsigned long window) {
    return window != 0 && resource == window;
}

void keep_when_display_lost(void (*keep)()) {
    keeping_thread = pthread_self();
    to_keep        = keep;
}
