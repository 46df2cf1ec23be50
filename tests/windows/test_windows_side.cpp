// The Windows side's own promises, run under Wine: a folder of letters beyond ASCII made, written,
// read back, locked and its damaged file moved aside; a lock another holder has is busy; the
// reserved device names refused before they are opened; a write that fails leaves the old file
// and no temporary one; a killed writer's temporary file swept up and a live one's kept.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include "system/file_lock.h"
#include "system/files.h"
#include "system/safe_file.h"
#include "system/user_folders.h"
#include "system/whole_file.h"

namespace fs = std::filesystem;

namespace {

// a fresh folder under the Wine user's temporary folder, as UTF-8
std::string fresh_folder(const char* name) {
    fs::path dir = fs::temp_directory_path() / fs::u8path(name);
    fs::remove_all(dir);
    std::u8string made = dir.u8string();
    return std::string(made.begin(), made.end());
}

} // namespace

TEST(WindowsSide, AFolderBeyondAsciiIsMadeWrittenReadLockedAndSetAside) {
    std::string root = fresh_folder("tolvo-Ünïcødé-ß-日本"), error, bytes;
    std::string dir  = root + "\\k\u00e4pt\\ρεκόρ";
    ASSERT_TRUE(make_folders(dir, error)) << error;
    EXPECT_TRUE(fs::is_directory(fs::u8path(dir))) << "the folder made under another name";
    EXPECT_TRUE(is_folder(dir));
    std::string file = dir + "\\records";
    ASSERT_TRUE(write_file_safely(file, "kept\n", error)) << error;
    ASSERT_TRUE(read_small_file(file, 100, bytes, error)) << error;
    EXPECT_EQ(bytes, "kept\n");
    EXPECT_TRUE(file_exists(file));
    FileLock lock = lock_file(dir + "\\records.lock", 0);
    EXPECT_GE(lock.fd, 0);
    unlock_file(lock);
    EXPECT_EQ(set_aside(file), "it is now " + file + ".bad");
    EXPECT_TRUE(nothing_at(file));
    EXPECT_TRUE(fs::is_regular_file(fs::u8path(file + ".bad")));
    fs::remove_all(fs::u8path(root));
}

TEST(WindowsSide, ALockAnotherHolderHasIsBusyUntilItLetsGo) {
    std::string dir = fresh_folder("tolvo-lock"), error;
    ASSERT_TRUE(make_folders(dir, error)) << error;
    std::string path = dir + "\\records.lock";
    FileLock first   = lock_file(path, 0);
    ASSERT_GE(first.fd, 0);
    FileLock second = lock_file(path, 50); // another handle: another holder, as another copy is
    EXPECT_LT(second.fd, 0);
    EXPECT_TRUE(second.busy);
    unlock_file(first);
    second = lock_file(path, 0);
    EXPECT_GE(second.fd, 0);
    unlock_file(second);
    fs::remove_all(dir);
}

TEST(WindowsSide, ADeviceNameIsRefusedBeforeItIsOpened) {
    for (const char* path : {"CON", "nul", "C:\\races\\COM1.replay", "aux.txt", "LPT9"}) {
        std::vector<unsigned char> bytes;
        FileRead r = read_whole_file(path, 1000, bytes);
        EXPECT_EQ(r.problem, ReadProblem::NOT_PLAIN) << path;
        EXPECT_TRUE(bytes.empty()) << path;
        std::string error, text;
        EXPECT_FALSE(read_small_file(path, 1000, text, error)) << path;
        EXPECT_EQ(error, std::string(path) + ": not a plain file");
    }
}

TEST(WindowsSide, AFailedReplaceLeavesTheOldFileAndNoTemporaryOne) {
    std::string dir = fresh_folder("tolvo-replace"), error, bytes;
    ASSERT_TRUE(make_folders(dir, error)) << error;
    std::string file = dir + "\\settings";
    ASSERT_TRUE(write_file_safely(file, "old\n", error)) << error;
    ASSERT_TRUE(write_file_safely(file, "new\n", error)) << error; // replacing works
    // a folder in the file's place: the move cannot replace it, and the temporary file goes
    std::string blocked = dir + "\\blocked";
    fs::create_directory(blocked);
    EXPECT_FALSE(write_file_safely(blocked, "lost\n", error));
    EXPECT_NE(error.find("cannot put the new file in place"), std::string::npos) << error;
    ASSERT_TRUE(read_small_file(file, 100, bytes, error)) << error;
    EXPECT_EQ(bytes, "new\n");
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
    fs::remove_all(dir);
}

TEST(WindowsSide, AKilledWritersTemporaryFileIsSweptUpAndALiveOnesKept) {
    std::string dir = fresh_folder("tolvo-sweep"), error;
    ASSERT_TRUE(make_folders(dir, error)) << error;
    std::string file = dir + "\\records";
    // no process has the id 2000000000; this one runs
    std::string dead = file + ".tmp.2000000000.0";
    std::string live = file + ".tmp." + std::to_string(GetCurrentProcessId()) + ".0";
    for (const std::string& t : {dead, live})
        ASSERT_TRUE(write_file_safely(t, "half\n", error)) << error;
    remove_dead_temporaries(file);
    EXPECT_TRUE(nothing_at(dead));
    EXPECT_TRUE(file_exists(live));
    fs::remove_all(dir);
}
