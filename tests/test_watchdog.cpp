// The watchdog: a game whose frame never ends still ends on SIGTERM, SIGINT or SIGHUP, with one
// line and status 1, once the loop has left the request unanswered past its deadline, or at once
// on a second request, whichever two signals they are, with SDL's handlers set first as at
// start-up; a loop that answers shuts down in its own time, and hears each of the three; a signal
// the game was started to ignore stays ignored. Each case runs in a child process whose "frame"
// spins for ever.
// The window system's input left unread (a pipe with a byte in it stands for the connection) ends
// a frame that spins past the deadline in CPU time; a frame that sleeps, short frames, a frame
// with nothing to read and start-up before the first frame are let be. In a real X window
// (tests/e2e/watchdog.sh gives one), closing the window of a hung frame ends it; a frame that
// sleeps through the close answers it afterwards.

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "system/watchdog.h"

namespace {

constexpr int CHILD_DEADLINE_S = 20; // far beyond any case: a child still running has hung

struct Ended {
    bool exited = false;
    int status  = -1;
    std::string said;
};

// Runs `child` in a process of its own (its stderr captured), after `before` (when given) and the
// watchdog's start; sends it `signals` in turn once it is watching, then does `meanwhile` (when
// given), and waits for its end.
Ended run_child(double deadline, const std::vector<int>& signals, void (*child)(),
                void (*meanwhile)() = nullptr, void (*before)() = nullptr) {
    int out[2], ready[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDERR_FILENO);
        if (before) before();
        std::string error;
        if (!start_watchdog(deadline, error)) _exit(3);
        ssize_t sent = write(ready[1], "w", 1);
        (void)sent;
        child();
        _exit(0);
    }
    close(out[1]);
    close(ready[1]);
    char c;
    EXPECT_EQ(read(ready[0], &c, 1), 1) << "the child watches";
    for (int sig : signals) {
        kill(pid, sig);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (meanwhile) meanwhile();
    Ended e;
    int status   = 0;
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(CHILD_DEADLINE_S);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the child hung";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    e.exited = WIFEXITED(status);
    e.status = e.exited ? WEXITSTATUS(status) : -1;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        e.said.append(buf, size_t(n));
    close(out[0]);
    close(ready[0]);
    return e;
}

// `signals` of `sig`
Ended run_child(double deadline, int sig, int signals, void (*child)(),
                void (*meanwhile)() = nullptr) {
    return run_child(deadline, std::vector<int>(size_t(signals), sig), child, meanwhile);
}

// SDL's handlers of SIGINT and SIGTERM set first, as the game's start-up does; they set
// themselves again when they run
void sdl_handlers_first() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) _exit(6);
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction set;
        sigaction(sig, nullptr, &set);
        if (set.sa_handler == SIG_DFL) _exit(7); // SDL set none (it leaves an ignored one be)
    }
}

// the signal the child is started to ignore, as nohup and some launchers start a game
int ignored = 0;
void started_ignoring() {
    signal(ignored, SIG_IGN);
    sdl_handlers_first();
}

// the signals that ask the game to end
const struct {
    int sig;
    std::string name;
} REQUESTS[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

// a frame made to hang
void hang() {
    std::atomic<bool> never{false};
    while (!never) {
    }
}

// a loop that hears the request (here: any signal) and shuts down slowly
std::atomic<bool> heard{false};
void on_request(int) { heard = true; }
void answer_then_shut_down_slowly() {
    while (!heard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    watchdog_answered();
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // past the deadline
}
// the game's loop, which asks the watchdog whether a request came
void ask_then_shut_down_slowly() {
    while (!end_asked())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    watchdog_answered();
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // past the deadline
}
// a loop that runs past the deadline, hearing nothing
void run_for_a_second() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

// the loop's input as the window system's connection shows it: a pipe, a byte waiting or not
int window_pipe[2];
double deadline_now = 0.3; // s: the deadline of the case under way

// seconds of CPU time this thread has used
double thread_cpu() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
void spin_for(double cpu_seconds) {
    for (double end = thread_cpu() + cpu_seconds; thread_cpu() < end;) {
    }
}

// the loops of the cases: each watches the pipe and takes three deadlines' worth of time
void watched() { watch_input(window_pipe[0]); }
void frame_that_spins() {
    watched();
    watchdog_frame_started();
    spin_for(3 * deadline_now);
}
void frame_that_sleeps() {
    watched();
    watchdog_frame_started();
    std::this_thread::sleep_for(std::chrono::duration<double>(3 * deadline_now));
}
void short_frames_that_spin() { // and read nothing, as if the input were for later
    watched();
    for (double end = thread_cpu() + 3 * deadline_now; thread_cpu() < end;) {
        watchdog_frame_started();
        spin_for(0.02);
    }
}
void start_up_that_spins() { // no frame yet
    watched();
    spin_for(3 * deadline_now);
}

// a window in this X server that "hangs" or sleeps in its frame; the title shows it watched
constexpr const char* WATCHED_TITLE = "Tolvo watchdog test";
void frame_in_a_window(bool hangs) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(4);
    SDL_Window* w = SDL_CreateWindow("starting", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     320, 200, SDL_WINDOW_SHOWN);
    if (!w) _exit(4);
    watch_window(w);
    watchdog_frame_started();
    SDL_SetWindowTitle(w, WATCHED_TITLE); // the close comes after this
    if (hangs) hang();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // the next frame reads the close
    SDL_Event e;
    for (int i = 0; i < 100; i++)
        while (SDL_WaitEventTimeout(&e, 100))
            if (e.type == SDL_QUIT) _exit(0);
    _exit(5); // the close never came
}
void window_that_hangs() { frame_in_a_window(true); }
void window_that_sleeps() { frame_in_a_window(false); }

// closes the test's window through the window manager, as the player does with Alt+F4
void close_the_window() {
    std::string close = std::string("xdotool search --sync --name '^") + WATCHED_TITLE +
                        "$' windowactivate --sync key alt+F4";
    EXPECT_EQ(std::system(close.c_str()), 0) << close;
}

} // namespace

