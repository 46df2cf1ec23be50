// The safe writer's calls in their order, seen through open, write, fsync and rename wrapped at
// link time (tests/CMakeLists.txt builds this file alone with -Wl,--wrap): the new bytes go to a
// temporary file, reach the disk (its fsync) before it takes the file's name, and the folder is
// flushed after the rename; any of those calls failing stops the write where it fails, with its
// reason, the old file kept and no temporary file left (a folder that cannot be flushed, EINVAL,
// is not a failure).

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

#include "system/safe_file.h"

namespace fs = std::filesystem;

namespace {

// one call made while watching: its name and what it was made on ("temporary", "folder", ...)
struct Call {
    std::string name, on;
    bool operator==(const Call&) const = default;
};
void PrintTo(const Call& c, std::ostream* out) { *out << c.name << " " << c.on; }

bool watching = false;
std::vector<Call> calls;
std::map<int, std::string> opened; // what each descriptor opened while watching is
std::string file_watched;          // the file being written

// the call (by name and what it is made on) that fails with `failure`; none when empty
Call failing;
int failure = 0;

std::string what_is(const std::string& path) {
    if (path == file_watched) return "file";
    if (path.rfind(file_watched + ".tmp.", 0) == 0) return "temporary";
    if (path == fs::path(file_watched).parent_path().string()) return "folder";
    return path;
}

// true, with errno set, when the call should fail
bool note(const char* name, const std::string& on) {
    if (!watching) return false;
    calls.push_back({name, on});
    if (failure == 0 || !(failing == Call{name, on})) return false;
    errno = failure;
    return true;
}

} // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* bytes, size_t n);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    int fd = __real_open(path, flags, mode);
    if (watching && fd >= 0) opened[fd] = what_is(path);
    return fd;
}

ssize_t __wrap_write(int fd, const void* bytes, size_t n) {
    return note("write", opened[fd]) ? -1 : __real_write(fd, bytes, n);
}

int __wrap_fsync(int fd) { return note("fsync", opened[fd]) ? -1 : __real_fsync(fd); }

int __wrap_rename(const char* from, const char* to) {
    return note("rename", what_is(from) + " to " + what_is(to)) ? -1 : __real_rename(from, to);
}
}

namespace {

class SafeFileCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-calls-XXXXXX";
        root           = mkdtemp(pattern);
        file_watched   = (root / "kept").string();
        std::string error;
        ASSERT_TRUE(write_file_safely(file_watched, "old", error)) << error;
    }
    void TearDown() override {
        watching = false;
        failure  = 0;
        fs::remove_all(root);
    }
    // write_file_safely(`bytes`) watched; the calls it made, runs of one call made once
    bool write_watched(const std::string& bytes, std::string& error) {
        calls.clear();
        opened.clear();
        watching = true;
        bool ok  = write_file_safely(file_watched, bytes, error);
        watching = false;
        calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
        return ok;
    }
    std::string kept() const {
        std::string bytes, error;
        EXPECT_TRUE(read_small_file(file_watched, 1 << 20, bytes, error)) << error;
        return bytes;
    }
    // every name in the folder
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(root))
            all.push_back(entry.path().filename().string());
        return all;
    }

    fs::path root;
};

TEST_F(SafeFileCalls, TheTemporaryReachesTheDiskBeforeTheRenameAndTheFolderAfter) {
    std::string error;
    ASSERT_TRUE(write_watched(std::string(300000, 'n'), error)) << error;
    const std::vector<Call> in_order = {
        {"write", "temporary"},
        {"fsync", "temporary"},
        {"rename", "temporary to file"},
        {"fsync", "folder"},
    };
    EXPECT_EQ(calls, in_order);
    EXPECT_EQ(kept(), std::string(300000, 'n'));
}

// each step failing in turn: what the writer says, and what the file then holds
TEST_F(SafeFileCalls, AFailingStepStopsTheWriteThere) {
    const struct {
        Call fails;
        int err;
        bool written;
        const char* why; // in the message
        const char* holds;
    } cases[] = {
        {{"write", "temporary"}, EIO, false, "cannot write the file", "old"},
        {{"fsync", "temporary"}, EIO, false, "cannot flush the file to the disk", "old"},
        {{"rename", "temporary to file"}, EXDEV, false, "cannot put the new file in place", "old"},
        {{"fsync", "folder"}, EIO, false, "cannot flush the folder", "new"},
        {{"fsync", "folder"}, EINVAL, true, "", "new"}, // a folder that cannot be flushed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fails.name + " " + c.fails.on + " failing with " + std::strerror(c.err));
        std::string error;
        ASSERT_TRUE(write_file_safely(file_watched, "old", error)) << error;
        failing = c.fails;
        failure = c.err;
        EXPECT_EQ(write_watched("new", error), c.written);
        failure = 0;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(kept(), c.holds);
        EXPECT_EQ(names(), std::vector<std::string>{"kept"}) << "no temporary file left";
        auto at = std::find(calls.begin(), calls.end(), c.fails);
        ASSERT_NE(at, calls.end()) << "the failing call was never made";
        EXPECT_TRUE(std::none_of(at + 1, calls.end(), [](const Call& later) {
            return later.name == "rename";
        })) << "renamed after a failure";
    }
}

} // namespace
