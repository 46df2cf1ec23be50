// Every race recorded as it is played, from the countdown's start to the end of the goal, and a
// kept race played back in the game's place: from outside the game, by the frames' keys.
#pragma once

#include <SDL.h>

#include "game/boundary.h" // racing(), leave_race() and the player's choices
#include "kept/records.h"
#include "kept/replay.h"
#include "state/random.h"

struct Recorder {
    bool on = false; // a race is being recorded
    Replay replay;
};

enum RecordNews { RECORD_NOTHING, RECORD_STARTED, RECORD_ENDED };

// Before a frame run with `keys`: the keys join the recording. A race left before this frame
// (abandoned) ends the recording instead (RECORD_ENDED); nothing is recorded outside a race.
RecordNews record_before(Recorder& r, const Uint8* keys);
// After a frame begun in `state_before`: a countdown begun from the title starts a recording, the
// end of the goal ends one.
RecordNews record_after(Recorder& r, int state_before);

// Keeps an ended recording's replay as last.replay. False with one line naming the file when it
// cannot be kept.
bool keep_last_race(const Replay& replay, std::string& error);
// Keeps `replay`, of a race that was a new best of car kind `kind` (0 to 5) in `seconds`, as
// best-N.replay (N the kind's key, 1 to 6), unless the records file now holds a faster race of the
// kind (another copy of the game kept it meanwhile: sharing.h), when it is rightly not kept. Asked
// under the records' lock. False with one line naming the file when it cannot be kept.
bool keep_best_race(const Replay& replay, int kind, double seconds, std::string& error);
// the file of the last race, and of the best race of car kind `kind` (0 to 5); empty without a
// records folder
std::string last_replay_path();
std::string best_replay_path(int kind);

struct Playback {
    bool on = false;
    Replay replay;
    size_t next = 0;      // the frame to play next
    PlayerChoices player; // the player's own choice of car and finished flags, for after
    uint32_t engine[RANDOM_WORDS] = {}; // and the random engine as the player's game left it
};

// Puts the replay's start into the game, to play from the next frame on; false (nothing changed)
// when the start is not one the game can take.
bool start_playback(Playback& p, const Replay& replay);
// The keys of the next frame to play; false when the replay is over: its frames all played or its
// race left (the goal ended, or the pause abandoned it).
bool playback_keys(Playback& p, Uint8 (&keys)[SDL_NUM_SCANCODES]);
// Ends playing back on the title, with the music stopped if the race had not ended, and the
// player's own choice of car and finished flags back, and the random engine as it was before.
void end_playback(Playback& p);
