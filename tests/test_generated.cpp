// The committed pictures are exactly those the generator makes: a fresh set written to a
// temporary folder matches every committed file byte for byte (the sets drawn two and four times
// as finely too), and the icon's folder holds the same files, every size, in both.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/files.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* ICON_DIR = "dist/icons"; // the icon, one file a size

// the files in `dir` under `root`, as paths from `root`
std::set<std::string> files_in(const fs::path& root, const char* dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(root / dir))
        names.insert(fs::relative(e.path(), root).string());
    return names;
}

std::vector<std::string> picture_files() {
    std::vector<std::string> game = {TITLE_FILE, BG_FILE, SEA_FILE, MAKU_FILE};
    for (int code = 1; code < OBJ_CODES; code++)
        game.push_back(OBJ_FILES[code]);
    for (int e = 0; e < CAR_IMAGES; e++)
        game.push_back(car_file(e));
    std::vector<std::string> files = game; // and every one in each set drawn more finely
    for (int detail : DETAILS)
        for (const std::string& f : game)
            files.push_back(detail_file(f, detail));
    files.push_back("docs/assets.png");
    for (const std::string& icon : files_in(".", ICON_DIR))
        files.push_back(icon);
    return files;
}

// `same_dirs`: folders whose list of files must match too
void expect_regenerated_equal(const char* generator, const std::vector<std::string>& files,
                              const std::vector<const char*>& same_dirs = {}) {
    fs::path out = fs::temp_directory_path() / ("tolvo-gen-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string cmd = std::string(generator) + " " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        std::string committed = slurp(f);
        ASSERT_FALSE(committed.empty());
        EXPECT_TRUE(committed == slurp(out / f)) << "regenerate with `make assets`";
    }
    for (const char* dir : same_dirs)
        EXPECT_EQ(files_in(".", dir), files_in(out, dir)) << "regenerate with `make assets`";
    fs::remove_all(out);
}

TEST(Generated, PicturesMatchTheGenerator) {
    expect_regenerated_equal(ARTGEN_BIN, picture_files(), {ICON_DIR});
}

} // namespace
