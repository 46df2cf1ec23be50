// The races kept around the frames: what the frame loop asks before and after each frame, at
// start-up, on G and at the close, with the lines to say handed back in the order they happen.

#include "kept/race_keeping.h"

#include <cstdio>

#include "kept/sharing.h"
#include "state/globals.h"
#include "system/files.h"
#include "system/safe_file.h"

namespace {

void tell(Said& said, const std::string& line) {
    if (!line.empty()) said.push_back(line);
}

// the lap times as the HUD shows them, for TOLVO_VERBOSE=1
void tell_laps(const RaceKeeping& keeping, const char* what, Said& said) {
    if (!keeping.verbose) return;
    std::string line = std::string(what) + ", laps";
    for (const std::string& t : laptime)
        line += " " + t;
    tell(said, line);
}

// a replay that cannot be kept: the first in a run is told
void tell_unkept_replay(RaceKeeping& keeping, const std::string& error, Said& said) {
    if (!keeping.told_unkept) tell(said, "cannot keep the replay: " + error);
    keeping.told_unkept = true;
}

// the records wait to be kept: new bests, or a changed ghost setting once no race runs (or at
// the close)
bool records_to_keep(const RaceKeeping& keeping, bool closing) {
    return keeping.bests_to_keep || (keeping.ghost_to_keep && (closing || !racing()));
}

bool shared_to_keep(const RaceKeeping& keeping, bool closing) {
    bool replays = false;
    for (const BestToKeep& best : keeping.best_races)
        replays = replays || best.waits;
    return replays || records_to_keep(keeping, closing);
}

// The records kept merged with what another copy of the game kept (sharing.h), with the ghost
// setting of `settings` when G changed it here, else taking the other copy's; a new best that copy
// has bettered meanwhile is no news. Under the lock.
void keep_records(RaceKeeping& keeping, Settings& settings, Said& said) {
    KindBests mine = keeping.records.kinds[mycar];
    std::string message;
    keeping.records.ghost = settings.ghost;
    bool saved            = save_merged_records(keeping.records, keeping.ghost_to_keep, message);
    if (settings.ghost != keeping.records.ghost) keeping.ghost_to_settings = true;
    settings.ghost        = keeping.records.ghost;
    keeping.ghost_to_keep = false;
    tell(said, message);
    if (!keeping.bests_to_keep) return;
    keeping.bests_to_keep = false;
    keeping.watch.unkept  = !saved;
    const KindBests& kept = keeping.records.kinds[mycar];
    NewBests& news        = keeping.watch.news;
    news.race             = news.race && kept.race.seconds == mine.race.seconds;
    news.lap              = news.lap && kept.lap.seconds == mine.lap.seconds;
    news.place =
        news.place && kept.place.place == mine.place.place && kept.place.day == mine.place.day;
}

// Keeps what waits for the records' lock, waiting up to `wait_ms` for another copy that holds
// it: false when it holds it still, and all of it waits for the next chance.
bool keep_shared(RaceKeeping& keeping, Settings& settings, int wait_ms, bool closing, Said& said) {
    if (!shared_to_keep(keeping, closing)) return true;
    KeptLock lock = lock_kept_folder(wait_ms);
    if (lock.busy) return false;
    if (records_to_keep(keeping, closing)) keep_records(keeping, settings, said);
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        BestToKeep& best = keeping.best_races[kind];
        std::string error;
        if (best.waits && !keep_best_race(best.replay, kind, best.seconds, error))
            tell_unkept_replay(keeping, error, said);
        best = BestToKeep{};
    }
    unlock_kept_folder(lock);
    return true;
}

std::string file_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// what keep_shared left unkept at the close, and why, in one line
std::string unkept_at_close(const RaceKeeping& keeping, int wait_ms) {
    std::string what = records_to_keep(keeping, true) ? "the records" : "";
    for (int kind = 0; kind < CAR_KINDS; kind++)
        if (keeping.best_races[kind].waits)
            what += (what.empty() ? "" : " and ") + file_name(best_replay_path(kind));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", wait_ms / 1000.0);
    return "not kept: " + what + ": another copy of the game held " + kept_lock_path() + " for " +
           seconds + " s";
}

// a race recorded to its end, or left: kept as last.replay, and when a best, as best-N.replay
// once the records' lock is free
void keep_race(RaceKeeping& keeping, Said& said) {
    tell_laps(keeping, "race over", said);
    forget_ghost(keeping.ghost);
    std::string error;
    if (!keep_last_race(keeping.recorder.replay, error)) tell_unkept_replay(keeping, error, said);
    if (keeping.watch.news.race)
        keeping.best_races[mycar] = {true, keeping.records.kinds[mycar].race.seconds,
                                     keeping.recorder.replay};
}

// the ghost of the race given, else of the kind's best race when one is kept: at a countdown's
// start, or when G shows it
void ready_ghost(RaceKeeping& keeping, Said& said) {
    bool given       = !keeping.given_path.empty();
    std::string path = given ? keeping.given_path : best_replay_path(mycar), error;
    Replay best;
    if (given)
        prepare_ghost(keeping.ghost, keeping.given, true);
    else if (path.empty() || !file_exists(path))
        return;
    else if (load_replay(path, best, error))
        prepare_ghost(keeping.ghost, best);
    else
        tell(said, "no ghost: " + error);
    if (keeping.verbose && keeping.ghost.kind >= 0)
        tell(said, "the ghost follows " + path + " (" + std::to_string(keeping.ghost.path.size()) +
                       " frames)");
}

