// The game's run: start-up, the window's modes and the frame loop around the game's frame.

#include "platform/run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <string>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "assets/assets.h"
#include "assets/audio.h"
#include "assets/check.h"
#include "kept/bests.h"
#include "platform/data_dir.h"
#include "kept/extras.h"
#include "game/frame.h"
#include "platform/frame_log.h"
#include "kept/ghost.h"
#include "game/globals.h"
#include "platform/pacing.h"
#include "platform/pads.h"
#include "platform/pause.h"
#include "platform/present.h"
#include "kept/recorder.h"
#include "platform/waiting.h"
#include "render/scenery.h"

namespace {

Presenter presenter;
FrameLog frame_log;
Pause pausing; // the pause around the game's frames
Pads pads;
Records records; // the kept records, and the races followed for them
RaceWatch watch;
Recorder recorder; // every race, kept as last.replay and, when a best, as best-N.replay
Playback playback; // a kept race played in the game's place
Ghost ghost;       // of the best race with the kind raced

constexpr int PAUSED_WAIT_MS = 100; // while paused the screen is drawn again this often at most

void shut_down() {
    load_assets_stop();
    show_ghost(nullptr, nullptr);
    board_extras = nullptr;
    forget_ghost(ghost);
    if (pausing.on) end_pause(pausing);
    close_pads(pads);
    close_frame_log(frame_log);
    close_audio();
    close_presenter(presenter);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

int fail(const std::string& what) {
    std::fprintf(stderr, "tolvo-racer: %s\n", what.c_str());
    shut_down();
    return 1;
}

// Full screen keeps the 800 by 600 picture, scaled up with its shape kept. Leaving it, the window
// manager gives the window back its place and its size (it cannot be resized). The game asks for
// no size of its own then: a resize that reaches the window manager while the window is still
// full screen left it in the screen's corner after a quick burst of mode keys.
void set_full_screen(bool on) {
    SDL_SetWindowFullscreen(presenter.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// what an event does to the pause: Ctrl+Q asks for the end (false)
bool take_pause_event(const SDL_Event& e) {
    switch (pause_action(e, pausing.on, idx)) {
    case PAUSE_QUIT:
        return false;
    case PAUSE_START: {
        SDL_Surface* last = frame_target(presenter);
        if (last) start_pause(pausing, last);
        break;
    }
    case PAUSE_END:
        end_pause(pausing);
        break;
    case PAUSE_ABANDON:
        abandon_race(pausing);
        break;
    case PAUSE_NOTHING:
        break;
    }
    return true;
}

void say(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "tolvo-racer: %s\n", line.c_str());
}

void ready_ghost();
bool ghost_to_keep = false; // the ghost setting changed since the records were kept

// G shows or hides the ghost at once (made now when a race runs without one); the setting is kept
// with the records once no race runs, so no frame of a race waits on the disk
void toggle_ghost() {
    records.ghost = !records.ghost;
    ghost_to_keep = true;
    if (records.ghost && recorder.on && ghost.kind < 0) ready_ghost();
}

void keep_ghost_setting() {
    if (!ghost_to_keep) return;
    ghost_to_keep = false;
    std::string said;
    if (!save_records(records, said)) say(said);
}

// handles the pending events oldest first; false on a close request or Ctrl+Q
bool take_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || !take_pause_event(e)) return false;
        pad_event(pads, e, idx, mycar);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            window_resized(presenter);
        if (e.type != SDL_KEYDOWN) continue;
        SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F1)
            set_full_screen(true);
        else if (key == SDLK_F2 || key == SDLK_ESCAPE)
            set_full_screen(false);
        else if (key == SDLK_g && !e.key.repeat)
            toggle_ghost();
    }
    return true;
}

// SDL falls back to a driver that shows nothing when it finds no display; only a user who asks
// for one through SDL_VIDEODRIVER (to measure, say) gets it
bool no_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver ||
        (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
        return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || !SDL_strcasestr(asked, driver);
}

bool verbose() {
    const char* v = SDL_getenv("TOLVO_VERBOSE");
    return v && SDL_strcmp(v, "1") == 0;
}

// the lap times as the HUD shows them, for TOLVO_VERBOSE=1
void say_laps(const char* what) {
    if (!verbose()) return;
    std::string line = std::string(what) + ", laps";
    for (const std::string& t : laptime)
        line += " " + t;
    say(line);
}

// a race recorded to its end, or left: kept; the first failure to keep one is told
void keep_race() {
    say_laps("race over");
    forget_ghost(ghost);
    static bool told = false;
    std::string error;
    if (!keep_recording(recorder, watch.news.race, error) && !told) {
        say("cannot keep the replay: " + error);
        told = true;
    }
}

// the ghost of the kind's best race, when one is kept: at a countdown's start, or when G shows it
void ready_ghost() {
    std::string path = best_replay_path(mycar), error;
    Replay best;
    if (path.empty() || access(path.c_str(), F_OK) != 0) return;
    if (load_replay(path, best, error))
        prepare_ghost(ghost, best);
    else
        say("no ghost: " + error);
    if (verbose() && ghost.kind >= 0)
        say("the ghost follows " + path + " (" + std::to_string(ghost.path.size()) + " frames)");
}

void finish_playback() {
    say_laps("replay over");
    end_playback(playback);
}

