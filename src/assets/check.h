// Whole-file checks made before a file is handed to the media libraries: a PNG must hold every
// chunk intact up to its end, an Ogg stream every page up to its last, a TrueType face every
// table it lists. So a cut or damaged file is refused with one clear reason instead of being
// half read. Nothing larger than the game could ever use is read or decoded: a file is refused
// by its size before it is read, a picture by the size its header declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t MAX_FILE_BYTES     = 16 << 20; // the largest of the game's files is under 1 MB
constexpr uint32_t PICTURE_MAX_SIDE  = 4096;     // the largest picture is 800 by 760
constexpr uint64_t PICTURE_MAX_BYTES = 32 << 20; // decoded at 4 bytes a pixel
// a picture of the set drawn four times as finely: the largest, 3200 by 3040, takes 39 MB
constexpr uint64_t DETAILED_MAX_BYTES = 48 << 20;

bool check_png(const char* path, std::string& error);
// the same for a picture that may take up to `max_bytes` decoded (a finer set's)
bool check_png(const char* path, std::string& error, uint64_t max_bytes);
// the same, the file's bytes left in `bytes` (to be decoded without reading it again)
bool check_png(const char* path, std::string& error, uint64_t max_bytes,
               std::vector<unsigned char>& bytes);
bool check_ogg(const char* path, std::string& error);
bool check_ttf(const char* path, std::string& error);

// the CRC that PNG chunks carry (the reflected 0xedb88320 polynomial) of `n` bytes
uint32_t png_crc(const unsigned char* p, size_t n);
