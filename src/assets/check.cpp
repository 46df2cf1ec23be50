// The PNG chunk walk and the Ogg page walk, each checking every chunk's or page's CRC.

#include "assets/check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "system/whole_file.h"

namespace {

bool refuse(std::string& error, const char* path, const std::string& why) {
    error = std::string(path) + ": " + why;
    return false;
}

// A whole file, as far as it was there when it was looked at. A folder, a device or a file far
// larger than any of the game's is refused before a byte of it is read.
bool read_file(const char* path, std::vector<unsigned char>& data, std::string& error) {
    FileRead r = read_whole_file(path, MAX_FILE_BYTES, data);
    switch (r.problem) {
    case ReadProblem::CANNOT_OPEN:
        return refuse(error, path,
                      std::string("cannot open the file (") + std::strerror(r.error) + ")");
    case ReadProblem::CANNOT_STAT:
        return refuse(error, path, "cannot read the file");
    case ReadProblem::FOLDER:
    case ReadProblem::NOT_PLAIN:
        return refuse(error, path, "not a file");
    case ReadProblem::TOO_LARGE:
        return refuse(error, path, "the file is too large (" + std::to_string(r.size) + " bytes)");
    default:
        break; // a failed read or a file growing meanwhile leaves what was read before
    }
    if (r.size == 0) return refuse(error, path, "the file is empty");
    // a file that shrank meanwhile is found cut short by its check; one that grew is checked as
    // it was looked at
    if (data.size() > size_t(r.size)) data.resize(size_t(r.size));
    if (data.empty()) return refuse(error, path, "cannot read the file");
    return true;
}

uint32_t big_endian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The size a PNG's header declares: its sides and the bytes its pixels take once decoded, with a
// bit depth the format allows for its colour type.
bool check_png_header(const unsigned char* ihdr, const char* path, std::string& error,
                      uint64_t max_bytes) {
    uint32_t width = big_endian(ihdr), height = big_endian(ihdr + 4);
    int depth = ihdr[8], colour = ihdr[9];
    bool depth_ok = depth == 8 || (depth == 16 && colour != 3) ||
                    ((depth == 1 || depth == 2 || depth == 4) && (colour == 0 || colour == 3));
    bool colour_ok = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    if (!depth_ok || !colour_ok || width == 0 || height == 0)
        return refuse(error, path, "the picture is damaged");
    if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE ||
        uint64_t(width) * height * 4 > max_bytes)
        return refuse(error, path,
                      "the picture is too large (" + std::to_string(width) + " by " +
                          std::to_string(height) + ")");
    return true;
}

// The CRC an Ogg page carries: CRC-32 on the polynomial 0x04c11db7, not reflected, from 0 and
// with no final xor, over the whole page with its own CRC field taken as zero.
constexpr uint32_t OGG_CRC_POLYNOMIAL = 0x04c11db7u;
constexpr size_t OGG_CRC_AT           = 22; // the page header's CRC field, 4 bytes little-endian

constexpr std::array<uint32_t, 256> OGG_CRC_TABLE = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i << 24;
        for (int k = 0; k < 8; k++)
            c = c & 0x80000000u ? (c << 1) ^ OGG_CRC_POLYNOMIAL : c << 1;
        t[i] = c;
    }
    return t;
}();

// whether the `size` bytes of the page at `page` carry their own CRC
bool ogg_page_intact(const unsigned char* page, size_t size) {
    uint32_t c = 0;
    for (size_t i = 0; i < size; i++) {
        unsigned char byte = i >= OGG_CRC_AT && i < OGG_CRC_AT + 4 ? 0 : page[i];
        c                  = (c << 8) ^ OGG_CRC_TABLE[(c >> 24 ^ byte) & 255];
    }
    const unsigned char* field = page + OGG_CRC_AT;
    return c == (uint32_t(field[3]) << 24 | uint32_t(field[2]) << 16 | uint32_t(field[1]) << 8 |
                 field[0]);
}

} // namespace

uint32_t png_crc(const unsigned char* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; i++)
        c = table[(c ^ p[i]) & 255] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

bool check_png(const char* path, std::string& error) {
    return check_png(path, error, PICTURE_MAX_BYTES);
}

bool check_png(const char* path, std::string& error, uint64_t max_bytes) {
    std::vector<unsigned char> d;
    return check_png(path, error, max_bytes, d);
}

bool check_png(const char* path, std::string& error, uint64_t max_bytes,
               std::vector<unsigned char>& d) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read_file(path, d, error)) return false;
    if (d.size() < 8 || std::memcmp(d.data(), SIGNATURE, 8) != 0)
        return refuse(error, path, "not a PNG picture");
    for (size_t at = 8;;) { // length, type, data, CRC
        if (d.size() - at < 12) return refuse(error, path, "the picture is cut short");
        uint32_t length = big_endian(&d[at]);
        if (length > d.size() - at - 12) return refuse(error, path, "the picture is cut short");
        if (png_crc(&d[at + 4], length + 4) != big_endian(&d[at + 8 + length]))
            return refuse(error, path, "the picture is damaged");
        if (at == 8) { // the header comes first: nothing is decoded before its size is known
            if (length != 13 || std::memcmp(&d[at + 4], "IHDR", 4) != 0)
                return refuse(error, path, "the picture is damaged");
            if (!check_png_header(&d[at + 8], path, error, max_bytes)) return false;
        }
        if (std::memcmp(&d[at + 4], "IEND", 4) == 0) return true;
        at += 12 + length;
    }
}

bool check_ogg(const char* path, std::string& error) {
    std::vector<unsigned char> d;
    if (!read_file(path, d, error)) return false;
    bool last_page_ends_stream = false;
    for (size_t at = 0; at < d.size();) { // each page: a 27-byte header, segment sizes, data
        if (d.size() - at < 27 || std::memcmp(&d[at], "OggS", 4) != 0)
            return refuse(error, path, at == 0 ? "not an Ogg sound" : "the sound is cut short");
        size_t segments = d[at + 26], size = 27 + segments;
        if (d.size() - at < size) return refuse(error, path, "the sound is cut short");
        for (size_t s = 0; s < segments; s++)
            size += d[at + 27 + s];
        if (d.size() - at < size) return refuse(error, path, "the sound is cut short");
        if (!ogg_page_intact(&d[at], size)) return refuse(error, path, "the sound is damaged");
        last_page_ends_stream = d[at + 5] & 4; // the end-of-stream flag
        at += size;
    }
    if (!last_page_ends_stream) return refuse(error, path, "the sound is cut short");
    return true;
}

bool check_ttf(const char* path, std::string& error) {
    std::vector<unsigned char> d;
    if (!read_file(path, d, error)) return false;
    if (d.size() < 12) return refuse(error, path, "not a TrueType face");
    uint32_t version = big_endian(&d[0]);
    if (version != 0x00010000u && std::memcmp(&d[0], "true", 4) != 0 &&
        std::memcmp(&d[0], "OTTO", 4) != 0)
        return refuse(error, path, "not a TrueType face");
    size_t tables = size_t(d[4]) << 8 | d[5];
    if (d.size() < 12 + 16 * tables) return refuse(error, path, "the face is cut short");
    for (size_t t = 0; t < tables; t++) { // tag, checksum, offset, length
        const unsigned char* record = &d[12 + 16 * t];
        uint64_t end                = uint64_t(big_endian(record + 8)) + big_endian(record + 12);
        if (end > d.size()) return refuse(error, path, "the face is cut short");
    }
    return true;
}
