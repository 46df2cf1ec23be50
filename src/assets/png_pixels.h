// A PNG file's pixels decoded straight into the pixels the scaler keeps (render/scaler.h's
// LoadedPixels), with the colours load_picture's decoding gives: as stored in the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/scaler.h"

// The file's pixels, `size` bytes at `data`; false when it cannot be decoded or its pixels would
// take more than `max_bytes`. libpng's reader decodes it in place. A file whose colours that reader
// would convert (16 bits a channel, or tagged with a gamma, chromaticities or a colour profile) is
// decoded by SDL_image instead, as every other picture is, through a copy.
bool png_pixels(const unsigned char* data, size_t size, uint64_t max_bytes, LoadedPixels& out);
