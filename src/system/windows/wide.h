// The Windows side's own helpers: the game's UTF-8 paths made wide for each Windows call and wide
// names made UTF-8 again, and a Windows error told as the errno the game words its lines with.
#pragma once

#include <string>
#include <windows.h>

std::wstring wide(const std::string& utf8);
std::string utf8(const wchar_t* wide);

// the errno nearest to Windows' error `code` (EIO for one without a near one)
int errno_of(DWORD code);
// errno set from GetLastError(); returns false, for the failing call's caller to pass on
bool failed();
