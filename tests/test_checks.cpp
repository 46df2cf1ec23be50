// The checks made before a file reaches the media libraries, on small made-up files: a PNG's
// declared size against the limits, with the bit depths its colour type allows; a folder, a pipe
// or a file far too large is refused by each check before anything of it is read. On the game's
// own sounds: every one passes, and one byte changed in any page (its sound or its CRC alone) is
// refused.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

// where each page of an Ogg file starts, and its size
struct Page {
    size_t at, size;
};
std::vector<Page> ogg_pages(const Bytes& ogg) {
    std::vector<Page> pages;
    for (size_t at = 0; at + 27 <= ogg.size();) {
        size_t segments = ogg[at + 26], size = 27 + segments;
        for (size_t s = 0; s < segments; s++)
            size += ogg[at + 27 + s];
        pages.push_back({at, size});
        at += size;
    }
    return pages;
}

TEST(Checks, EveryOggPageMustCarryItsOwnCrc) {
    int sounds = 0;
    for (const fs::directory_entry& sound : fs::directory_iterator("sound_pr")) {
        std::string error;
        EXPECT_TRUE(check_ogg(sound.path().c_str(), error)) << error;
        sounds++;
    }
    EXPECT_EQ(sounds, 15) << "the crash sound, the race music, four goal tunes, six engines, the "
                             "road's edge, the rush and the menus' tune";
    const char* CRASH = "sound_pr/bogy.ogg"; // read at start: headers on two pages, then sound
    std::ifstream in(CRASH, std::ios::binary);
    const Bytes sound{std::istreambuf_iterator<char>(in), {}};
    std::vector<Page> pages = ogg_pages(sound);
    ASSERT_GE(pages.size(), 4u);
    const Page &first = pages[0], &audio = pages[2], &last = pages.back();
    const struct {
        const char* what;
        size_t at; // the byte changed
    } cases[] = {
        {"a byte in the middle of the first sound page", audio.at + audio.size / 2},
        {"the last byte of the last page", last.at + last.size - 1},
        {"a byte of the setup header", pages[1].at + pages[1].size - 5},
        {"the page's sequence number", audio.at + 18},
        {"the CRC field alone, in a sound page", last.at + 22},
        {"the CRC field alone, in the first page", first.at + 25},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        Bytes changed = sound;
        changed[c.at] ^= 0x5a;
        std::string path = tmp.write("s.ogg", changed), error;
        EXPECT_FALSE(check_ogg(path.c_str(), error)) << c.what;
        EXPECT_EQ(error, path + ": the sound is damaged") << c.what;
    }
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
