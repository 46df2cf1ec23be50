// PNG files decoded by libpng's simplified reader, which keeps what it finds wrong to itself, or
// by SDL_image once that reader has read them whole.

#include "assets/png_pixels.h"

#include <SDL_image.h>
#include <cstring>
#include <png.h>

namespace {

constexpr size_t SIGNATURE = 8; // a PNG file's first bytes, before its chunks

uint32_t big_endian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// whether the file tags its colours with what libpng's reader converts them by, or (`keyed`)
// gives a colour that is transparent: its chunks before the first of its image data
bool colours_tagged(const unsigned char* data, size_t size, bool keyed = false) {
    for (size_t at = SIGNATURE; at + 8 <= size;) {
        const unsigned char* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return false;
        for (const char* tag : {"gAMA", "cHRM", "iCCP"})
            if (std::memcmp(type, tag, 4) == 0) return true;
        if (keyed && std::memcmp(type, "tRNS", 4) == 0) return true;
        at += 12 + size_t(big_endian(data + at)); // length, type, data and CRC
    }
    return false;
}

// whether libpng's reader hands the file's pixels over as stored, as SDL_image's decoding gives
// them: 8 bits a channel, RGB or RGBA (the header's depth and colour type), nothing converted
bool as_stored(const unsigned char* data, size_t size) {
    constexpr size_t DEPTH = SIGNATURE + 8 + 8, COLOUR = DEPTH + 1; // in the header chunk
    constexpr unsigned char RGB = 2, RGBA = 6;
    return size > COLOUR && data[DEPTH] == 8 && (data[COLOUR] == RGB || data[COLOUR] == RGBA) &&
           !colours_tagged(data, size, true);
}

// what libpng's reader found wrong, in its words (its simplified reader keeps them rather than
// printing them), the image given back
std::string refused(png_image& image) {
    std::string why = image.message[0] ? image.message : "the picture is damaged";
    png_image_free(&image);
    return why;
}

// the file read whole by libpng's reader into `pixels` (ARGB8888, `stride` bytes a row), once
// `begin` has read its header; false with `why` when it cannot be
bool read_whole(png_image& image, void* pixels, int stride, std::string& why) {
    image.format = SDL_BYTEORDER == SDL_BIG_ENDIAN ? PNG_FORMAT_ARGB : PNG_FORMAT_BGRA; // ARGB8888
    if (png_image_finish_read(&image, nullptr, pixels, stride, nullptr)) return true;
    why = refused(image);
    return false;
}

// the file decoded by SDL_image and converted to ARGB
SDL_Surface* surface_by_sdl_image(const unsigned char* data, size_t size, std::string& why) {
    SDL_RWops* file  = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* raw = file ? IMG_Load_RW(file, 1) : nullptr;
    SDL_Surface* img = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!img) why = raw ? SDL_GetError() : IMG_GetError();
    SDL_FreeSurface(raw);
    return img;
}

// the same, as the scaler keeps pixels
bool pixels_by_sdl_image(const unsigned char* data, size_t size, LoadedPixels& out) {
    std::string why;
    SDL_Surface* img = surface_by_sdl_image(data, size, why);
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
    std::string why;
    bool fits = png_image_begin_read_from_memory(&image, data, size) &&
                uint64_t(image.width) * image.height * 4 <= max_bytes;
    if (!fits) {
        png_image_free(&image);
        return false;
    }
    bool converted = (image.format & PNG_FORMAT_FLAG_LINEAR) || colours_tagged(data, size);
    out.w = int(image.width), out.h = int(image.height);
    out.argb.assign(size_t(out.w) * out.h, 0);
    if (!read_whole(image, out.argb.data(), out.w * 4, why)) {
        out = {};
        return false;
    }
    if (!converted || pixels_by_sdl_image(data, size, out)) return true;
    out = {};
    return false;
}

SDL_Surface* png_surface(const unsigned char* data, size_t size, std::string& why) {
    png_image image = {};
    image.version   = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        why = refused(image);
        return nullptr;
    }
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!img) {
        png_image_free(&image);
        why = SDL_GetError();
        return nullptr;
    }
    bool read = read_whole(image, img->pixels, img->pitch, why);
    if (read && as_stored(data, size)) return img;
    SDL_FreeSurface(img);
    return read ? surface_by_sdl_image(data, size, why) : nullptr;
}
