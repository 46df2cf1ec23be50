// The lock is a file of its own, records.lock (system/file_lock.h), never renamed or removed: the
// records and the replays are replaced by rename, which a lock on them would not survive.

#include "kept/sharing.h"

#include "system/safe_file.h"

namespace {

constexpr char LOCK_NAME[] = "/records.lock";

BestTime better(const BestTime& a, const BestTime& b) {
    return b.none || (!a.none && a.seconds <= b.seconds) ? a : b;
}

// a place reached again is no better: the one reached first stays (a day not known came first)
BestPlace better_place(const BestPlace& a, const BestPlace& b) {
    if (a.place == b.place) return a.day <= b.day ? a : b;
    return b.place == 0 || (a.place != 0 && a.place < b.place) ? a : b;
}

// the records file as it stands; false when there is none, or none the game can read
bool read_kept(Records& records) {
    std::string path = records_path(), bytes, error, why;
    return !path.empty() && read_small_file(path, RECORDS_MAX_BYTES, bytes, error) &&
           parse_records(bytes, records, why);
}

} // namespace

KeptLock lock_kept_folder(int wait_ms) {
    std::string dir = records_dir(), error;
    if (dir.empty() || !make_folders(dir, error)) return KeptLock();
    return lock_file(dir + LOCK_NAME, wait_ms);
}

void unlock_kept_folder(KeptLock& lock) { unlock_file(lock); }

Records merge_records(const Records& mine, const Records& theirs, bool ghost_mine) {
    Records merged;
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        merged.kinds[kind].race  = better(mine.kinds[kind].race, theirs.kinds[kind].race);
        merged.kinds[kind].lap   = better(mine.kinds[kind].lap, theirs.kinds[kind].lap);
        merged.kinds[kind].place = better_place(mine.kinds[kind].place, theirs.kinds[kind].place);
    }
    merged.ghost = ghost_mine ? mine.ghost : theirs.ghost;
    return merged;
}

bool save_merged_records(Records& records, bool ghost_mine, std::string& message) {
    Records theirs;
    bool kept = read_kept(theirs);
    records   = merge_records(records, kept ? theirs : records, ghost_mine || !kept);
    return save_records(records, message);
}

bool faster_race_kept(int kind, double seconds) {
    Records kept;
    if (kind < 0 || kind >= CAR_KINDS || !read_kept(kept)) return false;
    const BestTime& race = kept.kinds[kind].race;
    return !race.none && race.seconds < seconds;
}

std::string kept_lock_path() {
    std::string dir = records_dir();
    return dir.empty() ? dir : dir + LOCK_NAME;
}
