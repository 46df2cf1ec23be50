// The boundary between the game's rules and what runs them: every entry point and hook that
// src/platform and src/kept may use (the tests, benchmarks and tools use them too, beside the
// rules' own headers), each with who calls or sets it and when. The outside reads the game globals
// and draws with the rules' primitives, but changes the game's state only through these (or by
// kept/race_state.cpp putting a race's start back). A new way in or out is declared here alone.
// They are defined with the part of the rules they belong to: the frame's in game/frame.cpp,
// leave_race and frames_before_curtain in game/race.cpp, the player's choices in
// state/globals.cpp, the hooks and the see-through drawing in render/, the sounds and their spy in
// assets/audio.cpp.
//
// Besides these, the platform and kept files call a few rule-side functions of the subsystems'
// own headers, which are the same for them as for the rules:
//   the files and the sound device, at start-up and shut-down (platform/run.cpp):
//     load_assets_start/finish/stop (assets/assets.h), open_audio, load_crash, close_audio
//     (assets/audio.h)
//   the sound held while paused (platform/pause.cpp): pause_sound (assets/audio.h)
//   the cars heard after each frame (platform/hear_car.cpp, car_sound.cpp): sounds_held
//     (assets/audio.h), ENGINE_VOICES and engine_pitch (assets/engine_voices.h), held
//     (state/keys.h)
//   the game keys where they lie on the keyboard (platform/pads.cpp, kept/replay.cpp):
//     scancode_of, kind_key (state/keys.h)
//   the random engine's whole state (kept/race_state.cpp): save_random, load_random
//     (state/random.h)
#pragma once

#include <SDL.h>
#include <string>

#include "assets/files.h"
#include "state/globals.h" // the game's state, read from outside; racing() stands beside the states

struct SceneryDraw; // scene/scenery.h

// ---- The frame: what the outside runs -----------------------------------------------------------

// what the frame asks of the platform
enum FrameResult {
    FRAME_SHOW, // present the frame and go on
    FRAME_END,  // the game is over: shut down with success, without presenting this frame
    FRAME_FAIL, // a file could not be loaded: say frame_error and end with failure
};

// The game's own start-up once the files are loaded: board tables, course, start grid, the
// background's place, the title. platform/run.cpp once; tests, benchmarks and tools, as often as
// they want a fresh game.
void start_game();

// One frame drawn onto the 800 by 600 `screen`, its state handlers run with the keyboard snapshot
// `key` (indexed by scan code, 1 while held). platform/run.cpp every frame that is not paused.
FrameResult run_frame(SDL_Surface* screen, const Uint8* key);

// The same frame's rules without a picture: the countdown's, the race's and the goal's handlers
// with no screen, no road, scene, HUD or additions, and the background left where it is.
// kept/ghost.cpp, replaying a best race at a countdown. Not for car select (its boxes need one).
FrameResult run_frame_unseen(const Uint8* key);

// ---- The game's state as the outside sees and changes it ----------------------------------------

// Whether a race runs, now or in a given state: racing() and racing(state), beside the states in
// state/globals.h. kept/recorder.cpp, kept/ghost.cpp and kept/race_keeping.cpp ask it around
// frames; platform/pads.cpp maps the driving buttons by it; platform/pause.cpp allows a subset.

// The race given up or cut short: the music stops and the title shows from the next frame, its
// frame counter at 0. platform/pause.cpp when Q abandons a race; kept/recorder.cpp when a played
// back race ends anywhere but on the title.
void leave_race();

// In the closing sequence (the goal of the last kind to finish), how many frames from the next on
// are drawn before the first with the curtain over the whole screen: 0 when the next one has it,
// as has every one after it to the end; -1 outside the closing sequence. platform/closing.cpp
// after each frame, to make the curtain's finer picture in time and give back what it hides.
int frames_before_curtain();

// the player's own choices that a race's start replaces: the chosen car kind and the finished flags
struct PlayerChoices {
    int mycar;
    int finished[CAR_KINDS];
};
// kept/recorder.cpp before a kept race is played back, and put back when it ends
PlayerChoices take_player_choices();
void put_player_choices(const PlayerChoices& choices);

// (a race's start is taken and put back by kept/race_state.cpp, which owns the list of its values)

// ---- What the rules ask of the platform during a frame ------------------------------------------

// the closing sequence (game/race.cpp) asks for the end; run_frame then gives FRAME_END
void request_end();
// a music file that cannot be loaded (game/race.cpp) ends the game; run_frame then gives
// FRAME_FAIL and platform/run.cpp says frame_error
void fail_frame(const std::string& why);
extern std::string frame_error;

// ---- Hooks the outside sets; none when null -----------------------------------------------------

// Drawn last on a frame that is shown, given its screen and the game's state when it began.
// kept/race_keeping.cpp sets kept/extras.cpp's draw_extras at start-up and clears it at shut-down.
extern void (*frame_extras)(SDL_Surface* screen, int state_before);

// Drawn on view board i (1 to 119), course board n, the far edge of its strip at (ux, uy), uw
// wide: after the rivals on it, before the player's car. kept/race_keeping.cpp sets
// kept/ghost.cpp's draw_ghost at start-up and clears it at shut-down.
extern void (*board_extras)(SDL_Surface* screen, int i, int n, double ux, double uy, double uw);

// For board_extras: a half-transparent picture standing on (x, y) at scale `sc`, as draw_obj
// draws it. It covers nothing, so the road scene's marking pass passes over it, and it draws
// every pixel of its own (nearer drawings then cover it). kept/ghost.cpp's draw_ghost.
void draw_see_through(SDL_Surface* screen, SDL_Surface* img, double x, double y, double sc);

// While held, every sound call of assets/audio.h that makes a sound or touches the music does
// nothing (loading succeeds) and is not told to sound_spy; gives the setting it replaces.
// kept/ghost.cpp around the best race replayed unseen; benchmarks.
bool hold_sounds(bool held);

// Told each crash sound the game plays (not while sounds are held): platform/pads.cpp rumbles
// the pads with it.
extern void (*crash_hook)();

// ---- Spies, set by tests and benchmarks only -------------------------------------------------

// every call of assets/audio.h that makes a sound or touches the music
enum SoundCall { SOUND_CRASH, MUSIC_LOAD, MUSIC_PLAY_REPEAT, MUSIC_PLAY_ONCE, MUSIC_STOP };
extern void (*sound_spy)(SoundCall call, const char* path);
// every drawing of the scenery on the road (scene/scenery.h says what each holds)
extern void (*scenery_spy)(const SceneryDraw&);
// every text drawn, at its centre
extern void (*text_spy)(const char* txt, double x, double y);
