// The curtain's finer picture decoded straight into the scaler's pixels: the same colours as
// load_picture's decoding (SDL_image) gives for every kind of file, and refused when damaged or
// too large. A picture whose chunks are intact but whose image data is damaged is refused with
// one line, libpng's words in it, and nothing on stderr from libpng itself.

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/assets.h"
#include "assets/check.h"
#include "assets/png_pixels.h"
#include "drained.h"

namespace {

constexpr int W = 37, H = 23;

// a PNG file of random pixels, written by libpng in `format` (8 or 16 bits a channel)
std::vector<unsigned char> png_file(png_uint_32 format, std::mt19937& rng) {
    png_image image = {};
    image.version   = PNG_IMAGE_VERSION;
    image.width = W, image.height = H, image.format = format;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(image));
    std::uniform_int_distribution<int> byte(0, 255);
    for (unsigned char& b : px)
        b = static_cast<unsigned char>(byte(rng));
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, px.data(), 0, nullptr));
    std::vector<unsigned char> file(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, px.data(), 0, nullptr));
    file.resize(size);
    return file;
}

// `n` after `bytes`, most significant byte first, as PNG and zlib keep their numbers
void put_number(std::vector<unsigned char>& bytes, uint32_t n) {
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<unsigned char>(n >> (24 - 8 * i)));
}

// a chunk of `type` holding `data`, its CRC its own
std::vector<unsigned char> chunk(const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> c;
    put_number(c, uint32_t(data.size()));
    for (int i = 0; i < 4; i++)
        c.push_back(static_cast<unsigned char>(type[i]));
    for (unsigned char byte : data)
        c.push_back(byte);
    put_number(c, png_crc(&c[4], 4 + data.size()));
    return c;
}

// the file with a chunk put in after its header
std::vector<unsigned char> with_chunk(std::vector<unsigned char> file, const char* type,
                                      const std::vector<unsigned char>& data) {
    std::vector<unsigned char> c  = chunk(type, data);
    constexpr size_t AFTER_HEADER = 8 + 12 + 13; // the signature and the header chunk
    file.insert(file.begin() + AFTER_HEADER, c.begin(), c.end());
    return file;
}

// the file without its chunks of type `type` (libpng writes its 8-bit files tagged sRGB, which
// a reader takes before any gamma)
std::vector<unsigned char> without_chunk(const std::vector<unsigned char>& file, const char* type) {
    std::vector<unsigned char> out(file.begin(), file.begin() + 8);
    for (size_t at = 8; at + 12 <= file.size();) {
        size_t next = at + 12 +
                      (size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 |
                       size_t(file[at + 2]) << 8 | file[at + 3]);
        if (std::memcmp(&file[at + 4], type, 4) != 0)
            out.insert(out.end(), file.begin() + at, file.begin() + next);
        at = next;
    }
    return out;
}

// the file's pixels as load_picture decodes them, ARGB
std::vector<uint32_t> as_sdl_image_gives(const std::vector<unsigned char>& file) {
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    EXPECT_NE(raw, nullptr) << IMG_GetError();
    if (!raw) return {};
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> px(size_t(img->w) * img->h);
    for (int y = 0; y < img->h; y++)
        std::memcpy(&px[size_t(y) * img->w], static_cast<Uint8*>(img->pixels) + y * img->pitch,
                    size_t(img->w) * 4);
    SDL_FreeSurface(raw), SDL_FreeSurface(img);
    return px;
}

// An 8-bit RGB picture W by H of grey rows, its image data a zlib stream of one stored block
// (nothing compressed, so each byte of it is a byte of a row), its checksum and every chunk's CRC
// right: the filter byte starting row `row` is `filter` (0: none; above 4, no filter there is).
std::vector<unsigned char> stored_png(int row, unsigned char filter) {
    std::vector<unsigned char> rows;
    for (int y = 0; y < H; y++) {
        rows.push_back(y == row ? filter : 0);
        rows.insert(rows.end(), W * 3, static_cast<unsigned char>(y * 11));
    }
    uint32_t a = 1, b = 0; // the stream's Adler-32
    for (unsigned char byte : rows)
        a = (a + byte) % 65521, b = (b + a) % 65521;
    uint16_t n = uint16_t(rows.size());
    std::vector<unsigned char> z;
    for (int byte : {0x78, 0x01, 0x01, n & 255, n >> 8, ~n & 255, (~n >> 8) & 255})
        z.push_back(static_cast<unsigned char>(byte));
    for (unsigned char byte : rows)
        z.push_back(byte);
    put_number(z, b << 16 | a);
    const std::vector<unsigned char> header = {0, 0, 0, W, 0, 0, 0, H, 8, 2, 0, 0, 0};
    std::vector<unsigned char> file         = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const auto& c : {chunk("IHDR", header), chunk("IDAT", z), chunk("IEND", {})})
        file.insert(file.end(), c.begin(), c.end());
    return file;
}

