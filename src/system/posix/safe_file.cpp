// Writing through a temporary file, fsync and rename, and sweeping up the temporary files of
// writers killed mid-write, with POSIX calls.

#include "system/safe_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "system/safe_file_names.h"

namespace {

constexpr mode_t FILE_MODE   = 0644;
constexpr mode_t FOLDER_MODE = 0755;
constexpr int NAME_TRIES     = 100; // temporary names tried before giving up (left by a crash)
constexpr int LINKS_FOLLOWED = 40;  // links in a row followed, as the system follows them

// A new temporary file beside `path`, named after it, this process and a count: two threads or
// two copies of the game never share one, and one left by a killed writer is passed over.
int create_temporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> count{0};
    for (int tries = 0;; tries++) {
        temporary = temporary_name(path, static_cast<unsigned long>(getpid()), count++);
        int fd    = open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, FILE_MODE);
        if (fd >= 0 || errno != EEXIST || tries == NAME_TRIES) return fd;
    }
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0)
            errno = EIO; // a write that takes nothing and reports no error: give up
        if (n <= 0 && errno != EINTR) return false;
    }
    return true;
}

// the folder's entry for the renamed file on the disk too; a file system that cannot sync a
// folder (EINVAL) keeps its entries its own way
bool sync_folder(const std::string& dir, std::string& error) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(error, dir, "cannot open the folder to flush it", errno);
    bool ok = fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    close(fd);
    return ok || fail(error, dir, "cannot flush the folder", err);
}

} // namespace

bool write_file_safely(const std::string& path, const std::string& bytes, std::string& error) {
    std::string temporary;
    int fd = create_temporary(path, temporary);
    if (fd < 0) return fail(error, path, "cannot create a temporary file beside it", errno);
    const char* failed = nullptr;
    if (!write_all(fd, bytes))
        failed = "cannot write the file";
    else if (fsync(fd) != 0)
        failed = "cannot flush the file to the disk";
    int err = errno;
    if (close(fd) != 0 && !failed) {
        failed = "cannot write the file";
        err    = errno;
    }
    if (!failed && rename(temporary.c_str(), path.c_str()) != 0) {
        failed = "cannot put the new file in place";
        err    = errno;
    }
    if (failed) {
        unlink(temporary.c_str());
        return fail(error, path, failed, err);
    }
    return sync_folder(folder_of(path), error);
}

std::string through_links(const std::string& path) {
    std::string file = path;
    for (int links = 0; links < LINKS_FOLLOWED; links++) {
        char target[PATH_MAX];
        ssize_t n = readlink(file.c_str(), target, sizeof target);
        if (n <= 0 || size_t(n) == sizeof target) return file; // no link (or one too long to take)
        std::string to(target, size_t(n));
        file = to[0] == '/' ? to : folder_of(file) + "/" + to;
    }
    return path;
}

bool make_folders(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder named";
        return false;
    }
    // each prefix ending before a slash, then the whole
    for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        std::string part = dir.substr(0, end);
        struct stat st;
        if (mkdir(part.c_str(), FOLDER_MODE) != 0) {
            int err = errno;
            if (stat(part.c_str(), &st) != 0)
                return fail(error, part, "cannot make the folder", err);
            if (!S_ISDIR(st.st_mode)) return fail(error, part, "cannot make the folder", ENOTDIR);
        }
        if (end == std::string::npos) return true;
    }
}

void remove_dead_temporaries(const std::string& path) {
    std::string dir = folder_of(path), head = path.substr(path.find_last_of('/') + 1) + TEMPORARY;
    DIR* folder = opendir(dir.c_str());
    if (!folder) return;
    while (const dirent* entry = readdir(folder)) {
        std::string_view name = entry->d_name;
        if (name.substr(0, head.size()) != head) continue;
        pid_t writer = pid_t(writer_of(name.substr(head.size())));
        if (writer <= 0 || kill(writer, 0) == 0 || errno != ESRCH) continue; // a live writer's
        std::string file = dir + "/" + entry->d_name;
        struct stat st;
        if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(file.c_str());
    }
    closedir(folder);
}
