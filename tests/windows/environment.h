// The tests' setenv and unsetenv on Windows, where the C runtime's _putenv_s sets the process's
// environment (which SDL_getenv reads) as well as its own copy. Included before every test file.
#pragma once

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
