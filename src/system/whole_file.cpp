// The whole-file reader: open without blocking, look at what it is, then read to the end.

#include "system/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// what `fd` holds, refused before reading when it is not a regular file within `limit`
FileRead look_at(int fd, size_t limit) {
    struct stat st;
    if (fstat(fd, &st) != 0) return {ReadProblem::CANNOT_STAT, errno, 0};
    if (S_ISDIR(st.st_mode)) return {ReadProblem::FOLDER, 0, 0};
    if (!S_ISREG(st.st_mode)) return {ReadProblem::NOT_PLAIN, 0, 0};
    if (uint64_t(st.st_size) > limit) return {ReadProblem::TOO_LARGE, 0, st.st_size};
    return {ReadProblem::NONE, 0, st.st_size};
}

// to the end, which a file still growing may put past `limit`: a byte more than its size is
// asked for, so that one read finds the end of a file that stays as it was looked at
FileRead read_to_end(int fd, size_t limit, FileRead seen, std::vector<unsigned char>& bytes) {
    bytes.resize(size_t(seen.size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) {
                bytes.resize(limit);
                return {ReadProblem::GREW_TOO_LARGE, 0, seen.size};
            }
            bytes.resize(std::min(2 * got, limit + 1));
        }
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n > 0) {
            got += size_t(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            int err = errno;
            bytes.resize(got);
            return {ReadProblem::CANNOT_READ, err, seen.size};
        }
    }
    bytes.resize(got);
    return seen;
}

} // namespace

FileRead read_whole_file(const char* path, size_t limit, std::vector<unsigned char>& bytes) {
    bytes.clear();
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); // a pipe must not hang
    if (fd < 0) return {ReadProblem::CANNOT_OPEN, errno, 0};
    FileRead r = look_at(fd, limit);
    if (r.problem == ReadProblem::NONE) r = read_to_end(fd, limit, r, bytes);
    close(fd);
    return r;
}
