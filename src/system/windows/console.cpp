// The game is a GUI program (no console opens with it): started from a command prompt it attaches
// to that console, and each stream the prompt gave it no file or pipe for is reopened there.

#include "system/console.h"

#include <cstdio>
#include <windows.h>

namespace {

// the stream goes somewhere already: a file, a pipe or a console the parent handed down
bool given(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

} // namespace

void reach_parent_console() {
    std::setvbuf(stderr, nullptr, _IONBF, 0); // each line seen as it is said, even in a file
    bool out = given(STD_OUTPUT_HANDLE), err = given(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return; // started from Explorer or a shortcut
    if (!out && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (!err && std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}
