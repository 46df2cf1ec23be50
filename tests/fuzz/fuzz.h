// What the fuzz targets share: a broken promise ends the run as a crash libFuzzer keeps, and a
// replay file's checksum made to match its bytes, so a mutation reaches what lies behind it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/check.h"

// a promise of the parser that the input broke: said, then a crash for libFuzzer to keep
inline void must(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

inline std::string input_text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A replay's bytes with the CRC-32 of its body written over its checksum, where kept/replay.cpp
// puts them: "TOLVOREP", the version (4 bytes), the checksum (4, lowest first), the body.
constexpr size_t REPLAY_CHECKSUM_AT = 12;
constexpr size_t REPLAY_BODY_AT     = 16;

inline std::string with_checksum(std::string bytes) {
    if (bytes.size() < REPLAY_BODY_AT) return bytes;
    uint32_t crc = png_crc(reinterpret_cast<const unsigned char*>(bytes.data()) + REPLAY_BODY_AT,
                           bytes.size() - REPLAY_BODY_AT);
    for (size_t i = 0; i < 4; i++)
        bytes[REPLAY_CHECKSUM_AT + i] = char(crc >> (8 * i) & 0xff);
    return bytes;
}
