// Another copy of the game holding the records' lock, in a process of its own, until it is told
// to let go: the sharing test and the race keeping's share it.
#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kept/sharing.h"

struct HeldLock {
    pid_t pid   = -1; // the process that holds it
    int release = -1; // written to (a delay in milliseconds), it lets go
};

// Returns once a child process holds the lock of the records' folder (XDG_DATA_HOME as it is
// now). It holds it until let_go, or until this process ends.
inline HeldLock hold_kept_lock() {
    int ready[2], release[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(release), 0);
    HeldLock held{fork(), release[1]};
    if (held.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
        close(ready[0]);
        close(release[1]);
        KeptLock lock = lock_kept_folder(0);
        char taken    = lock.fd >= 0 ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1 || lock.fd < 0) _exit(1);
        int after_ms = 0;
        if (read(release[0], &after_ms, sizeof after_ms) == sizeof after_ms && after_ms > 0)
            usleep(useconds_t(after_ms) * 1000);
        _exit(0); // the lock goes with the process
    }
    close(ready[1]);
    close(release[0]);
    char taken = 0;
    EXPECT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y') << "the other copy could not take the lock";
    close(ready[0]);
    return held;
}

// The holder lets go `after_ms` milliseconds from now; at once (0) it has when this returns.
// Called again with 0, it waits for a holder told before.
inline void let_go(HeldLock& held, int after_ms = 0) {
    if (held.release >= 0) {
        EXPECT_EQ(write(held.release, &after_ms, sizeof after_ms), ssize_t(sizeof after_ms));
        close(held.release);
        held.release = -1;
    }
    if (after_ms > 0 || held.pid <= 0) return;
    waitpid(held.pid, nullptr, 0);
    held.pid = -1;
}
