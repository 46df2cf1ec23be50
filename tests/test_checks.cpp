// The checks made before a file reaches the media libraries, on small made-up files: a PNG's
// declared size against the limits, with the bit depths its colour type allows; a folder, a pipe
// or a file far too large is refused by each check before anything of it is read.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "assets/check.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
    put32(png, uint32_t(data.size()));
    size_t from = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, png_crc(&png[from], png.size() - from));
}

// a PNG with intact chunks whose header says what is given; its pixel data is not checked here
Bytes png_claiming(uint32_t width, uint32_t height, int depth, int colour,
                   const char* first = "IHDR") {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(),
                  {static_cast<unsigned char>(depth), static_cast<unsigned char>(colour), 0, 0, 0});
    chunk(png, first, header);
    chunk(png, "IDAT", {0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01});
    chunk(png, "IEND", {});
    return png;
}

struct TempDir {
    fs::path dir = fs::temp_directory_path() / ("tolvo-checks-" + std::to_string(getpid()));
    TempDir() { fs::create_directories(dir); }
    ~TempDir() { fs::remove_all(dir); }
    std::string write(const std::string& name, const Bytes& b) const {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return (dir / name).string();
    }
};

TEST(Checks, APicturesDeclaredSizeAndDepthDecide) {
    struct Case {
        uint32_t width, height;
        int depth, colour;
        const char* refused; // the reason, or nullptr when the header passes
    } cases[] = {
        {800, 760, 8, 6, nullptr},       // the largest picture of ours
        {4096, 2048, 8, 6, nullptr},     // the longest side and all of the memory budget
        {4096, 2048, 16, 6, nullptr},    // 16 bits a channel are decoded to 8
        {1, 1, 1, 3, nullptr},           // a one-bit palette picture
        {4097, 1, 8, 6, "too large"},    // one pixel wider than any picture could be
        {1, 4097, 8, 0, "too large"},    // one pixel taller
        {4096, 2049, 8, 6, "too large"}, // over the memory budget
        {60000, 60000, 8, 6, "too large (60000 by 60000)"},
        {0, 10, 8, 6, "damaged"},   // no pixels at all
        {10, 10, 3, 6, "damaged"},  // a bit depth PNG does not have
        {10, 10, 16, 3, "damaged"}, // palettes go up to 8 bits
        {10, 10, 4, 2, "damaged"},  // colour pictures start at 8 bits
        {10, 10, 8, 5, "damaged"},  // a colour type PNG does not have
    };
    TempDir tmp;
    for (const Case& c : cases) {
        std::string path = tmp.write("p.png", png_claiming(c.width, c.height, c.depth, c.colour));
        std::string error;
        bool passed = check_png(path.c_str(), error);
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height) + ", depth " +
                     std::to_string(c.depth) + ", colour " + std::to_string(c.colour));
        EXPECT_EQ(passed, c.refused == nullptr) << error;
        if (c.refused) {
            EXPECT_NE(error.find(c.refused), std::string::npos) << error;
        }
    }
    std::string error;
    std::string later = tmp.write("l.png", png_claiming(8, 8, 8, 6, "tEXt"));
    EXPECT_FALSE(check_png(later.c_str(), error)) << "a header that is not the first chunk";
}

TEST(Checks, WhatIsNoFileOrFarTooLargeIsRefusedUnread) {
    using Check          = bool (*)(const char*, std::string&);
    const Check CHECKS[] = {check_png, check_ogg, check_ttf};
    TempDir tmp;
    fs::path folder = tmp.dir / "folder", pipe = tmp.dir / "pipe";
    fs::create_directory(folder);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string too_large = tmp.write("large", {0}), at_limit = tmp.write("limit", {0});
    fs::resize_file(too_large, MAX_FILE_BYTES + 1); // sparse: no disk is spent
    fs::resize_file(at_limit, MAX_FILE_BYTES);
    for (Check check : CHECKS) {
        std::string error;
        EXPECT_FALSE(check(folder.c_str(), error));
        EXPECT_EQ(error, folder.string() + ": not a file");
        EXPECT_FALSE(check(pipe.c_str(), error)) << "a pipe would stall start-up";
        EXPECT_EQ(error, pipe.string() + ": not a file");
        EXPECT_FALSE(check(too_large.c_str(), error));
        EXPECT_EQ(error, too_large + ": the file is too large (16777217 bytes)");
        EXPECT_FALSE(check(at_limit.c_str(), error));
        EXPECT_EQ(error.find("too large"), std::string::npos) << "the limit itself is allowed";
    }
}

} // namespace