// what `run` writes on stderr, file descriptor 2 (where libpng's own lines go)
std::string stderr_of(const std::function<void()>& run) {
    std::fflush(stderr);
    std::FILE* caught = std::tmpfile();
    int kept          = dup(STDERR_FILENO);
    dup2(fileno(caught), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    return drained(caught);
}

} // namespace

TEST(PngPixels, TheColoursAreLoadPicturesForEveryKindOfFile) {
    std::mt19937 rng(11);
    const std::vector<unsigned char> LINEAR_GAMMA = {0, 1, 0x86, 0xa0}; // 1.0, by 100,000ths
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
    } cases[] = {
        {"8-bit RGB, as the game's files are", png_file(PNG_FORMAT_RGB, rng)},
        {"8-bit RGBA", png_file(PNG_FORMAT_RGBA, rng)},
        {"8-bit grey", png_file(PNG_FORMAT_GRAY, rng)},
        {"16-bit RGBA", png_file(PNG_FORMAT_LINEAR_RGB_ALPHA, rng)},
        {"8-bit RGB with a gamma of 1.0",
         with_chunk(without_chunk(png_file(PNG_FORMAT_RGB, rng), "sRGB"), "gAMA", LINEAR_GAMMA)},
    };
    for (const Case& c : cases) {
        LoadedPixels out;
        ASSERT_TRUE(png_pixels(c.file.data(), c.file.size(), 1 << 20, out)) << c.what;
        EXPECT_EQ(out.w, W) << c.what;
        EXPECT_EQ(out.h, H) << c.what;
        EXPECT_EQ(out.argb, as_sdl_image_gives(c.file)) << c.what;
    }
}

TEST(PngPixels, ADamagedOrTooLargeFileIsRefused) {
    std::mt19937 rng(12);
    for (png_uint_32 format : {PNG_FORMAT_RGB, PNG_FORMAT_LINEAR_RGB_ALPHA}) {
        std::vector<unsigned char> file = png_file(format, rng);
        LoadedPixels out;
        EXPECT_FALSE(png_pixels(file.data(), file.size() / 2, 1 << 20, out)) << "cut in half";
        EXPECT_TRUE(out.argb.empty());
        EXPECT_FALSE(png_pixels(file.data(), file.size(), W * H * 4 - 1, out)) << "too large";
        EXPECT_TRUE(png_pixels(file.data(), file.size(), W * H * 4, out)) << "just fits";
    }
}

// Image data damaged inside chunks that are intact (their CRCs right, so the whole-file check
// passes): refused with one line naming the file and what libpng found, which it never prints
// itself, whether the picture is loaded as the game's are, tagged with a gamma (SDL_image decodes
// those) or decoded for the curtain.
TEST(PngPixels, ImageDataDamagedInsideIntactChunksIsOneLineOfTheGames) {
    const std::vector<unsigned char> LINEAR_GAMMA = {0, 1, 0x86, 0xa0};
    const std::string path = ::testing::TempDir() + "tolvo-damaged-" + std::to_string(getpid());
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
        bool damaged;
    } cases[] = {
        {"intact", stored_png(5, 0), false},
        {"intact, with a gamma", with_chunk(stored_png(5, 0), "gAMA", LINEAR_GAMMA), false},
        {"a row of no filter", stored_png(5, 7), true},
        {"the first row of no filter", stored_png(0, 200), true},
        {"a row of no filter, with a gamma", with_chunk(stored_png(5, 7), "gAMA", LINEAR_GAMMA),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        std::string error;
        ASSERT_TRUE(check_png(path.c_str(), error)) << error; // its chunks are intact
        SDL_Surface* img = nullptr;
        LoadedPixels out;
        bool decoded     = false;
        std::string said = stderr_of([&] {
            img     = load_picture(path.c_str(), true, error);
            decoded = png_pixels(c.file.data(), c.file.size(), 1 << 20, out);
        });
        EXPECT_EQ(said, "");
        EXPECT_EQ(img == nullptr, c.damaged) << error;
        EXPECT_EQ(decoded, !c.damaged);
        if (img) {
            EXPECT_EQ(static_cast<Uint32*>(img->pixels)[5 * img->pitch / 4], 0xff373737u);
            SDL_FreeSurface(img);
            continue;
        }
        EXPECT_EQ(error, path + ": the picture is damaged (bad adaptive filter value)");
    }
    std::filesystem::remove(path);
}
