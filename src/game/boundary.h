// The boundary between the game's rules and what runs them (src/platform, src/kept and main;
// src/system, where the game meets the operating system, lies under the rules and them alike):
// every way in and out, each with who calls or sets it and when. Declared here: what the frame
// and the race give (defined in game/). Declared beside their definitions lower down, and named
// in the list below: the hooks and spies of the sounds (assets/audio.h), the texts and the road
// scene (scene/draw.h, scene/scenery.h), included here. The outside changes the game's state only
// through these (or by kept/race_state.cpp putting a race's start back).
//
// The rules lie in layers, each folder including only from those below it: state (what every
// rule reads), course, render (pixels, the view, the pictures' memory), assets (the files and the
// sound), cars, scene (the road scene and the texts), game (the states and the frame).
//
// The rule headers the outside includes, each on a line "// * folder/file.h:" and none but these
// (tests/test_layout.cpp holds the outside to this list, and the list to what the outside
// includes; the tests, benchmarks and tools may include any rule header):
// * game/boundary.h: this file. platform/run/start_up.cpp, frame_loop.cpp, events.cpp,
//     shut_down.cpp, closing.cpp, pause.cpp, follow_settings.cpp, platform/screens/extras.cpp (the
//     curtain's coming); kept/ghost.cpp, race_keeping.*, recorder.h, frame_news.cpp
// * state/globals.h: the game's state, read: idx and racing(), the states, tmr, laps, laptime,
//     mycar, FINISHED, every_kind_finished, LAPS (platform/run/events.cpp, frame_loop.cpp,
//     hear_car.cpp, menu_music.cpp, pads.cpp, loop_keys.cpp, remap.cpp, settings_screen.cpp,
//     records_screen.cpp, follow_settings.cpp; platform/screens/extras.cpp, ghost.cpp,
//     race_keeping.cpp, recorder.cpp, bests.h, records.h, frame_news.h);
//     every value of a race's start written back (kept/race_state.cpp)
// * state/keys.h: the game keys where they lie on the keyboard, scancode_of, kind_key, key_place,
//     held, presses (platform/input/pads.cpp, remap.*, hear_car.cpp, loop_keys.cpp, pause.cpp,
//     settings_screen.cpp, records_screen.cpp, start_up.cpp; kept/replay.cpp)
// * state/random.h: the random engine's whole state, save_random, load_random, random_state_ok,
//     RANDOM_WORDS (kept/race_state.cpp, recorder.h)
// * state/clock.h: time_str, a time as the race clock shows it (platform/screens/extras.cpp,
//     platform/screens/records_screen.cpp)
// * course/course.h: CMAX and course_board (kept/race_state.cpp, ghost.cpp;
//     platform/sound/hear_car.cpp)
// * render/view.h: VIEW_W, VIEW_H and CENTRE_X, the picture as designed
//     (platform/window/frame_layout.h, every screen of platform/screens); view_left, view_right
//     and view_of (platform/screens/extras.cpp); picture_width, height_scale and widest_width,
//     the picture's width at a height (platform/window/frame_layout.cpp, window_size.cpp;
//     platform/run/detail.cpp); as_screen, which makes a target a screen, drawn at its height's
//     scale: each frame platform/window/frame_surfaces.cpp makes, handed to run_frame, the
//     screens and frame_extras (a target not marked is a picture, at scale 1)
// * render/pixels.h: pixel_row, pixel_of, argb_layout (platform/window/present.cpp,
//     frame_surfaces.cpp, stretch.cpp, backdrop.cpp; kept/ghost.cpp)
// * render/wide.h: vector_level and between_rows (platform/window/stretch.cpp)
// * render/taps.h: the filter's taps, tap_for (platform/window/stretch.cpp)
// * render/board.h: BOARD_W, the road's width on a view board (kept/ghost.cpp)
// * render/key_names.h: fit_key_names, key_name, LINE_MARGIN (platform/screens/pause.cpp,
//     settings_screen.cpp; platform/screens/extras.cpp)
// * render/kept_pictures.h: the pictures' memory, limit_kept_pool, kept_pool_limit,
//     LEAST_KEPT_PAGES and MAX_KEPT_PAGES (platform/run/closing.cpp around the curtain,
//     platform/screens/backdrop.cpp around its copy of the scene)
// * render/scaler.h: ready_later_detail, the curtain's finer picture made
//     (platform/run/closing.cpp); prepare_picture, share_faded and free_picture, the ghost's
//     faded cars (kept/ghost.cpp)
// * assets/files.h: CAR_KINDS and CAR_FRAMES (platform/input/pads.cpp, car_sound.h,
//     records_screen.h; kept/ghost.h, records.h)
// * assets/assets.h: the fonts and pictures (fnt_*: every screen of platform/screens; img_car:
//     platform/screens/records_screen.cpp, extras.cpp, kept/ghost.cpp; img_maku:
//     platform/run/closing.cpp); load_assets_start, load_assets_finish and load_assets_stop
//     (platform/run/start_up.cpp, and shut_down.cpp at an early end); drop_detail_but_curtain
//     (platform/run/closing.cpp once the curtain is down)
// * assets/detail_loading.h: the finer pictures a larger window needs, loaded on a thread:
//     start_loading_detail, loading_detail, take_loaded_detail, end_detail_threads
//     (platform/run/detail.cpp, shut_down.cpp)
// * assets/audio.h: open_audio and load_crash at start-up (platform/sound/sound_loading.cpp),
//     close_audio at shut-down; set_volumes and play_crash when the player's volumes change;
//     crash_hook, set at start-up (platform/run/start_up.cpp, events.cpp, shut_down.cpp);
//     pause_sound (platform/screens/pause.cpp); sounds_held (platform/sound/hear_car.cpp); audio_on
//     (platform/sound/car_sound.cpp); hold_sounds (kept/ghost.cpp, below)
// * assets/engine_voices.h: ENGINE_VOICES, engine_pitch and the voices' files, the cars heard
//     after each frame (platform/sound/hear_car.cpp, car_sound.cpp)
// * assets/check.h: PICTURE_MAX_BYTES (platform/run/start_up.cpp), check_ogg
//     (platform/sound/car_sound.cpp), png_crc (kept/replay.cpp)
// * assets/scaled_faces.h: open_faces_at, the faces opened for the frame's scale where the
//     window's size changes (platform/window/present.cpp)
// * cars/cars.h: CAR, KINDS, HOVER_KIND and kind_number (platform/screens/extras.cpp,
//     sound/hear_car.h; kept/records.cpp, recorder.cpp, settings_file.cpp); car_x, car_y, car_lr,
//     PLCAR_Y, player_y and player_board (kept/ghost.cpp); ROAD_LEFT, ROAD_RIGHT
//     (platform/sound/hear_car.cpp); every car's value of a race's start written back
//     (kept/race_state.cpp)
// * scene/draw.h: draw_text and its colours (every screen of platform/screens,
//     platform/window/frame_surfaces.cpp), draw_obj (platform/screens/records_screen.cpp,
//     extras.cpp)
// * scene/road.h: project_road and draw_road, the whole road scene
//     (platform/screens/backdrop.cpp, a copy of the scene behind the screens)
// * scene/scenery.h: draw_board_things (platform/screens/backdrop.cpp); board_extras (below);
//     draw_see_through, and a car's place on a board: on_board, car_scale, car_lift
//     (kept/ghost.cpp)
#pragma once

