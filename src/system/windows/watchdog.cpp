// The console's requests to end (Ctrl+C, Ctrl+Break, its window closed, a logoff or a shut-down)
// come to a handler on a thread of Windows' own, which counts them and asks SDL's loop to close;
// a thread looks every WATCH_STEP whether one is left unanswered too long. Windows ends a process
// once the handler of a closed console or a logoff returns, so that handler waits for the loop.
// The window's input is not watched: Windows shows no connection to poll.

#include "system/watchdog.h"

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "system/waiting.h"
#include "system/watchdog_lines.h"
#include "system/windows/wide.h"

namespace {

constexpr std::chrono::milliseconds WATCH_STEP{50};

std::atomic<int> signals{0};         // requests to end received
std::atomic<double> first_signal{0}; // when the first came, on the steady clock
std::atomic<bool> answered{false};   // the loop took the request to end
std::atomic<bool> watching{false};
std::thread watcher;
double answer_deadline = ANSWER_WITHIN;

EndLines lines; // said at the end, made before any request

[[noreturn]] void end_now(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    ExitProcess(1);
}

BOOL WINAPI on_request(DWORD kind) {
    if (signals.fetch_add(1) > 0) end_now(lines.second);
    first_signal   = steady_seconds();
    SDL_Event quit = {};
    quit.type      = SDL_QUIT;
    SDL_PushEvent(&quit); // the loop ends as on a close request
    // past these Windows ends the process: the loop keeps what it keeps first, or the watcher ends
    // the game when it does not answer
    if (kind == CTRL_CLOSE_EVENT || kind == CTRL_LOGOFF_EVENT || kind == CTRL_SHUTDOWN_EVENT)
        for (;;)
            Sleep(INFINITE);
    return TRUE;
}

void watch() {
    while (watching) {
        std::this_thread::sleep_for(WATCH_STEP);
        if (signals == 0 || answered) continue;
        if (steady_seconds() - first_signal > answer_deadline) end_now(lines.unanswered);
    }
}

} // namespace

bool start_watchdog(double deadline, std::string& error) {
    answer_deadline = deadline;
    lines           = end_lines(deadline);
    if (!SetConsoleCtrlHandler(on_request, TRUE)) {
        error = "cannot watch the console's requests to end";
        return false;
    }
    watching = true;
    watcher  = std::thread(watch);
    return true;
}

void watch_window(SDL_Window*) {}

void watch_input(int) {}

void watchdog_frame_started() {}

bool end_asked() { return signals > 0; }

void watchdog_answered() { answered = true; }

void stop_watchdog() {
    watching = false;
    if (watcher.joinable()) watcher.join();
}
