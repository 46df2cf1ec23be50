// The PNG, Ogg and TrueType checks on any bytes, each input a file handed to all three: the
// checks read files by name, and each refuses the others' formats at their first bytes, so one
// target keeps the seeds plain files of their kind and one run of it covers the three walks.
// A refusal is one line naming the file.

#include <sys/mman.h>
#include <unistd.h>

#include "fuzz.h"

namespace {

int file = -1;    // a file in memory, rewritten for every input
std::string path; // its name, /proc/self/fd/N
using Check              = bool (*)(const char*, std::string&);
constexpr Check CHECKS[] = {check_png, check_ogg, check_ttf};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    file = memfd_create("fuzz-checks", 0);
    must(file >= 0, "a file in memory to check");
    path = "/proc/self/fd/" + std::to_string(file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    must(ftruncate(file, 0) == 0 && pwrite(file, data, size, 0) == ssize_t(size),
         "the input written to the file in memory");
    for (Check check : CHECKS) {
        std::string error;
        if (!check(path.c_str(), error))
            must(error.rfind(path + ": ", 0) == 0 && error.find('\n') == std::string::npos,
                 "a refused file is one line naming it");
    }
    return 0;
}
