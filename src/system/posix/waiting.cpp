// Sleeping on the system's monotonic clock to an absolute moment, so a late wake-up does not
// push the next one, and the last stretch spun with the processor's pause between reads.

#include "system/waiting.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

constexpr long NANO = 1000000000;

// a hint to the processor that this is a wait loop: it saves power and leaves the core's other
// thread the room
inline void spin_pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

double steady_seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / NANO;
}

void sleep_until(double when) {
    timespec t;
    t.tv_sec  = time_t(when);
    t.tv_nsec = std::min(long((when - double(t.tv_sec)) * NANO), NANO - 1);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

void spin_until(double when) {
    while (steady_seconds() < when)
        spin_pause();
}

void sharpen_sleeps() {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL); // one nanosecond: 0 would mean the default again
#endif
}
