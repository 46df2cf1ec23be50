// The signals are counted in a handler that only does what a handler may (atomics, the clock,
// write and _exit); a thread looks every WATCH_STEP whether one is left unanswered too long.

#include "platform/watchdog.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "platform/say.h"

namespace {

constexpr std::chrono::milliseconds WATCH_STEP{50};
constexpr int WATCHED[] = {SIGINT, SIGTERM};

struct sigaction earlier[sizeof WATCHED / sizeof WATCHED[0]]; // the handlers set before ours
struct sigaction ours;

std::atomic<int> signals{0};            // SIGINT and SIGTERM received
std::atomic<long long> first_signal{0}; // when the first came, in nanoseconds of the steady clock
std::atomic<bool> answered{false};      // the loop took the request to end
std::atomic<bool> watching{false};
std::thread watcher;
double answer_deadline = ANSWER_WITHIN;

// the two lines said at the end, made before any signal (a handler cannot make them)
std::string unanswered_line, second_line;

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
    if (signals.fetch_add(1) > 0) end_now(second_line);
    first_signal = now_ns();
    for (size_t i = 0; i < sizeof WATCHED / sizeof WATCHED[0]; i++) {
        if (WATCHED[i] != sig) continue;
        const struct sigaction& e = earlier[i];
        if (e.sa_flags & SA_SIGINFO || e.sa_handler == SIG_DFL || e.sa_handler == SIG_IGN) continue;
        e.sa_handler(sig);              // SDL's: a close request for the loop
        sigaction(sig, &ours, nullptr); // which sets itself again in our place
    }
    errno = saved_errno;
}

void watch() {
    while (watching) {
        std::this_thread::sleep_for(WATCH_STEP);
        if (signals == 0 || answered) continue;
        if (double(now_ns() - first_signal) / 1e9 > answer_deadline) end_now(unanswered_line);
    }
}

} // namespace

bool start_watchdog(double deadline, std::string& error) {
    answer_deadline = deadline;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", deadline);
    unanswered_line = said_line(std::string("the game did not answer the request to end in ") +
                                seconds + " s: ended");
    second_line     = said_line("a second request to end: ended");
    ours            = {};
    ours.sa_handler = on_signal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof WATCHED / sizeof WATCHED[0]; i++)
        if (sigaction(WATCHED[i], &ours, &earlier[i]) != 0) {
            error = std::string("cannot watch the signals (") + std::strerror(errno) + ")";
            return false;
        }
    watching = true;
    watcher  = std::thread(watch);
    return true;
}

void watchdog_answered() { answered = true; }

void stop_watchdog() {
    watching = false;
    if (watcher.joinable()) watcher.join();
}
