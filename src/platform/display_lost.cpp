// Xlib ends a client whose display is lost with lines of its own and exit(), which would run the
// program's destructors under threads still running (the watchdog's) and abort. The game sets
// Xlib's two error handlers, found in the Xlib SDL has loaded, and ends in its own way instead.

#include "platform/display_lost.h"

#include <SDL.h>
#include <atomic>
#include <pthread.h>
#include <string>
#include <unistd.h>

#include "platform/say.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace {

std::atomic<void (*)()> to_keep{nullptr};
pthread_t keeping_thread; // the loop's, which set to_keep
std::atomic<bool> ending{false};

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

// a request refused: the game's window destroyed by another client, among others (Xlib's own
// handler ends the program on any error SDL does not catch itself)
int on_refused(Display* display, XErrorEvent* e) {
    char text[160] = "";
    error_text(display, e->error_code, text, sizeof text);
    end_with(std::string("the display refused the game's window (") + text + "): ended");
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

void keep_when_display_lost(void (*keep)()) {
    keeping_thread = pthread_self();
    to_keep        = keep;
}
