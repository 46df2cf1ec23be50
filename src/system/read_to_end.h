// Both sides' whole-file reader reads to the end the same way, each with its own system's read.
#pragma once

#include <algorithm>
#include <vector>

#include "system/whole_file.h"

// To the end, which a file still growing may put past `limit`: a byte more than its size is
// asked for, so that one read finds the end of a file that stays as it was looked at.
// `read(at, most)` gives the bytes it read, 0 at the end, or a negative errno when it failed.
template <class Read>
FileRead read_to_end(Read read, size_t limit, FileRead seen, std::vector<unsigned char>& bytes) {
    bytes.resize(size_t(seen.size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) {
                bytes.resize(limit);
                return {ReadProblem::GREW_TOO_LARGE, 0, seen.size};
            }
            bytes.resize(std::min(2 * got, limit + 1));
        }
        long long n = read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            bytes.resize(got);
            return {ReadProblem::CANNOT_READ, int(-n), seen.size};
        }
        got += size_t(n);
    }
    bytes.resize(got);
    return seen;
}
