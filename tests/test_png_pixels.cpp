// The curtain's finer picture decoded straight into the scaler's pixels: the same colours as
// load_picture's decoding (SDL_image) gives for every kind of file, and refused when damaged or
// too large.

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <vector>

#include "assets/check.h"
#include "assets/png_pixels.h"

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

// the file with a chunk put in after its header
std::vector<unsigned char> with_chunk(std::vector<unsigned char> file, const char* type,
                                      const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk(12 + data.size()); // length, type, data and CRC
    chunk[3] = static_cast<unsigned char>(data.size());
    std::memcpy(&chunk[4], type, 4);
    std::memcpy(&chunk[8], data.data(), data.size());
    uint32_t crc = png_crc(&chunk[4], 4 + data.size());
    for (int i = 0; i < 4; i++)
        chunk[8 + data.size() + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    constexpr size_t AFTER_HEADER = 8 + 12 + 13; // the signature and the header chunk
    file.insert(file.begin() + AFTER_HEADER, chunk.begin(), chunk.end());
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
