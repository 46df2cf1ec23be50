#include "assets/png_pixels.h"

#include <SDL_image.h>
#include <cstring>
#include <png.h>

namespace {

constexpr size_t SIGNATURE = 8; // a PNG file's first bytes, before its chunks

uint32_t big_endian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// whether the file tags its colours with what libpng's reader converts them by: its chunks
// before the first of its image data
bool colours_tagged(const unsigned char* data, size_t size) {
    for (size_t at = SIGNATURE; at + 8 <= size;) {
        const unsigned char* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return false;
        for (const char* tag : {"gAMA", "cHRM", "iCCP"})
            if (std::memcmp(type, tag, 4) == 0) return true;
        at += 12 + size_t(big_endian(data + at)); // length, type, data and CRC
    }
    return false;
}

// the file decoded by SDL_image and converted to ARGB, as load_picture does
bool pixels_by_sdl_image(const unsigned char* data, size_t size, uint64_t max_bytes,
                         LoadedPixels& out) {
    SDL_RWops* file  = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* raw = file ? IMG_Load_RW(file, 1) : nullptr;
    if (!raw) return false;
    SDL_Surface* img = uint64_t(raw->w) * raw->h * 4 <= max_bytes
                           ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0)
                           : nullptr;
    SDL_FreeSurface(raw);
    if (!img) return false;
    out.w = img->w, out.h = img->h;
    out.argb.resize(size_t(img->w) * img->h);
    for (int y = 0; y < img->h; y++)
        std::memcpy(&out.argb[size_t(y) * img->w],
                    static_cast<const Uint8*>(img->pixels) + size_t(y) * img->pitch,
                    size_t(img->w) * 4);
    SDL_FreeSurface(img);
    return true;
}

} // namespace

bool png_pixels(const unsigned char* data, size_t size, uint64_t max_bytes, LoadedPixels& out) {
    out             = {};
    png_image image = {};
    image.version   = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if ((image.format & PNG_FORMAT_FLAG_LINEAR) || colours_tagged(data, size)) {
        png_image_free(&image);
        return pixels_by_sdl_image(data, size, max_bytes, out);
    }
    if (uint64_t(image.width) * image.height * 4 > max_bytes) {
        png_image_free(&image);
        return false;
    }
    image.format = SDL_BYTEORDER == SDL_BIG_ENDIAN ? PNG_FORMAT_ARGB : PNG_FORMAT_BGRA; // ARGB8888
    out.w = int(image.width), out.h = int(image.height);
    out.argb.assign(size_t(out.w) * out.h, 0);
    if (png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) return true;
    out = {};
    return false;
}
