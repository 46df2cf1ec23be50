// The whole-file reader on Windows: a device's name refused before it is opened, then CreateFileW
// and a look at what was opened (GetFileType, the attributes), then ReadFile to the end.

#include "system/whole_file.h"

#include <algorithm>

#include "system/device_names.h"
#include "system/read_to_end.h"
#include "system/windows/wide.h"

namespace {

// what `h` holds, refused before reading when it is not a regular file within `limit`
FileRead look_at(HANDLE h, size_t limit) {
    if (GetFileType(h) != FILE_TYPE_DISK) return {ReadProblem::NOT_PLAIN, 0, 0};
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h, &info))
        return {ReadProblem::CANNOT_STAT, errno_of(GetLastError()), 0};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {ReadProblem::FOLDER, 0, 0};
    int64_t size = int64_t(uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
    if (uint64_t(size) > limit) return {ReadProblem::TOO_LARGE, 0, size};
    return {ReadProblem::NONE, 0, size};
}

} // namespace

FileRead read_whole_file(const char* path, size_t limit, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (device_name(path)) return {ReadProblem::NOT_PLAIN, 0, 0}; // CON would wait for typing
    // a folder opens too (backup semantics), to be told as one
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {ReadProblem::CANNOT_OPEN, errno_of(GetLastError()), 0};
    FileRead r     = look_at(h, limit);
    auto read_some = [h](unsigned char* at, size_t most) -> long long {
        DWORD n = 0;
        if (!ReadFile(h, at, DWORD(std::min<size_t>(most, 1u << 30)), &n, nullptr))
            return -errno_of(GetLastError());
        return n;
    };
    if (r.problem == ReadProblem::NONE) r = read_to_end(read_some, limit, r, bytes);
    CloseHandle(h);
    return r;
}
