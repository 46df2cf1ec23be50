// What is at a path: a file or a folder is there, through its links too; a link leading nowhere
// is not a file there, yet neither is nothing there, so that what it names is never taken as
// missing; a missing file, a missing folder on the way and a file in a folder's place are nothing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "system/device_names.h"
#include "system/files.h"

namespace fs = std::filesystem;

TEST(Files, WhatIsAtAPathThroughItsLinksAndWhetherNothingIsThere) {
    char pattern[] = "/tmp/tolvo-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path root = pattern;
    fs::create_directories(root / "folder");
    std::ofstream(root / "file") << "kept\n";
    fs::create_symlink(root / "file", root / "to_file");
    fs::create_symlink(root / "gone", root / "to_nowhere");
    fs::create_symlink(root / "folder", root / "to_folder");
    struct {
        const char* name;
        bool exists, nothing;
    } cases[] = {
        {"file", true, false},
        {"folder", true, false},
        {"to_file", true, false},
        {"to_folder", true, false},
        {"to_nowhere", false, false}, // the link itself is there
        {"missing", false, true},
        {"missing_folder/file", false, true},
        {"file/inside", false, true}, // a file where a folder would be
        {"to_nowhere/inside", false, true},
    };
    for (const auto& c : cases) {
        std::string path = (root / c.name).string();
        EXPECT_EQ(file_exists(path), c.exists) << c.name;
        EXPECT_EQ(nothing_at(path), c.nothing) << c.name;
    }
    fs::remove_all(root);
}

// Windows' reserved names name a device in any folder, in any case, with any extension or
// trailing spaces; a longer name, a number out of 1 to 9, or the name in a folder's place is a
// file.
TEST(Files, WindowsDeviceNamesAreToldFromFiles) {
    struct {
        const char* path;
        bool device;
    } cases[] = {
        {"CON", true},
        {"nul", true},
        {"Aux.replay", true},
        {"prn.tar.gz", true},
        {"COM1", true},
        {"lpt9.txt", true},
        {"C:\\races\\NUL", true},
        {"races/con.replay", true},
        {"NUL  .txt", true},
        {"C:nul", true},
        {"COM0", false},
        {"LPT10", false},
        {"console", false},
        {"nul/race.replay", false},
        {"nully.replay", false},
        {"COM", false},
        {"", false},
        {"races\\aux-race.replay", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device_name(c.path), c.device) << c.path;
}
