// The reserved names compared with the last part of a path up to its first dot, as Windows does.

#include "system/device_names.h"

#include <cctype>

namespace {

constexpr const char* DEVICES[]  = {"CON", "PRN", "AUX", "NUL"};
constexpr const char* NUMBERED[] = {"COM", "LPT"}; // followed by a digit 1 to 9

} // namespace

bool device_name(const std::string& path) {
    size_t from      = path.find_last_of("/\\:");
    std::string last = path.substr(from == std::string::npos ? 0 : from + 1);
    std::string base = last.substr(0, last.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const char* d : DEVICES)
        if (base == d) return true;
    for (const char* d : NUMBERED)
        if (base.size() == 4 && base.compare(0, 3, d) == 0 && base[3] >= '1' && base[3] <= '9')
            return true;
    return false;
}
