// Writing through a temporary file, FlushFileBuffers and MoveFileExW (replacing, written through),
// and sweeping up the temporary files of writers killed mid-write, with Windows calls.

#include "system/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>

#include "system/files.h"
#include "system/safe_file_names.h"
#include "system/windows/wide.h"

namespace {

constexpr int NAME_TRIES = 100; // temporary names tried before giving up (left by a crash)

// A new temporary file beside `path`, named after it, this process and a count: two threads or
// two copies of the game never share one, and one left by a killed writer is passed over.
HANDLE create_temporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> count{0};
    for (int tries = 0;; tries++) {
        temporary = temporary_name(path, GetCurrentProcessId(), count++);
        HANDLE h  = CreateFileW(wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return h;
        DWORD error = GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || tries == NAME_TRIES)
            return h;
    }
}

bool write_all(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD n = 0, ask = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(h, bytes.data() + done, ask, &n, nullptr)) return failed();
        if (n == 0) {
            errno = EIO; // a write that takes nothing and reports no error: give up
            return false;
        }
        done += n;
    }
    return true;
}

// whether a live process has the id `pid`: one that cannot be asked (another user's) counts
bool process_runs(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    DWORD status = 0;
    bool runs    = !GetExitCodeProcess(p, &status) || status == STILL_ACTIVE;
    CloseHandle(p);
    return runs;
}

} // namespace

// The folder's entry needs no flush of its own: MOVEFILE_WRITE_THROUGH returns once the move is
// on the disk.
bool write_file_safely(const std::string& path, const std::string& bytes, std::string& error) {
    std::string temporary;
    HANDLE h = create_temporary(path, temporary);
    if (h == INVALID_HANDLE_VALUE)
        return fail(error, path, "cannot create a temporary file beside it",
                    errno_of(GetLastError()));
    const char* failed_step = nullptr;
    if (!write_all(h, bytes))
        failed_step = "cannot write the file";
    else if (!FlushFileBuffers(h) && !failed())
        failed_step = "cannot flush the file to the disk";
    int err = errno;
    if (!CloseHandle(h) && !failed_step) {
        failed();
        failed_step = "cannot write the file";
        err         = errno;
    }
    if (!failed_step && !move_file(temporary, path, true)) {
        failed_step = "cannot put the new file in place";
        err         = errno;
    }
    if (failed_step) {
        DeleteFileW(wide(temporary).c_str());
        return fail(error, path, failed_step, err);
    }
    return true;
}

// Links on Windows are rare and need a privilege to make: the file is replaced where it is named.
std::string through_links(const std::string& path) { return path; }

bool make_folders(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder named";
        return false;
    }
    // each prefix ending before a separator, then the whole ("C:" is a folder already)
    for (size_t end = dir.find_first_of(SEPARATORS, 1);;
         end        = dir.find_first_of(SEPARATORS, end + 1)) {
        std::string part = dir.substr(0, end);
        if (!CreateDirectoryW(wide(part).c_str(), nullptr)) {
            int err = errno_of(GetLastError());
            if (nothing_at(part)) return fail(error, part, "cannot make the folder", err);
            if (!is_folder(part)) return fail(error, part, "cannot make the folder", ENOTDIR);
        }
        if (end == std::string::npos) return true;
    }
}

void remove_dead_temporaries(const std::string& path) {
    std::string dir  = folder_of(path);
    std::string head = path.substr(path.find_last_of(SEPARATORS) + 1) + TEMPORARY;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(wide(dir + "\\" + head + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = utf8(found.cFileName);
        if (name.compare(0, head.size(), head) != 0) continue;
        unsigned long writer = writer_of(std::string_view(name).substr(head.size()));
        if (writer == 0 || process_runs(DWORD(writer))) continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue; // only a plain file is the writer's
        DeleteFileW(wide(dir + "\\" + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
