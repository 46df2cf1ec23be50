// The command line on any bytes: the input split at its NUL bytes into the arguments after the
// program's name (each piece ends at a NUL or at the input's end; an empty input has none). The
// options are read as the game reads them: the game starts, ends with 0 (help, version) or ends
// with 2 (a wrong command line), with its messages thrown away.

#include <vector>

#include "fuzz.h"
#include "platform/run/options.h"

namespace {

FILE* nowhere = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nowhere = std::fopen("/dev/null", "w");
    must(nowhere != nullptr, "/dev/null to write the messages to");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces;
    for (size_t at = 0; at < size;) {
        size_t end = at;
        while (end < size && data[end] != 0)
            end++;
        pieces.emplace_back(reinterpret_cast<const char*>(data) + at, end - at);
        at = end + 1;
    }
    std::string name        = "tolvo-racer";
    std::vector<char*> argv = {name.data()};
    for (std::string& p : pieces)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    Options o;
    int status = parse_options(int(argv.size() - 1), argv.data(), o, nowhere, nowhere);
    must(status == KEEP_RUNNING || status == 0 || status == 2,
         "the game starts or ends with 0 or 2");
    return 0;
}