// what writers killed mid-save left in the records' folder
void sweep_kept_folder() {
    remove_dead_temporaries(records_path());
    remove_dead_temporaries(last_replay_path());
    for (int kind = 0; kind < CAR_KINDS; kind++)
        remove_dead_temporaries(best_replay_path(kind));
}

void finish_playback(RaceKeeping& keeping, Said& said) {
    tell_laps(keeping, "replay over", said);
    end_playback(keeping.playback);
}

// keep_after_frame of a frame that played a kept race: at its end, the title
FrameResult after_played_frame(RaceKeeping& keeping, FrameResult r, Said& said) {
    watch_played(keeping.watch);
    if (r != FRAME_END && racing()) return r;
    finish_playback(keeping, said); // the title, even after the closing sequence
    return r == FRAME_FAIL ? r : FRAME_SHOW;
}

// keep_after_frame of a frame of the player's: new bests noted, the recording begun or ended
void after_players_frame(RaceKeeping& keeping, bool ghost_on, int state_before, Said& said) {
    if (watch_after(keeping.watch, keeping.records, state_before)) keeping.bests_to_keep = true;
    switch (record_after(keeping.recorder, state_before)) {
    case RECORD_STARTED:
        if (ghost_on) ready_ghost(keeping, said);
        break;
    case RECORD_ENDED:
        keep_race(keeping, said);
        break;
    case RECORD_NOTHING:
        break;
    }
}

} // namespace

bool start_keeping(RaceKeeping& keeping, const Settings& settings, bool verbose,
                   const Replay* replay, Said& said) {
    keeping.verbose = verbose;
    std::string message;
    sweep_kept_folder();
    load_records(keeping.records, message);
    tell(said, message);
    show_ghost(&keeping.ghost, &settings.ghost);
    board_extras = draw_ghost;
    return !replay || start_playback(keeping.playback, *replay);
}

void race_against(RaceKeeping& keeping, const Replay& race, const std::string& path) {
    keeping.given      = race;
    keeping.given_path = path;
}

void stop_keeping(RaceKeeping& keeping) {
    show_ghost(nullptr, nullptr);
    board_extras = nullptr;
    forget_ghost(keeping.ghost);
}

bool keep_before_frame(RaceKeeping& keeping, Uint8 (&keys)[SDL_NUM_SCANCODES],
                       void (*players_keys)(Uint8* keys), Said& said) {
    bool played = keeping.playback.on && playback_keys(keeping.playback, keys);
    if (!played) {
        if (keeping.playback.on) finish_playback(keeping, said);
        players_keys(keys);
        if (record_before(keeping.recorder, keys) == RECORD_ENDED) keep_race(keeping, said);
        keeping.ghost.frame =
            keeping.recorder.on ? int(keeping.recorder.replay.frames.size()) - 1 : -1;
    }
    watch_before(keeping.watch);
    return played;
}

FrameResult keep_after_frame(RaceKeeping& keeping, Settings& settings, const FrameNews& news,
                             FrameResult r, Said& said) {
    if (news.played)
        r = after_played_frame(keeping, r, said);
    else
        after_players_frame(keeping, settings.ghost, news.state_before, said);
    // while another copy holds the lock: at a later frame
    keep_shared(keeping, settings, 0, false, said);
    return r;
}

void toggle_ghost(RaceKeeping& keeping, Settings& settings, Said& said) {
    settings.ghost            = !settings.ghost;
    keeping.ghost_to_keep     = true;
    keeping.ghost_to_settings = true;
    if (settings.ghost && keeping.recorder.on && keeping.ghost.kind < 0) ready_ghost(keeping, said);
}

bool best_race_kept(int kind) {
    std::string path = best_replay_path(kind);
    return !path.empty() && file_exists(path);
}

bool watch_best_race(RaceKeeping& keeping, int kind, Said& said) {
    // a best race still waiting for another copy's lock is newer than its file
    if (kind >= 0 && kind < CAR_KINDS && keeping.best_races[kind].waits) {
        if (start_playback(keeping.playback, keeping.best_races[kind].replay)) return true;
        tell(said, "the best race cannot be taken up");
        return false;
    }
    std::string path = best_replay_path(kind), error;
    Replay best;
    if (path.empty() || !load_replay(path, best, error)) {
        tell(said, "cannot watch the best race: " + (path.empty() ? "no records folder" : error));
        return false;
    }
    if (start_playback(keeping.playback, best)) return true;
    tell(said, path + ": the race cannot be taken up");
    return false;
}

void stop_playing_back(RaceKeeping& keeping, Said& said) {
    if (keeping.playback.on) finish_playback(keeping, said);
}

void keep_at_close(RaceKeeping& keeping, Settings& settings, int wait_ms, Said& said) {
    if (keeping.recorder.on && !keeping.playback.on) {
        keeping.recorder.on = false;
        keep_race(keeping, said);
    }
    if (!keep_shared(keeping, settings, wait_ms, true, said))
        tell(said, unkept_at_close(keeping, wait_ms));
}
