// The races kept around the frames: what the frame loop asks before and after each frame, at
// start-up, on G and at the close, with the lines to say handed back in the order they happen.

#include "kept/race_keeping.h"

#include <unistd.h>

#include "game/globals.h"
#include "kept/extras.h"

namespace {

void tell(Said& said, const std::string& line) {
    if (!line.empty()) said.push_back(line);
}

// the lap times as the HUD shows them, for TOLVO_VERBOSE=1
void tell_laps(const RaceKeeping& k, const char* what, Said& said) {
    if (!k.verbose) return;
    std::string line = std::string(what) + ", laps";
    for (const std::string& t : laptime)
        line += " " + t;
    tell(said, line);
}

void keep_records(RaceKeeping& k, Said& said) {
    std::string message;
    if (!save_records(k.records, message)) tell(said, message);
}

void keep_ghost_setting(RaceKeeping& k, Said& said) {
    if (!k.ghost_to_keep) return;
    k.ghost_to_keep = false;
    keep_records(k, said);
}

// a race recorded to its end, or left: kept; the first failure to keep one is told
void keep_race(RaceKeeping& k, Said& said) {
    tell_laps(k, "race over", said);
    forget_ghost(k.ghost);
    std::string error;
    if (!keep_recording(k.recorder, k.watch.news.race, error) && !k.told_unkept) {
        tell(said, "cannot keep the replay: " + error);
        k.told_unkept = true;
    }
}

// the ghost of the kind's best race, when one is kept: at a countdown's start, or when G shows it
void ready_ghost(RaceKeeping& k, Said& said) {
    std::string path = best_replay_path(mycar), error;
    Replay best;
    if (path.empty() || access(path.c_str(), F_OK) != 0) return;
    if (load_replay(path, best, error))
        prepare_ghost(k.ghost, best);
    else
        tell(said, "no ghost: " + error);
    if (k.verbose && k.ghost.kind >= 0)
        tell(said,
             "the ghost follows " + path + " (" + std::to_string(k.ghost.path.size()) + " frames)");
}

void finish_playback(RaceKeeping& k, Said& said) {
    tell_laps(k, "replay over", said);
    end_playback(k.playback);
}

} // namespace

bool start_keeping(RaceKeeping& k, bool verbose, const Replay* replay, Said& said) {
    k.verbose = verbose;
    std::string message;
    load_records(k.records, message);
    tell(said, message);
    show_extras_of(&k.records, &k.watch);
    frame_extras = draw_extras;
    show_ghost(&k.ghost, &k.records.ghost);
    board_extras = draw_ghost;
    return !replay || start_playback(k.playback, *replay);
}

void stop_keeping(RaceKeeping& k) {
    show_ghost(nullptr, nullptr);
    board_extras = nullptr;
    show_extras_of(nullptr, nullptr);
    frame_extras = nullptr;
    forget_ghost(k.ghost);
}

void keep_before_frame(RaceKeeping& k, Uint8 (&keys)[SDL_NUM_SCANCODES],
                       const std::function<void(Uint8* keys)>& players_keys, Said& said) {
    k.played = k.playback.on && playback_keys(k.playback, keys);
    if (!k.played) {
        if (k.playback.on) finish_playback(k, said);
        players_keys(keys);
        if (record_before(k.recorder, keys) == RECORD_ENDED) keep_race(k, said);
        k.ghost.frame = k.recorder.on ? int(k.recorder.replay.frames.size()) - 1 : -1;
    }
    k.state_before = idx;
    watch_before(k.watch);
}

FrameResult keep_after_frame(RaceKeeping& k, FrameResult r, Said& said) {
    if (!racing()) keep_ghost_setting(k, said);
    if (k.played) { // the end of a kept race: the title, even after the closing sequence
        if (r == FRAME_END || !racing()) {
            finish_playback(k, said);
            return r == FRAME_FAIL ? r : FRAME_SHOW;
        }
        return r;
    }
    if (watch_after(k.watch, k.records)) keep_records(k, said);
    switch (record_after(k.recorder, k.state_before)) {
    case RECORD_STARTED:
        if (k.records.ghost) ready_ghost(k, said);
        break;
    case RECORD_ENDED:
        keep_race(k, said);
        break;
    case RECORD_NOTHING:
        break;
    }
    return r;
}

void toggle_ghost(RaceKeeping& k, Said& said) {
    k.records.ghost = !k.records.ghost;
    k.ghost_to_keep = true;
    if (k.records.ghost && k.recorder.on && k.ghost.kind < 0) ready_ghost(k, said);
}

void keep_at_close(RaceKeeping& k, Said& said) {
    if (k.recorder.on && !k.playback.on) {
        k.recorder.on = false;
        keep_race(k, said);
    }
    keep_ghost_setting(k, said);
}
