// The frame log's lines, buffered by the C library and written a block at a time.

#include "system/frame_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "system/waiting.h"

namespace {

constexpr size_t LOG_BLOCK = 1 << 16; // bytes written at once: about 2,500 frames' lines

double wall_seconds() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void write_line(FrameLog& log, const char* what, double now) {
    if (log.file) std::fprintf(log.file, "%s %.6f\n", what, now + log.wall_minus_steady);
}

} // namespace

bool open_frame_log(FrameLog& log, const char* path, std::string& error) {
    if (!path || !*path) return true;
    log.file = std::fopen(path, "w");
    if (!log.file) {
        error = std::string(path) + ": " + std::strerror(errno);
        return false;
    }
    std::setvbuf(log.file, nullptr, _IOFBF, LOG_BLOCK);
    log.wall_minus_steady = wall_seconds() - steady_seconds();
    return true;
}

void log_frame_start(FrameLog& log, double now) { write_line(log, "frame", now); }

void log_presented(FrameLog& log, double now) {
    if (log.presented) return;
    log.presented = true;
    write_line(log, "presented", now);
}

void close_frame_log(FrameLog& log) {
    if (log.file) std::fclose(log.file);
    log = FrameLog{};
}
