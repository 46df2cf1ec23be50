// GetFileAttributesW follows no link but says what a path is; a folder's identity is its volume's
// serial number and its file index; a move is MoveFileExW.

#include "system/files.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "system/windows/wide.h"

namespace {

// what is at `path`, INVALID_FILE_ATTRIBUTES with GetLastError() when nothing the system can see
DWORD attributes(const std::string& path) { return GetFileAttributesW(wide(path).c_str()); }

bool missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

// the folder at `path` opened to be looked at, its links followed
HANDLE open_folder(const std::string& path) {
    return CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

bool file_exists(const std::string& path) {
    HANDLE h = open_folder(path); // through links: a link leading nowhere is not
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool nothing_at(const std::string& path) {
    return attributes(path) == INVALID_FILE_ATTRIBUTES && missing(GetLastError());
}

bool is_folder(const std::string& path) { return folder_trouble(path).empty(); }

bool folder_itself(const std::string& path) {
    DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) &&
           !(a & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string folder_trouble(const std::string& path) {
    HANDLE h = open_folder(path);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return missing(error) ? "no such folder"
                              : std::string("cannot look in the folder (") +
                                    std::strerror(errno_of(error)) + ")";
    }
    BY_HANDLE_FILE_INFORMATION info;
    bool folder =
        GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    return folder ? "" : "not a folder";
}

bool same_folder(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION info[2];
    const std::string* paths[2] = {&a, &b};
    for (int i = 0; i < 2; i++) {
        HANDLE h = open_folder(*paths[i]);
        if (h == INVALID_HANDLE_VALUE) return false;
        bool read = GetFileInformationByHandle(h, &info[i]);
        CloseHandle(h);
        if (!read) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
           info[0].nFileIndexLow == info[1].nFileIndexLow;
}

std::string working_folder() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> buf(n + 1);
    if (n == 0 || GetCurrentDirectoryW(DWORD(buf.size()), buf.data()) == 0) return ".";
    return utf8(buf.data());
}

bool move_file(const std::string& from, const std::string& to, bool replace) {
    DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), flags) || failed();
}
