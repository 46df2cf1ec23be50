// A replay's bytes (their checksum made to match) played back unseen from a fresh game as a kept
// race is played, then made the ghost of a race of its car kind at that race's countdown and
// drawn beside it, as the race bookkeeping does. Playing back gives the player's car, finished
// flags and random engine back; making the ghost leaves the game exactly as it stood.

#include <SDL_ttf.h>
#include <cstring>
#include <unistd.h>

#include "assets/assets.h"
#include "fuzz.h"
#include "game/boundary.h"
#include "kept/ghost.h"
#include "kept/race_state.h"
#include "kept/recorder.h"
#include "state/keys.h"
#include "state/random.h"

namespace {

// The frames of a replay played: its first minute, the whole of the seeds' quickest race (3042
// frames). With the sanitizers and the fuzzer's counters an unseen frame costs some five
// microseconds, a drawn one ten milliseconds and the ghost's pictures forty: an input takes at
// most about 0.1 s of CPU, so a busy machine stays within the second libFuzzer allows.
constexpr size_t MAX_FRAMES = 60 * 60;
constexpr uint32_t SEED     = 7; // the traffic of every fresh game

SDL_Surface* screen = nullptr;

// the game as start-up leaves it, with `kind` chosen and nothing finished
void fresh_game(int kind) {
    start_game();
    seed_random(SEED);
    mycar = kind;
    w1 = w2 = w3 = w4 = w5 = w6 = 0;
}

bool same_choices(const PlayerChoices& a, const PlayerChoices& b) {
    return a.mycar == b.mycar && std::memcmp(a.finished, b.finished, sizeof a.finished) == 0;
}

// played back unseen until its frames end or its race is left; gives the replay's car kind
int play_back(const Replay& replay) {
    fresh_game(0);
    PlayerChoices player = take_player_choices();
    uint32_t engine[RANDOM_WORDS], after[RANDOM_WORDS];
    save_random(engine);
    Playback p;
    must(start_playback(p, replay), "a replay read is one the game can play");
    int kind = mycar;
    Uint8 keys[SDL_NUM_SCANCODES];
    while (playback_keys(p, keys))
        if (run_frame_unseen(keys) != FRAME_SHOW) break;
    end_playback(p);
    save_random(after);
    must(same_choices(take_player_choices(), player) &&
             std::memcmp(engine, after, sizeof engine) == 0,
         "playing back gives the player's choices and random engine back");
    return kind;
}

// a race of `kind` begun from the title (A), the replay made its ghost, and its first frame drawn
void race_beside(const Replay& replay, int kind) {
    fresh_game(kind);
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    run_frame(screen, keys);
    must(idx == COUNTDOWN, "A on the title begins the countdown");
    std::string before = take_race_state();
    Ghost ghost;
    bool shown = true;
    prepare_ghost(ghost, replay);
    must(take_race_state() == before, "making the ghost leaves the game as it stood");
    show_ghost(&ghost, &shown);
    board_extras = draw_ghost;
    std::memset(keys, 0, sizeof keys);
    ghost.frame = 0; // where it starts, beside the player's car
    run_frame(screen, keys);
    board_extras = nullptr;
    show_ghost(nullptr, nullptr);
    forget_ghost(ghost);
}

} // namespace

// the game's files loaded once, from the source tree; no sound is made
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    must(chdir(TOLVO_SOURCE_DIR) == 0, "the source tree to load the game's files from");
    must(TTF_Init() == 0, "the font library");
    must(load_assets(error), "the game's files");
    hold_sounds(true);
    screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    must(screen != nullptr, "an 800 by 600 screen");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    std::string why;
    if (!parse_replay(with_checksum(input_text(data, size)), replay, why)) return 0;
    if (replay.frames.size() > MAX_FRAMES) replay.frames.resize(MAX_FRAMES);
    race_beside(replay, play_back(replay));
    return 0;
}
