// An advisory lock between the copies of the game running at once, on a file of its own beside
// what it guards, never renamed or removed, so it holds while the guarded file is replaced.
#pragma once

#include <string>

struct FileLock {
    int fd    = -1;    // the lock file, locked; -1: not taken
    bool busy = false; // not taken because another holder has it
};

// Takes the lock on the file `path` (made when missing), trying for up to `wait_ms` milliseconds
// of the clock (0: once). Where it cannot be taken for another reason (no folder, one that cannot
// be written, a folder in the lock's place) it is not, and not busy: the caller goes on without
// it, as a single copy would.
FileLock lock_file(const std::string& path, int wait_ms);
void unlock_file(FileLock& lock);