#include <SDL.h>
#include <string>

#include "assets/audio.h"  // hold_sounds, crash_hook, sound_spy
#include "assets/files.h"  // CAR_KINDS
#include "scene/draw.h"    // text_spy
#include "scene/scenery.h" // board_extras, draw_see_through, scenery_spy
#include "state/globals.h" // the game's state, read from outside; racing() stands beside the states

// ---- The frame: what the outside runs -----------------------------------------------------------

// what the frame asks of the platform
enum FrameResult {
    FRAME_SHOW, // present the frame and go on
    FRAME_END,  // the game is over: shut down with success, without presenting this frame
    FRAME_FAIL, // a file could not be loaded: say frame_error and end with failure
};

// The game's own start-up once the files are loaded: board tables, course, start grid, the
// background's place, the title. platform/run/start_up.cpp once; tests, benchmarks and tools, as
// often as they want a fresh game.
void start_game();

// One frame drawn onto `screen`, its state handlers run with the keyboard snapshot `key` (indexed
// by scan code, 1 while held). The rules place everything in their 800 by 600 coordinates; the
// screen is 600 rows high, or on the sharp picture taller and marked a screen by its maker
// (as_screen), and render/view.h maps the one onto the other by the screen's size and that mark
// alone. platform/run/frame_loop.cpp every frame that is not paused.
FrameResult run_frame(SDL_Surface* screen, const Uint8* key);

