// The watchdog: a game whose frame never ends still ends on SIGTERM or SIGINT, with one line and
// status 1, once the loop has left the request unanswered past its deadline, or at once on a
// second request; a loop that answers shuts down in its own time. Each case runs in a child
// process whose "frame" spins for ever.

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/watchdog.h"

namespace {

constexpr int CHILD_DEADLINE_S = 20; // far beyond any case: a child still running has hung

struct Ended {
    bool exited = false;
    int status  = -1;
    std::string said;
};

// Runs `child` in a process of its own (its stderr captured), sends it `signals` of `sig` once it
// is watching, and waits for its end.
Ended run_child(double deadline, int sig, int signals, void (*child)()) {
    int out[2], ready[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDERR_FILENO);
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
    for (int i = 0; i < signals; i++) {
        kill(pid, sig);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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

TEST(Watchdog, ALoopThatAnswersShutsDownInItsOwnTime) {
    // the handler set before the watchdog's, as SDL's is, still hears the request
    signal(SIGTERM, on_request);
    Ended e = run_child(0.3, SIGTERM, 1, answer_then_shut_down_slowly);
    signal(SIGTERM, SIG_DFL);
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.said, "");
}
