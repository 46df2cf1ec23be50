// A drag over the game's window from a window that is gone: the first two messages of a drag, as
// a file manager sends them, naming as their source a window made and destroyed just before (one
// closed or crashed mid-drag). Usage: drag_from_gone WINDOW_ID (the game's window).

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

namespace {

// the drag's message `name` to `target` from `source`, with its four words after the source's
void send(Display* d, Window target, Window source, const char* name, long a, long b, long c,
          long e) {
    XEvent ev{};
    ev.xclient.type         = ClientMessage;
    ev.xclient.window       = target;
    ev.xclient.message_type = XInternAtom(d, name, False);
    ev.xclient.format       = 32;
    long words[5]           = {long(source), a, b, c, e};
    for (int i = 0; i < 5; i++)
        ev.xclient.data.l[i] = words[i];
    XSendEvent(d, target, False, NoEventMask, &ev);
}

} // namespace

int main(int argc, char** argv) {
    Display* d = argc == 2 ? XOpenDisplay(nullptr) : nullptr;
    if (!d) {
        std::fprintf(stderr, "usage: drag_from_gone WINDOW_ID, with DISPLAY set\n");
        return 2;
    }
    Window target = Window(std::strtoul(argv[1], nullptr, 0));
    Window gone   = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, gone);
    // version 5, more than three types: the game is to read them from the source's list
    send(d, target, gone, "XdndEnter", 5L << 24 | 1, 0, 0, 0);
    send(d, target, gone, "XdndPosition", 0, 100L << 16 | 100, CurrentTime,
         long(XInternAtom(d, "XdndActionCopy", False)));
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