// The same frame's rules without a picture: the countdown's, the race's and the goal's handlers
// with no screen, no road, scene, HUD or additions, and the background left where it is.
// kept/ghost.cpp, replaying a best race at a countdown. Not for car select (its boxes need one).
FrameResult run_frame_unseen(const Uint8* key);

// ---- The game's state as the outside sees and changes it ----------------------------------------

// Whether a race runs, now or in a given state: racing() and racing(state), beside the states in
// state/globals.h. kept/recorder.cpp, kept/ghost.cpp and kept/race_keeping.cpp ask it around
// frames; platform/input/pads.cpp maps the driving buttons by it; platform/screens/pause.cpp allows
// a subset.

// The race given up or cut short: the music stops and the title shows from the next frame, its
// frame counter at 0. platform/screens/pause.cpp when Q abandons a race; kept/recorder.cpp when a
// played back race ends anywhere but on the title.
void leave_race();

// In the closing sequence (the goal of the last kind to finish), how many frames from the next on
// are drawn before the first with the curtain over the whole screen: 0 when the next one has it,
// as has every one after it to the end; -1 outside the closing sequence. Read into each frame's
// news (kept/frame_news.cpp) before and after it: platform/run/closing.cpp makes the curtain's
// finer picture in time and gives back what it hides, the notices leave the curtain alone.
int frames_before_curtain();

// the player's own choices that a race's start replaces: the chosen car kind and the finished flags
struct PlayerChoices {
    int mycar;
    int finished[CAR_KINDS];
};
// kept/recorder.cpp before a kept race is played back, and put back when it ends;
// platform/run/follow_settings.cpp to put in the car the settings choose. Defined in game/race.cpp.
PlayerChoices take_player_choices();
void put_player_choices(const PlayerChoices& choices);

// (a race's start is taken and put back by kept/race_state.cpp, which owns the list of its values)

// ---- What the rules ask of the platform during a frame ------------------------------------------

// the closing sequence (game/race.cpp) asks for the end; run_frame then gives FRAME_END
void request_end();
// a music file that cannot be loaded (game/race.cpp) ends the game; run_frame then gives
// FRAME_FAIL and platform/run/frame_loop.cpp says frame_error
void fail_frame(const std::string& why);
extern std::string frame_error;

// ---- Hooks the outside sets; none when null -----------------------------------------------------

// Drawn last on a frame that is shown, given its screen and the game's state when it began.
// kept/race_keeping.cpp sets platform/screens/extras.cpp's draw_extras at start-up and clears it at
// shut-down.
extern void (*frame_extras)(SDL_Surface* screen, int state_before);

// Declared beside their definitions:
//   board_extras, drawn on each view board (scene/scenery.h): kept/race_keeping.cpp sets
//     kept/ghost.cpp's draw_ghost at start-up and clears it at shut-down; draw_ghost draws with
//     draw_see_through (scene/scenery.h)
//   hold_sounds (assets/audio.h): kept/ghost.cpp around the best race replayed unseen
//   crash_hook (assets/audio.h): told each crash sound; platform/run/start_up.cpp sets its
//   crash_felt,
//     which rumbles the pads (platform/input/pads.cpp), at start-up and clears it at shut-down
//   the spies, set by tests and benchmarks only: sound_spy (assets/audio.h), scenery_spy
//     (scene/scenery.h), text_spy (scene/draw.h)
