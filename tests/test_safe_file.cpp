// The safe way to keep a small file: a write replaces the file whole and leaves no temporary file
// behind, a write that fails leaves the old file as it was and says why; folders are made with
// their parents; the reader takes only regular files within its limit, refusing a folder, a pipe
// (without waiting on it) and a huge file before reading them; the temporary files of writers
// killed mid-write are swept up, and only those.

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "system/safe_file.h"

namespace fs = std::filesystem;

namespace {

class SafeFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-safe-XXXXXX";
        root           = mkdtemp(pattern);
    }
    void TearDown() override {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    std::string at(const char* name) const { return (root / name).string(); }
    // every name in the folder
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(root))
            all.push_back(entry.path().filename().string());
        return all;
    }
    std::string read(const std::string& path) const {
        std::string bytes, error;
        EXPECT_TRUE(read_small_file(path, 1 << 20, bytes, error)) << error;
        return bytes;
    }

    fs::path root;
};

} // namespace

TEST_F(SafeFile, AWriteReplacesTheFileWholeAndLeavesNothingElse) {
    std::string path = at("kept"), error;
    std::string big(300000, 'x'); // more than one write may take
    for (const std::string& bytes : {std::string("first"), big, std::string(), std::string("z")}) {
        ASSERT_TRUE(write_file_safely(path, bytes, error)) << error;
        EXPECT_EQ(read(path), bytes);
        EXPECT_EQ(names(), std::vector<std::string>{"kept"});
    }
    mode_t old = umask(022);
    ASSERT_TRUE(write_file_safely(path, "mode", error)) << error;
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(SafeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    fs::create_directories(root / "folder" / "inside");
    std::string path = at("kept"), error;
    ASSERT_TRUE(write_file_safely(path, "old", error)) << error;
    struct {
        std::string path;
        const char* why;
    } cases[] = {
        {at("missing/kept"), "cannot create a temporary file"}, // no such folder
        {at("kept/below"), "cannot create a temporary file"},   // a file as the folder
        {at("folder"), "cannot put the new file in place"},     // a folder in the file's place
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(write_file_safely(c.path, "new", error)) << c.path;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(error.find(c.path), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(read(path), "old");
    EXPECT_TRUE(fs::is_directory(root / "folder" / "inside"));
    std::vector<std::string> left = names();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "kept"}));
    EXPECT_TRUE(fs::is_empty(root / "folder" / "inside"));
}

TEST_F(SafeFile, FoldersAreMadeWithTheirParents) {
    std::fclose(std::fopen(at("file").c_str(), "w"));
    struct {
        std::string dir;
        bool made;
    } cases[] = {
        {at("a/b/c"), true},   // three new folders
        {at("a/b/c"), true},   // there already
        {at("a//b/d/"), true}, // doubled and trailing slashes
        {at("file/x"), false}, // a parent is a file
        {at("file"), false},   // a file by the folder's name
        {"", false},           // no folder at all
        {"/", true},           // the root, there already
    };
    mode_t old = umask(022);
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(make_folders(c.dir, error), c.made) << c.dir << ": " << error;
        if (c.made) {
            EXPECT_TRUE(fs::is_directory(c.dir)) << c.dir;
        } else {
            EXPECT_FALSE(error.empty()) << c.dir;
        }
    }
    umask(old);
    EXPECT_TRUE(fs::is_directory(root / "a/b/d"));
    struct stat st;
    ASSERT_EQ(stat(at("a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(SafeFile, OnlyARegularFileWithinTheLimitIsRead) {
    constexpr size_t LIMIT = 1000;
    std::string error;
    ASSERT_TRUE(write_file_safely(at("full"), std::string(LIMIT, 'a'), error)) << error;
    ASSERT_TRUE(write_file_safely(at("over"), std::string(LIMIT + 1, 'a'), error)) << error;
    ASSERT_TRUE(write_file_safely(at("empty"), "", error)) << error;
    fs::create_directory(root / "folder");
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0); // no writer: a blocking open would hang
    int fd = open(at("huge").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(1) << 40), 0); // a terabyte, sparse
    close(fd);
    struct {
        const char* name;
        bool read;
        size_t size;
        const char* why;
    } cases[] = {
        {"full", true, LIMIT, ""},
        {"empty", true, 0, ""},
        {"over", false, 0, "too large"},
        {"huge", false, 0, "too large"},
        {"folder", false, 0, "a folder"},
        {"pipe", false, 0, "not a plain file"},
        {"missing", false, 0, "cannot open"},
    };
    for (const auto& c : cases) {
        std::string bytes = "before";
        error.clear();
        EXPECT_EQ(read_small_file(at(c.name), LIMIT, bytes, error), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(bytes, std::string(c.size, 'a')) << c.name;
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
            EXPECT_EQ(error.find(at(c.name)), 0u) << error;
        }
    }
}

// Only the names write_file_safely gives its temporary files for the file, and only of processes
// that no longer run: a writer killed mid-write.
TEST_F(SafeFile, TheTemporaryFilesOfDeadWritersAreSweptUpAndNothingElse) {
    pid_t child = fork(); // a process that has ended
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(getpid());
    struct {
        std::string name;
        bool swept;
    } cases[] = {
        {"kept.tmp." + dead + ".0", true},
        {"kept.tmp." + dead + ".4294967295", true}, // the last count
        {"kept.tmp." + alive + ".0", false},        // this process runs
        {"kept.tmp.1.0", false},                    // and the first one always does
        {"kept", false},
        {"kept.tmp." + dead, false},
        {"kept.tmp." + dead + ".", false},
        {"kept.tmp.." + dead, false},
        {"kept.tmp." + dead + ".0.x", false},
        {"kept.tmp." + dead + ".0x1", false},
        {"kept.tmp." + dead + ".00", false},
        {"kept.tmp.0" + dead + ".0", false},
        {"kept.tmp.+" + dead + ".0", false},
        {"kept.tmp." + dead + ".-1", false},
        {"kept.tmp." + dead + ".4294967296", false}, // past what a count reaches
        {"kept.tmp.0.0", false},                     // no process: its group
        {"kept.tmp.99999999999.0", false},
        {"kept.tmp. " + dead + ".0", false},
        {"other.tmp." + dead + ".0", false},
        {"xkept.tmp." + dead + ".0", false},
        {"kept.tmp" + dead + ".0", false},
    };
    for (const auto& c : cases)
        std::fclose(std::fopen(at(c.name.c_str()).c_str(), "w"));
    fs::create_directories(root / ("kept.tmp." + dead + ".1") / "inside"); // not a file
    remove_dead_temporaries(at("kept"));
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(at(c.name.c_str())), !c.swept) << c.name;
    EXPECT_TRUE(fs::is_directory(root / ("kept.tmp." + dead + ".1") / "inside"));
    remove_dead_temporaries(at("missing/kept")); // no such folder: nothing to do
}
