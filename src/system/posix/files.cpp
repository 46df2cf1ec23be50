// access(2) and stat(2) follow links; lstat(2) looks at a link itself; a move without replacing
// is a hard link and an unlink, so no file made meanwhile under the new name is lost.

#include "system/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool nothing_at(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool folder_itself(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string folder_trouble(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? "no such folder"
                   : std::string("cannot look in the folder (") + std::strerror(errno) + ")";
    return S_ISDIR(st.st_mode) ? "" : "not a folder";
}

bool same_folder(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string working_folder() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

bool move_file(const std::string& from, const std::string& to, bool replace) {
    if (replace) return std::rename(from.c_str(), to.c_str()) == 0;
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str()); // the file by its new name alone
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st; // a file system without hard links: looked at, then renamed
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}
