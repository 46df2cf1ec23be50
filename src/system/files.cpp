// access(2) follows links; lstat(2) looks at a link itself.

#include "system/files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool nothing_at(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}
