// The races kept around the frames: what the frame loop asks before and after each frame, at
// start-up, on G and at the close, with the lines to say handed back in the order they happen.

#include "kept/race_keeping.h"

#include <unistd.h>

#include "game/globals.h"
#include "kept/extras.h"
#include "kept/safe_file.h"
#include "kept/sharing.h"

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

// the records kept merged with what another copy of the game kept (sharing.h), a ghost setting
// changed here with them
bool keep_records(RaceKeeping& keeping, Said& said) {
    std::string message;
    bool ghost_mine       = keeping.ghost_to_keep;
    keeping.ghost_to_keep = false;
    if (save_merged_records(keeping.records, ghost_mine, message)) return true;
    tell(said, message);
    return false;
}

void keep_ghost_setting(RaceKeeping& keeping, Said& said) {
    if (keeping.ghost_to_keep) keep_records(keeping, said);
}

// a race's new bests kept; one that another copy has bettered meanwhile is no news
void keep_bests(RaceKeeping& keeping, Said& said) {
    KindBests mine        = keeping.records.kinds[mycar];
    keeping.watch.unkept  = !keep_records(keeping, said);
    const KindBests& kept = keeping.records.kinds[mycar];
    NewBests& news        = keeping.watch.news;
    news.race             = news.race && kept.race.seconds == mine.race.seconds;
    news.lap              = news.lap && kept.lap.seconds == mine.lap.seconds;
    news.place =
        news.place && kept.place.place == mine.place.place && kept.place.day == mine.place.day;
}

// a race recorded to its end, or left: kept; the first failure to keep one is told
void keep_race(RaceKeeping& keeping, Said& said) {
    tell_laps(keeping, "race over", said);
    forget_ghost(keeping.ghost);
    std::string error;
    BestTime best = keeping.watch.news.race ? keeping.records.kinds[mycar].race : BestTime{};
    if (!keep_recording(keeping.recorder, best, error) && !keeping.told_unkept) {
        tell(said, "cannot keep the replay: " + error);
        keeping.told_unkept = true;
    }
}

// the ghost of the race given, else of the kind's best race when one is kept: at a countdown's
// start, or when G shows it
void ready_ghost(RaceKeeping& keeping, Said& said) {
    bool given       = !keeping.given_path.empty();
    std::string path = given ? keeping.given_path : best_replay_path(mycar), error;
    Replay best;
    if (given)
        prepare_ghost(keeping.ghost, keeping.given, true);
    else if (path.empty() || access(path.c_str(), F_OK) != 0)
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

} // namespace

bool start_keeping(RaceKeeping& keeping, bool verbose, const Replay* replay, Said& said) {
    keeping.verbose = verbose;
    std::string message;
    sweep_kept_folder();
    load_records(keeping.records, message);
    tell(said, message);
    show_extras_of(&keeping.records, &keeping.watch);
    frame_extras = draw_extras;
    show_ghost(&keeping.ghost, &keeping.records.ghost);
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
    show_extras_of(nullptr, nullptr);
    frame_extras = nullptr;
    forget_ghost(keeping.ghost);
}

void keep_before_frame(RaceKeeping& keeping, Uint8 (&keys)[SDL_NUM_SCANCODES],
                       void (*players_keys)(Uint8* keys), Said& said) {
    keeping.played = keeping.playback.on && playback_keys(keeping.playback, keys);
    if (!keeping.played) {
        if (keeping.playback.on) finish_playback(keeping, said);
        players_keys(keys);
        if (record_before(keeping.recorder, keys) == RECORD_ENDED) keep_race(keeping, said);
        keeping.ghost.frame =
            keeping.recorder.on ? int(keeping.recorder.replay.frames.size()) - 1 : -1;
    }
    keeping.state_before = idx;
    watch_before(keeping.watch);
}

FrameResult keep_after_frame(RaceKeeping& keeping, FrameResult r, Said& said) {
    if (!racing()) keep_ghost_setting(keeping, said);
    if (keeping.played) { // the end of a kept race: the title, even after the closing sequence
        if (r == FRAME_END || !racing()) {
            finish_playback(keeping, said);
            return r == FRAME_FAIL ? r : FRAME_SHOW;
        }
        return r;
    }
    if (watch_after(keeping.watch, keeping.records)) keep_bests(keeping, said);
    switch (record_after(keeping.recorder, keeping.state_before)) {
    case RECORD_STARTED:
        if (keeping.records.ghost) ready_ghost(keeping, said);
        break;
    case RECORD_ENDED:
        keep_race(keeping, said);
        break;
    case RECORD_NOTHING:
        break;
    }
    return r;
}

void toggle_ghost(RaceKeeping& keeping, Said& said) {
    keeping.records.ghost = !keeping.records.ghost;
    keeping.ghost_to_keep = true;
    if (keeping.records.ghost && keeping.recorder.on && keeping.ghost.kind < 0)
        ready_ghost(keeping, said);
}

bool best_race_kept(int kind) {
    std::string path = best_replay_path(kind);
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

bool watch_best_race(RaceKeeping& keeping, int kind, Said& said) {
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

void keep_at_close(RaceKeeping& keeping, Said& said) {
    if (keeping.recorder.on && !keeping.playback.on) {
        keeping.recorder.on = false;
        keep_race(keeping, said);
    }
    keep_ghost_setting(keeping, said);
}
