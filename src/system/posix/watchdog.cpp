// The signals are counted in a handler that only does what a handler may (atomics, the clock,
// write and _exit); a thread looks every WATCH_STEP whether one is left unanswered too long. The
// same thread polls the window system's connection without reading it (SDL reads it on the loop's
// thread) and reads the loop's CPU clock; a frame it sees start is counted from that moment, so a
// frame's CPU time is taken short by a step at most, never long.

#include "system/watchdog.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "system/watchdog_lines.h"

namespace {

constexpr std::chrono::milliseconds WATCH_STEP{50};
// the requests to end: SIGHUP (the terminal closed) asks as SIGTERM does; SIGQUIT keeps its own
// meaning, an end with a core to look into
constexpr int WATCHED[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t KINDS  = sizeof WATCHED / sizeof WATCHED[0];

struct sigaction earlier[KINDS]; // the handlers set before ours
struct sigaction ours;

std::atomic<int> signals{0};            // requests to end received
std::atomic<long long> first_signal{0}; // when the first came, in nanoseconds of the steady clock
std::atomic<bool> answered{false};      // the loop took the request to end
std::atomic<bool> watching{false};
std::thread watcher;
double answer_deadline = ANSWER_WITHIN;

// the window system's connection, and the CPU clock of the loop's thread that reads it
std::atomic<int> input_fd{-1};
clockid_t loop_clock;                  // set before input_fd
std::atomic<unsigned> frames_begun{0}; // the loop's frames so far: none, nothing is watched yet

EndLines lines; // said at the end, made before any signal (a handler cannot make them)

long long now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

[[noreturn]] void end_now(const std::string& line) {
    ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    (void)written; // nothing more can be done about a line that cannot be written
    _exit(1);
}

void on_signal(int sig) {
    int saved_errno = errno;
    if (signals.fetch_add(1) > 0) end_now(lines.second);
    first_signal = now_ns();
    for (size_t i = 0; i < KINDS; i++) {
        if (WATCHED[i] != sig) continue;
        const struct sigaction& e = earlier[i];
        if (e.sa_flags & SA_SIGINFO || e.sa_handler == SIG_DFL || e.sa_handler == SIG_IGN) continue;
        e.sa_handler(sig);              // SDL's: a close request for the loop
        sigaction(sig, &ours, nullptr); // which sets itself again in our place
    }
    errno = saved_errno;
}

// seconds of CPU time on `clock`, or a negative number when it cannot be read
double cpu_seconds(clockid_t clock) {
    timespec t;
    if (clock_gettime(clock, &t) != 0) return -1;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// something waits to be read on `fd` (the connection closed too): polled, nothing read
bool input_waiting(int fd) {
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// What the window's input has seen so far: the frame it saw last, and the CPU time of the loop's
// thread when it first saw input waiting in that frame (negative: none waits).
struct InputWatch {
    unsigned frame     = 0;
    double waiting_cpu = -1;
};

// one look at the window's input: ends the game when input has waited while the loop's frame
// spent more than the deadline in CPU time
void look_at_input(InputWatch& w) {
    int fd = input_fd;
    if (fd < 0 || answered) return;
    unsigned frame = frames_begun;
    double cpu     = cpu_seconds(loop_clock);
    if (frame == 0 || cpu < 0) return; // before the loop: start-up may take its time
    if (frame != w.frame) w = {frame, -1};
    if (!input_waiting(fd)) {
        w.waiting_cpu = -1;
        return;
    }
    if (w.waiting_cpu < 0) w.waiting_cpu = cpu;
    if (cpu - w.waiting_cpu > answer_deadline) end_now(lines.window);
}

void watch() {
    InputWatch input;
    while (watching) {
        std::this_thread::sleep_for(WATCH_STEP);
        look_at_input(input);
        if (signals == 0 || answered) continue;
        if (double(now_ns() - first_signal) / 1e9 > answer_deadline) end_now(lines.unanswered);
    }
}

} // namespace

bool start_watchdog(double deadline, std::string& error) {
    answer_deadline = deadline;
    lines           = end_lines(deadline);
    ours            = {};
    ours.sa_handler = on_signal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    for (size_t i = 0; i < KINDS; i++) {
        // a signal the game was started to ignore (nohup, a launcher) stays ignored
        bool read = sigaction(WATCHED[i], nullptr, &earlier[i]) == 0;
        if (read && earlier[i].sa_handler == SIG_IGN && !(earlier[i].sa_flags & SA_SIGINFO))
            continue;
        if (!read || sigaction(WATCHED[i], &ours, nullptr) != 0) {
            error = std::string("cannot watch the signals (") + std::strerror(errno) + ")";
            return false;
        }
    }
    watching = true;
    watcher  = std::thread(watch);
    return true;
}

void watch_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) watch_input(ConnectionNumber(info.info.x11.display));
#endif
}

void watch_input(int fd) {
    if (pthread_getcpuclockid(pthread_self(), &loop_clock) != 0) return; // then nothing is watched
    input_fd = fd;
}

void watchdog_frame_started() { frames_begun.fetch_add(1, std::memory_order_relaxed); }

bool end_asked() { return signals > 0; }

void watchdog_answered() {
    answered = true;
    input_fd = -1; // the connection closes with SDL
}

void stop_watchdog() {
    watching = false;
    if (watcher.joinable()) watcher.join();
}
