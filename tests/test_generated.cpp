// The committed pictures are exactly those the generator makes: a fresh set written to a
// temporary folder matches every committed file byte for byte.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

std::vector<std::string> picture_files() {
    std::vector<std::string> files = {TITLE_FILE, BG_FILE, SEA_FILE, MAKU_FILE, "docs/assets.png"};
    for (int code = 1; code < OBJ_CODES; code++)
        files.push_back(OBJ_FILES[code]);
    for (int e = 0; e < CAR_IMAGES; e++)
        files.push_back(car_file(e));
    return files;
}

void expect_regenerated_equal(const char* generator, const std::vector<std::string>& files) {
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
    fs::remove_all(out);
}

TEST(Generated, PicturesMatchTheGenerator) {
    expect_regenerated_equal(ARTGEN_BIN, picture_files());
}

} // namespace
