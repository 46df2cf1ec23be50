// What a stream written to by the code under test received, read back from its start.
#pragma once

#include <cstdio>
#include <string>

// everything a FILE* received; the file is closed
inline std::string drained(std::FILE* f) {
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += char(c);
    std::fclose(f);
    return s;
}
