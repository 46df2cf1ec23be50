// Taking and letting go of a lock file, waiting a bounded time for another copy that holds it.

#include "system/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr mode_t LOCK_MODE  = 0644;
constexpr useconds_t TRY_US = 1000; // between tries

} // namespace

FileLock lock_file(const std::string& path, int wait_ms) {
    FileLock lock;
    lock.fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, LOCK_MODE);
    for (int tries = 0; lock.fd >= 0 && flock(lock.fd, LOCK_EX | LOCK_NB) != 0; tries++) {
        bool held = errno == EWOULDBLOCK;
        if ((!held && errno != EINTR) || tries >= wait_ms * 1000 / int(TRY_US)) {
            unlock_file(lock);
            lock.busy = held;
        } else {
            usleep(TRY_US);
        }
    }
    return lock;
}

void unlock_file(FileLock& lock) {
    if (lock.fd >= 0) close(lock.fd); // closing lets go of the lock
    lock.fd = -1;
}
