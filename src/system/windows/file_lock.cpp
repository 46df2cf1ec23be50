// LockFileEx on the lock file, tried without blocking until the wait is over; closing it lets go.
// The handle is kept as a C runtime descriptor (_open_osfhandle), as the POSIX side keeps its own.

#include "system/file_lock.h"

#include <io.h>

#include "system/waiting.h"
#include "system/windows/wide.h"

namespace {

constexpr DWORD TRY_MS = 1; // between tries

} // namespace

// The wait is counted on the clock, not in tries: under load each short sleep runs long.
FileLock lock_file(const std::string& path, int wait_ms) {
    FileLock lock;
    // shared with the other copies, which lock it too; a link in its place is not followed
    HANDLE h =
        CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lock;
    lock.fd = _open_osfhandle(intptr_t(h), 0);
    if (lock.fd < 0) {
        CloseHandle(h);
        return lock;
    }
    double until = steady_seconds() + wait_ms / 1000.0;
    for (;;) {
        OVERLAPPED whole = {};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &whole))
            return lock;
        bool held = GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING;
        if (held && steady_seconds() < until) {
            Sleep(TRY_MS);
            continue;
        }
        unlock_file(lock);
        lock.busy = held;
        return lock;
    }
}

void unlock_file(FileLock& lock) {
    if (lock.fd >= 0) _close(lock.fd); // closing the handle lets go of the lock
    lock.fd = -1;
}
