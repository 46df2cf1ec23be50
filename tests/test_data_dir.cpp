// Finding the game's files: in a temporary tree laid out as an installed game and as a working
// folder, started from elsewhere, the first folder that holds all three of the game's folders
// wins, a folder asked for must hold them (and one that is no folder at all is said to be so),
// and none found names every folder looked in and points to --data.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "system/data_dir.h"

namespace fs = std::filesystem;

namespace {

// the game's three folders under `dir`, or all but `missing`
void lay_out(const fs::path& dir, const char* missing = "") {
    for (const char* sub : {"font", "image_pr", "sound_pr"})
        if (std::string(sub) != missing) fs::create_directories(dir / sub);
}

class DataDir : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvo-data-XXXXXX";
        root           = mkdtemp(pattern);
        before         = fs::current_path();
        fs::create_directories(root / "elsewhere");
        fs::create_directories(root / "prefix/games");
        fs::current_path(root / "elsewhere"); // started from a folder without the files
    }
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(root);
    }
    std::string installed() const { return (root / "prefix/share/games/tolvo-racer").string(); }
    std::string games() const { return (root / "prefix/games").string(); }

    fs::path root, before;
};

} // namespace

TEST_F(DataDir, AFolderHoldsTheFilesOnlyWithAllThree) {
    lay_out(root / "all");
    EXPECT_TRUE(has_game_files((root / "all").string()));
    for (const char* missing : {"font", "image_pr", "sound_pr"}) {
        fs::path dir = root / (std::string("without_") + missing);
        lay_out(dir, missing);
        EXPECT_FALSE(has_game_files(dir.string())) << missing;
    }
    // a file by a folder's name is not the folder
    fs::path odd = root / "odd";
    lay_out(odd, "font");
    std::fclose(std::fopen((odd / "font").c_str(), "w"));
    EXPECT_FALSE(has_game_files(odd.string()));
}

TEST_F(DataDir, TheInstalledFolderIsFoundBesideTheProgram) {
    lay_out(installed());
    std::string found, error;
    ASSERT_TRUE(find_data_dir("", games(), found, error)) << error;
    EXPECT_TRUE(fs::equivalent(found, installed()));
}

TEST_F(DataDir, TheWorkingFolderComesFirst) {
    lay_out(installed());
    lay_out(root / "elsewhere");
    std::string found, error;
    ASSERT_TRUE(find_data_dir("", games(), found, error)) << error;
    EXPECT_TRUE(fs::equivalent(found, root / "elsewhere"));
}

TEST_F(DataDir, AFolderAskedForIsTheOneUsed) {
    lay_out(installed());
    lay_out(root / "mine");
    std::string found, error;
    ASSERT_TRUE(find_data_dir((root / "mine").string(), games(), found, error)) << error;
    EXPECT_EQ(found, (root / "mine").string());
    // one that lacks the files is refused, not passed over for another
    lay_out(root / "half", "sound_pr");
    EXPECT_FALSE(find_data_dir((root / "half").string(), games(), found, error));
    EXPECT_NE(error.find((root / "half").string()), std::string::npos) << error;
    EXPECT_NE(error.find("not the game's files"), std::string::npos) << error;
}

TEST_F(DataDir, AFolderAskedForThatCannotServeSaysWhy) {
    lay_out(root / "half", "sound_pr");
    std::fclose(std::fopen((root / "file").c_str(), "w"));
    const struct {
        const char* asked; // under the temporary root
        const char* why;
    } cases[] = {
        {"nowhere", "no such folder"},
        {"nowhere/", "no such folder"},
        {"file/below", "no such folder"}, // a file where a folder of the path should be
        {"file", "not a folder"},
        {"half", "not the game's files (font/, image_pr/ and sound_pr/ are missing)"},
    };
    for (const auto& c : cases) {
        std::string asked = (root / c.asked).string(), found, error;
        EXPECT_FALSE(find_data_dir(asked, games(), found, error)) << c.asked;
        EXPECT_EQ(error, asked + ": " + c.why);
    }
}

TEST_F(DataDir, NoneFoundNamesEveryFolderLookedIn) {
    std::string found, error;
    EXPECT_FALSE(find_data_dir("", games(), found, error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    for (const std::string& dir : data_candidates(games()))
        EXPECT_NE(error.find(dir), std::string::npos) << dir << " in: " << error;
    EXPECT_NE(error.find((root / "elsewhere").string()), std::string::npos) << error;
    EXPECT_NE(error.find("share/games/tolvo-racer"), std::string::npos) << error;
    EXPECT_NE(error.find("(use --data FOLDER to name the folder that holds them)"),
              std::string::npos)
        << error;
}

TEST_F(DataDir, TheSourceRootOnlyForTheProgramInItsBuildFolder) {
    // a program elsewhere (installed, copied) never looks in the source tree it came from
    for (const std::string& dir : data_candidates(games()))
        EXPECT_FALSE(fs::exists(fs::path(dir) / "src/system/data_dir.cpp")) << dir;
    EXPECT_EQ(data_candidates(games()).size(), 2u);
    EXPECT_EQ(data_candidates("").size(), 1u); // the system could not say where the program is
}
