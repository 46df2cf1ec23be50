// A PNG file decoded by libpng's reader straight into the pixels the scaler keeps
// (render/scaler.h's LoadedPixels) or into a surface, with the colours SDL_image's decoding gives:
// as stored.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/scaler.h"

// The file's pixels, `size` bytes at `data`; false when it cannot be decoded or its pixels would
// take more than `max_bytes`. libpng's reader decodes it in place. A file whose colours that reader
// would convert (16 bits a channel, or tagged with a gamma, chromaticities or a colour profile) is
// decoded by SDL_image instead, as png_surface has it, through a copy.
bool png_pixels(const unsigned char* data, size_t size, uint64_t max_bytes, LoadedPixels& out);

// The file, `size` bytes at `data`, as a new surface in the screen's ARGB format, with the colours
// SDL_image's decoding converted to that format gives; null when it cannot be decoded, with what
// is wrong with it in `why` (libpng's words). Every file is read whole by libpng's reader first,
// which says nothing itself: a damaged one never reaches SDL_image, whose libpng would print its
// own line. The reader's pixels are kept for a file whose pixels it hands over as stored (8 bits
// a channel, RGB or RGBA, no transparent colour, untagged colours, as the game's files are);
// SDL_image decodes the others.
SDL_Surface* png_surface(const unsigned char* data, size_t size, std::string& why);
