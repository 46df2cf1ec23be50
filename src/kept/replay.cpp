// The replay file: "TOLVOREP", the version and a CRC-32 of the body; the body is the race's state
// at the countdown's start, the number of frames and the frames as runs of equal keys.

#include "kept/replay.h"

#include <cstring>

#include "assets/check.h"
#include "kept/bytes.h"
#include "kept/race_state.h"
#include "kept/records.h"
#include "state/keys.h"
#include "system/files.h"
#include "system/safe_file.h"

namespace {

constexpr char MAGIC[]   = "TOLVOREP";
constexpr int MAGIC_SIZE = sizeof MAGIC - 1;
constexpr int HEAD_SIZE  = MAGIC_SIZE + 4 + 4; // magic, version, checksum

// the keys a race reads, by bit from the lowest
constexpr GameKey REPLAY_KEYS[] = {KEY_LEFT, KEY_RIGHT, KEY_A, KEY_Z};
constexpr int KEY_BITS          = sizeof REPLAY_KEYS / sizeof REPLAY_KEYS[0];

// the CRC-32 of the bytes from `from` on
uint32_t crc32(const std::string& bytes, size_t from) {
    return png_crc(reinterpret_cast<const unsigned char*>(bytes.data()) + from,
                   bytes.size() - from);
}

// A run is a byte: the keys in its low four bits and, in its high four, 0 to 14 for 1 to 15
// frames, or 15 for 16 frames and more, the more following as a number of 7 bits a byte, lowest
// first, the top bit of each byte but its last set.
constexpr int SHORT_RUN  = 15;
constexpr int LONG_BYTES = 3; // the most a longer run's count takes: up to 2^21 frames

void put_runs(std::string& out, const std::vector<uint8_t>& frames) {
    for (size_t i = 0; i < frames.size();) {
        size_t n = 1;
        while (i + n < frames.size() && frames[i + n] == frames[i])
            n++;
        i += n;
        if (n <= SHORT_RUN) {
            put_bytes(out, frames[i - n] | (n - 1) << KEY_BITS, 1);
            continue;
        }
        put_bytes(out, frames[i - n] | SHORT_RUN << KEY_BITS, 1);
        for (n -= SHORT_RUN + 1; n >= 0x80; n >>= 7)
            put_bytes(out, 0x80 | (n & 0x7f), 1);
        put_bytes(out, n, 1);
    }
}

// the count of the run starting with `head`, reading what follows it; 0 when it ends early
size_t run_length(uint64_t head, const std::string& in, size_t& at) {
    size_t high = head >> KEY_BITS;
    if (high < SHORT_RUN) return high + 1;
    size_t more = 0;
    uint64_t b  = 0x80;
    for (int i = 0; i < LONG_BYTES && b & 0x80; i++) {
        if (!get_bytes(in, at, 1, b)) return 0;
        more |= size_t(b & 0x7f) << (7 * i);
    }
    return b & 0x80 ? 0 : SHORT_RUN + 1 + more;
}

bool get_runs(const std::string& in, size_t at, size_t count, std::vector<uint8_t>& frames,
              std::string& why) {
    frames.clear();
    uint64_t head;
    while (get_bytes(in, at, 1, head)) {
        size_t n = run_length(head, in, at);
        if (n == 0 || n > count - frames.size()) {
            why = n == 0 && at == in.size() ? "it ends early" : "its frames are damaged";
            return false;
        }
        frames.insert(frames.end(), n, uint8_t(head & ((1 << KEY_BITS) - 1)));
    }
    if (frames.size() != count) why = "it ends early";
    return frames.size() == count;
}

} // namespace

uint8_t replay_bits(const Uint8* keys) {
    uint8_t bits = 0;
    for (int b = 0; b < KEY_BITS; b++)
        if (held(keys, REPLAY_KEYS[b])) bits |= 1 << b;
    return bits;
}

void replay_keys(uint8_t bits, Uint8 (&keys)[SDL_NUM_SCANCODES]) {
    std::memset(keys, 0, sizeof keys);
    for (int b = 0; b < KEY_BITS; b++)
        if (bits & 1 << b) keys[scancode_of(REPLAY_KEYS[b])] = 1;
}

std::string replay_bytes(const Replay& replay) {
    std::string body = replay.start;
    put_bytes(body, replay.frames.size(), 4);
    put_runs(body, replay.frames);
    std::string out = MAGIC;
    put_bytes(out, REPLAY_VERSION, 4);
    put_bytes(out, crc32(body, 0), 4);
    return out + body;
}

bool parse_replay(const std::string& bytes, Replay& replay, std::string& why) {
    if (bytes.compare(0, MAGIC_SIZE, MAGIC) != 0) {
        why = "it is not a replay of this game";
        return false;
    }
    size_t at = MAGIC_SIZE;
    uint64_t version, checksum, count;
    if (!get_bytes(bytes, at, 4, version) || !get_bytes(bytes, at, 4, checksum)) {
        why = "it ends early";
        return false;
    }
    if (version != REPLAY_VERSION) {
        why = "it is of another version (" + std::to_string(version) + ", this game plays " +
              std::to_string(REPLAY_VERSION) + ")";
        return false;
    }
    if (crc32(bytes, HEAD_SIZE) != checksum) {
        why = "it is damaged or cut short (its checksum does not match)";
        return false;
    }
    if (!check_race_state(bytes, at, why)) return false;
    replay.start = bytes.substr(HEAD_SIZE, at - HEAD_SIZE);
    if (!get_bytes(bytes, at, 4, count)) {
        why = "it ends early";
        return false;
    }
    if (count > REPLAY_MAX_FRAMES) {
        why = "it is longer than an hour";
        return false;
    }
    return get_runs(bytes, at, count, replay.frames, why);
}

std::string replay_path(const std::string& name) {
    std::string dir = records_dir();
    return dir.empty() ? "" : dir + "/" + name + ".replay";
}

bool load_replay(const std::string& path, Replay& replay, std::string& error) {
    std::string bytes, why;
    if (!read_small_file(path, REPLAY_MAX_BYTES, bytes, error)) return false;
    if (parse_replay(bytes, replay, why)) return true;
    error = path + ": " + why;
    return false;
}

bool save_replay(const std::string& path, const Replay& replay, std::string& error) {
    size_t slash = path.find_last_of(SEPARATORS);
    if (slash != std::string::npos && slash > 0 && !make_folders(path.substr(0, slash), error))
        return false;
    return write_file_safely(path, replay_bytes(replay), error);
}
