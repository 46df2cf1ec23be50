// Whole numbers as little-endian bytes in the game's own files, and back.
#pragma once

#include <cstdint>
#include <string>

// the low `n` bytes of `v`, lowest first
inline void put_bytes(std::string& out, uint64_t v, int n) {
    for (int i = 0; i < n; i++)
        out += char(v >> (8 * i) & 0xff);
}

// `n` bytes from `at` on as a number, moving `at` past them; false (nothing read) when fewer remain
inline bool get_bytes(const std::string& in, size_t& at, int n, uint64_t& v) {
    if (at > in.size() || in.size() - at < size_t(n)) return false;
    v = 0;
    for (int i = 0; i < n; i++)
        v |= uint64_t(uint8_t(in[at + i])) << (8 * i);
    at += n;
    return true;
}
