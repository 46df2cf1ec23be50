// flock(2) on the lock file, tried without blocking until the wait is over; closing it lets go.

#include "system/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "system/waiting.h"

namespace {

constexpr mode_t LOCK_MODE  = 0644;
constexpr useconds_t TRY_US = 1000; // between tries

} // namespace

// The wait is counted on the clock, not in tries: under load each short sleep runs long.
FileLock lock_file(const std::string& path, int wait_ms) {
    FileLock lock;
    lock.fd      = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, LOCK_MODE);
    double until = steady_seconds() + wait_ms / 1000.0;
    while (lock.fd >= 0 && flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (held && steady_seconds() < until) {
            usleep(TRY_US);
            continue;
        }
        unlock_file(lock);
        lock.busy = held;
    }
    return lock;
}

void unlock_file(FileLock& lock) {
    if (lock.fd >= 0) close(lock.fd); // closing lets go of the lock
    lock.fd = -1;
}
