// The safe writer's names and reading through the game's whole-file reader (system/whole_file.h),
// its refusals worded for the kept files; the writing itself is the system's side's.

#include "system/safe_file.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

#include "system/safe_file_names.h"
#include "system/whole_file.h"

namespace {

// a number as temporary_name writes one, from 0 to `most`: digits, and no leading zero
bool decimal(std::string_view digits, unsigned long most, unsigned long& value) {
    // An empty string and a leading zero are refused, so each number has one spelling: "0" passes,
    // "07" does not.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and only the
    // check on `end` refuses it; a number too big for the type comes back as an error in `ec`.
    return ec == std::errc() && end == digits.data() + digits.size() && value <= most;
}

} // namespace

// Always false, so a caller can report and return in one statement.
bool fail(std::string& error, const std::string& path, const char* what, int err) {
    error = path + ": " + what + " (" + std::strerror(err) + ")";
    return false;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of(SEPARATORS);
    if (slash == std::string::npos) return ".";
    // A slash at the very start is kept, as the root would otherwise become an empty name:
    // "/records" gives "/", "saves/records" gives "saves".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string temporary_name(const std::string& path, unsigned long pid, unsigned count) {
    return path + TEMPORARY + std::to_string(pid) + "." + std::to_string(count);
}

// Undoes the tail of temporary_name: "1234.0" gives 1234, while "1234.0.1" gives 0 because the
// count would be "0.1".
unsigned long writer_of(std::string_view name) {
    size_t dot        = name.find('.');
    unsigned long pid = 0, count = 0;
    // The npos test must come first, since the substr calls below rely on a real dot.
    if (dot == name.npos || !decimal(name.substr(0, dot), INT_MAX, pid) ||
        !decimal(name.substr(dot + 1), UINT_MAX, count))
        return 0;
    return pid;
}

bool read_small_file(const std::string& path, size_t limit, std::string& bytes,
                     std::string& error) {
    std::vector<unsigned char> data;
    FileRead r = read_whole_file(path.c_str(), limit, data);
    if (r.problem == ReadProblem::CANNOT_OPEN)
        return fail(error, path, "cannot open the file", r.error);
    // From here `bytes` is overwritten even on failure: empty after a refusal, the part read after
    // a failed read. Only a failed open leaves it as it was.
    bytes.assign(data.begin(), data.end());
    switch (r.problem) {
    case ReadProblem::NONE:
        return true;
    case ReadProblem::CANNOT_OPEN:
        break;
    case ReadProblem::CANNOT_STAT:
    case ReadProblem::CANNOT_READ:
        return fail(error, path, "cannot read the file", r.error);
    case ReadProblem::FOLDER:
        error = path + ": a folder, not a file";
        break;
    case ReadProblem::NOT_PLAIN:
        error = path + ": not a plain file";
        break;
    case ReadProblem::TOO_LARGE:
        error = path + ": too large (" + std::to_string(r.size) + " bytes)";
        break;
    // No size is given here: `r.size` was taken before the file grew and lies within the limit.
    case ReadProblem::GREW_TOO_LARGE:
        error = path + ": too large";
        break;
    }
    return false;
}
