// Recording starts after the frame that began the countdown: that frame's state is the start, and
// the replay holds the keys of every frame after it.

#include "kept/recorder.h"

#include "cars/cars.h"
#include "kept/race_state.h"
#include "kept/sharing.h"
#include "state/globals.h"

namespace {

// `replay` saved at `path`, which is empty when there is no folder for replays
bool save_in_folder(const std::string& path, const Replay& replay, std::string& error) {
    if (!path.empty()) return save_replay(path, replay, error);
    error = "no folder for replays: set HOME or XDG_DATA_HOME";
    return false;
}

} // namespace

RecordNews record_before(Recorder& r, const Uint8* keys) {
    if (!r.on) return RECORD_NOTHING;
    if (!racing()) {
        r.on = false;
        return RECORD_ENDED;
    }
    if (r.replay.frames.size() < REPLAY_MAX_FRAMES) r.replay.frames.push_back(replay_bits(keys));
    return RECORD_NOTHING;
}

RecordNews record_after(Recorder& r, int state_before) {
    if (!r.on && state_before == TITLE && idx == COUNTDOWN) {
        r.on           = true;
        r.replay.start = take_race_state();
        r.replay.frames.clear();
        return RECORD_STARTED;
    }
    if (r.on && !racing()) {
        r.on = false;
        return RECORD_ENDED;
    }
    return RECORD_NOTHING;
}

std::string last_replay_path() { return replay_path("last"); }

std::string best_replay_path(int kind) {
    return replay_path("best-" + std::to_string(kind_number(kind)));
}

bool keep_last_race(const Replay& replay, std::string& error) {
    return save_in_folder(last_replay_path(), replay, error);
}

bool keep_best_race(const Replay& replay, int kind, double seconds, std::string& error) {
    return faster_race_kept(kind, seconds) || save_in_folder(best_replay_path(kind), replay, error);
}

bool start_playback(Playback& p, const Replay& replay) {
    p.player = take_player_choices(); // kept first: the start replaces them
    save_random(p.engine);
    if (!put_race_state(replay.start)) return false;
    p.on     = true;
    p.replay = replay;
    p.next   = 0;
    return true;
}

bool playback_keys(Playback& p, Uint8 (&keys)[SDL_NUM_SCANCODES]) {
    if (!p.on || !racing() || p.next >= p.replay.frames.size()) return false;
    replay_keys(p.replay.frames[p.next++], keys);
    return true;
}

void end_playback(Playback& p) {
    if (!p.on) return;
    p.on = false;
    // left before its end, or the closing sequence that would end the game
    if (idx != TITLE) leave_race();
    put_player_choices(p.player);
    load_random(p.engine);
}