TEST(Watchdog, AHungFrameEndsOnARequestLeftUnanswered) {
    const struct {
        const char* name;
        int sig, signals;
        double deadline;
        const char* said;
    } cases[] = {
        {"SIGTERM past the deadline", SIGTERM, 1, 0.3,
         "the game did not answer the request to end in 0.3 s"},
        {"SIGINT past the deadline", SIGINT, 1, 0.3,
         "the game did not answer the request to end in 0.3 s"},
        {"SIGHUP past the deadline", SIGHUP, 1, 0.3,
         "the game did not answer the request to end in 0.3 s"},
        {"a second SIGINT, long before the deadline", SIGINT, 2, 600, "a second request to end"},
        {"SIGTERM then SIGINT", SIGTERM, 2, 600, "a second request to end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ended e = run_child(c.deadline, c.sig, c.signals, hang);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.said, std::string("tolvo-racer: ") + c.said + ": ended\n") << "one line";
    }
}

// The first signal runs SDL's handler, which sets itself again in the watchdog's place; the
// watchdog's must be back for the second, whichever signal that is.
TEST(Watchdog, ASecondRequestEndsAtOnceWhicheverTwoTheyAre) {
    for (const auto& first : REQUESTS)
        for (const auto& second : REQUESTS) {
            SCOPED_TRACE(first.name + " then " + second.name);
            Ended e = run_child(5, {first.sig, second.sig}, hang, nullptr, sdl_handlers_first);
            EXPECT_TRUE(e.exited);
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.said, "tolvo-racer: a second request to end: ended\n") << "one line";
        }
}

TEST(Watchdog, EachRequestReachesTheLoop) {
    for (const auto& r : REQUESTS) {
        SCOPED_TRACE(r.name);
        Ended e = run_child(0.3, {r.sig}, ask_then_shut_down_slowly, nullptr, sdl_handlers_first);
        EXPECT_TRUE(e.exited) << "not ended by the signal itself";
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.said, "");
    }
}

TEST(Watchdog, ASignalTheGameWasStartedToIgnoreStaysIgnored) {
    for (const auto& r : REQUESTS) {
        SCOPED_TRACE(r.name);
        ignored = r.sig;
        Ended e = run_child(0.3, {r.sig}, run_for_a_second, nullptr, started_ignoring);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 0) << "not ended for a request it never heard";
        EXPECT_EQ(e.said, "");
    }
}

TEST(Watchdog, ALoopThatAnswersShutsDownInItsOwnTime) {
    // the handler set before the watchdog's, as SDL's is, still hears the request
    signal(SIGTERM, on_request);
    Ended e = run_child(0.3, SIGTERM, 1, answer_then_shut_down_slowly);
    signal(SIGTERM, SIG_DFL);
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.said, "");
}

TEST(Watchdog, InputLeftUnreadEndsOnlyAFrameThatSpinsPastTheDeadline) {
    const char* ended = "tolvo-racer: the game did not answer the window in 0.3 s: ended\n";
    const struct {
        const char* name;
        bool input_waits;
        void (*loop)();
        int status;
        const char* said;
    } cases[] = {
        {"a frame that spins", true, frame_that_spins, 1, ended},
        {"a frame that sleeps", true, frame_that_sleeps, 0, ""},
        {"short frames that spin", true, short_frames_that_spin, 0, ""},
        {"a frame that spins with nothing to read", false, frame_that_spins, 0, ""},
        {"start-up, before the first frame", true, start_up_that_spins, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(pipe(window_pipe), 0);
        if (c.input_waits) {
            ASSERT_EQ(write(window_pipe[1], "e", 1), 1);
        }
        deadline_now = 0.3;
        Ended e      = run_child(deadline_now, 0, 0, c.loop);
        close(window_pipe[0]);
        close(window_pipe[1]);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.said, c.said) << "one line";
    }
}

// An X server with a window manager that closes a window on Alt+F4: tests/e2e/watchdog.sh starts
// one and sets TOLVO_X_TESTS=1.
TEST(WatchdogWindow, ClosingTheWindowOfAHungFrameEndsTheGame) {
    if (!std::getenv("TOLVO_X_TESTS")) GTEST_SKIP() << "needs tests/e2e/watchdog.sh";
    const struct {
        const char* name;
        void (*loop)();
        int status;
        std::string said;
    } cases[] = {
        {"a frame that hangs", window_that_hangs, 1,
         "tolvo-racer: the game did not answer the window in 2 s: ended\n"},
        {"a frame that sleeps 3 s, then reads the close", window_that_sleeps, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ended e = run_child(ANSWER_WITHIN, 0, 0, c.loop, close_the_window);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.said, c.said);
    }
}
