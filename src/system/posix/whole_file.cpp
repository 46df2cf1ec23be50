// The whole-file reader: open without blocking, look at what it is, then read to the end.

#include "system/whole_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/read_to_end.h"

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

} // namespace

FileRead read_whole_file(const char* path, size_t limit, std::vector<unsigned char>& bytes) {
    bytes.clear();
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); // a pipe must not hang
    if (fd < 0) return {ReadProblem::CANNOT_OPEN, errno, 0};
    FileRead r     = look_at(fd, limit);
    auto read_some = [fd](unsigned char* at, size_t most) -> long long {
        for (;;) {
            ssize_t n = read(fd, at, most);
            if (n >= 0 || errno != EINTR) return n >= 0 ? n : -errno; // interrupted: again
        }
    };
    if (r.problem == ReadProblem::NONE) r = read_to_end(read_some, limit, r, bytes);
    close(fd);
    return r;
}