// The keys of the frame to run: the kept race's while one plays, else the keyboard's and the
// pads', recorded while a race is.
void frame_keys(Uint8 (&keys)[SDL_NUM_SCANCODES]) {
    if (playback.on) {
        if (playback_keys(playback, keys)) return;
        finish_playback();
    }
    merge_pads(pads, SDL_GetKeyboardState(nullptr), keys, idx);
    if (record_before(recorder, keys) == RECORD_ENDED) keep_race();
    ghost.frame = recorder.on ? int(recorder.replay.frames.size()) - 1 : -1;
}

// after a frame begun in `state_before`, run with `played` keys of a kept race or not
FrameResult after_frame(FrameResult r, int state_before, bool played) {
    if (!racing()) keep_ghost_setting();
    if (played) { // the end of a kept race: the title, even after the closing sequence
        if (r == FRAME_END || !racing()) {
            finish_playback();
            return r == FRAME_FAIL ? r : FRAME_SHOW;
        }
        return r;
    }
    std::string said;
    if (watch_after(watch, records) && !save_records(records, said)) say(said);
    switch (record_after(recorder, state_before)) {
    case RECORD_STARTED:
        if (records.ghost) ready_ghost();
        break;
    case RECORD_ENDED:
        keep_race();
        break;
    case RECORD_NOTHING:
        break;
    }
    return r;
}

} // namespace

int run_game(const Options& options) {
    std::string error;
    if (!open_frame_log(frame_log, SDL_getenv("TOLVO_FRAME_LOG"), error))
        return fail("cannot write the frame log " + error);
    // the game's files are named from their folder, which becomes the working folder; names the
    // player gave (the frame log's, a race to play back) are taken before
    Replay replay;
    if (!options.replay.empty() && !load_replay(options.replay, replay, error)) return fail(error);
    std::string data_dir;
    if (!find_data_dir(options.data_dir, program_dir(), data_dir, error)) return fail(error);
    if (chdir(data_dir.c_str()) != 0) return fail(data_dir + ": cannot enter the folder");
#ifdef __GLIBC__
    // Large blocks from the heap rather than fresh pages of their own: a picture decoded at
    // start-up then reuses the memory of the one decoded before it, which costs far fewer page
    // faults (a tenth of the loading time where faults are dear, as on a virtual machine).
    mallopt(M_MMAP_THRESHOLD, int(PICTURE_MAX_BYTES));
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    if (no_display())
        return fail("no display found: set DISPLAY (X11) or WAYLAND_DISPLAY to the screen to "
                    "play on");
    if (TTF_Init() != 0) return fail(TTF_GetError());
    if (!open_pads(pads) && verbose()) // the keyboard alone then
        std::fprintf(stderr, "tolvo-racer: no gamepads (%s)\n", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);

    // The files load on worker threads while this one opens the sound and the window (SDL's
    // video stays on this thread); a broken file is named only once the files before it in the
    // game's order have loaded.
    load_assets_start();
    if (!options.mute) open_audio(); // else silent, as without a sound device
    std::string crash_error;
    bool crash_loaded = load_crash(crash_error);
    if (!open_presenter(presenter, "Tolvo Racer", error)) return fail(error);
    if (options.full_screen) set_full_screen(true);
    if (verbose())
        std::fprintf(stderr, "tolvo-racer: presenting through %s\n", presenter.how.c_str());
    if (!load_assets_finish(error)) return fail("cannot load " + error);
    if (!crash_loaded) return fail("cannot load " + crash_error);
    start_game();
    std::string said;
    load_records(records, said);
    if (!said.empty()) std::fprintf(stderr, "tolvo-racer: %s\n", said.c_str());
    show_extras_of(&records, &watch);
    frame_extras = draw_extras;
    show_ghost(&ghost, &records.ghost);
    board_extras = draw_ghost;
    if (!options.replay.empty() && !start_playback(playback, replay))
        return fail(options.replay + ": the race cannot be taken up");

    sharpen_sleeps();
    Pacer pacer;
    for (;;) {
        log_frame_start(frame_log, steady_seconds());
        if (!take_events()) break;
        SDL_Surface* screen = frame_target(presenter);
        if (!screen) return fail(SDL_GetError());
        if (pausing.on) { // no frame runs: the pause screen until an event comes
            draw_pause(screen, pausing);
            present_frame(presenter);
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
            continue;
        }
        Uint8 keys[SDL_NUM_SCANCODES];
        frame_keys(keys);
        bool played      = playback.on;
        int state_before = idx;
        watch_before(watch);
        FrameResult r = after_frame(run_frame(screen, keys), state_before, played);
        if (r == FRAME_FAIL) return fail(frame_error);
        if (r == FRAME_END) break;
        present_frame(presenter);
        double now = steady_seconds();
        log_presented(frame_log, now);
        if (pace(pacer, now) > 0) {
            if (wake_time(pacer) > now) {
                sleep_until(wake_time(pacer));
                woke(pacer, steady_seconds());
            }
            spin_until(pacer.beat);
        }
    }
    if (recorder.on && !playback.on) { // closed mid-race: the race so far is kept
        recorder.on = false;
        keep_race();
    }
    keep_ghost_setting();
    shut_down();
    return 0;
}
