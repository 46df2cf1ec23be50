// Reading a whole file with plain system calls, which throw nothing and cannot hang on a pipe:
// what went wrong is reported as a kind, so each caller words it its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ReadProblem {
    NONE,
    CANNOT_OPEN,    // open failed (errno in `error`)
    CANNOT_STAT,    // fstat failed (errno in `error`)
    FOLDER,         // a folder, not a file
    NOT_PLAIN,      // a pipe, a device, a socket...
    TOO_LARGE,      // larger than the limit by its size, before a byte was read
    CANNOT_READ,    // a read failed (errno in `error`); `bytes` holds what came before it
    GREW_TOO_LARGE, // it grew past the limit while being read; `bytes` holds the limit's worth
};

struct FileRead {
    ReadProblem problem;
    int error;    // the errno of a failed call, else 0
    int64_t size; // the file's size when it was looked at, once that is known
};

// The whole of the file at `path` into `bytes`, read to its end, when it is a regular file of at
// most `limit` bytes: a folder, a pipe, a device or a larger file is refused before a byte of it
// is read. Interrupted calls are made again.
FileRead read_whole_file(const char* path, size_t limit, std::vector<unsigned char>& bytes);
