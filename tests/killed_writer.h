// A writer killed at random moments (seeded) while it replaces a kept file over and over with two
// contents in turn: after every kill the file must read back as exactly one of them. The records'
// test and the settings' share it. TOLVO_KILL_ROUNDS asks for more rounds than the default.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

struct KillRounds {
    int rounds   = 0;
    int replaced = 0; // rounds whose kill came after the new contents were in place
    long save_us = 0; // how long one save took here, which sets the kill's time scale
};

// `save(second)` writes the second contents (or the first), true when it could; `kept()` reads the
// file back: 0 for the first contents, 1 for the second, -1 for anything else (damaged, missing, a
// message said). The file holds the first contents when it starts.
inline void kill_writer_rounds(const std::function<bool(bool second)>& save,
                               const std::function<int()>& kept, KillRounds& out) {
    const char* asked = std::getenv("TOLVO_KILL_ROUNDS");
    out.rounds        = asked ? std::max(1, std::atoi(asked)) : 150;
    // the kill comes within the first two saves after the writer starts, at a moment drawn
    // from that span: how long a save takes here sets its scale
    constexpr int SCALE_SAVES = 10;
    auto start                = std::chrono::steady_clock::now();
    for (int i = 0; i < SCALE_SAVES; i++)
        ASSERT_TRUE(save(false));
    out.save_us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count() /
                  SCALE_SAVES;
    std::mt19937 random(1414);
    std::uniform_int_distribution<long> wait_us(0, 2 * out.save_us + 10);

    bool now_second = false; // what the file holds
    for (int round = 0; round < out.rounds; round++) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
            char go = 1;
            if (write(started[1], &go, 1) != 1) _exit(1);
            for (long i = 0; i < 1000000; i++)
                save(i % 2 == 0 ? !now_second : now_second);
            _exit(0);
        }
        char go = 0;
        ASSERT_EQ(read(started[0], &go, 1), 1);
        close(started[0]);
        close(started[1]);
        usleep(useconds_t(wait_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        int holds = kept();
        ASSERT_TRUE(holds == 0 || holds == 1) << "round " << round;
        if ((holds == 1) != now_second) { // the next round starts from what this one left
            now_second = !now_second;
            out.replaced++;
        }
    }
}
