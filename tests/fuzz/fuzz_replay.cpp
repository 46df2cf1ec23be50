// The replay reader on any bytes, as they come and again with their checksum made to match: it
// takes them or says why not, and a replay it takes is written back into bytes it reads as the
// same start and the same frames.

#include "fuzz.h"
#include "kept/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes = input_text(data, size);
    for (const std::string& b : {bytes, with_checksum(bytes)}) {
        Replay replay, again;
        std::string why;
        if (!parse_replay(b, replay, why)) {
            must(!why.empty(), "a refused replay says why");
            continue;
        }
        must(parse_replay(replay_bytes(replay), again, why), "a replay read is written readable");
        must(again.start == replay.start && again.frames == replay.frames,
             "a replay read is written back the same");
    }
    return 0;
}
