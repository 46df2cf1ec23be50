// The game's run: start-up, the frame loop around the game's frame (events, the window's modes,
// the pause, presenting and pacing) and shut-down.

#include "platform/run/run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "assets/assets.h"
#include "assets/audio.h"
#include "assets/check.h"
#include "assets/detail_loading.h"
#include "game/boundary.h"
#include "kept/race_keeping.h"
#include "kept/replay.h"
#include "kept/settings.h"
#include "platform/input/loop_keys.h"
#include "platform/input/pads.h"
#include "platform/input/remap.h"
#include "platform/run/closing.h"
#include "platform/run/follow_settings.h"
#include "platform/run/pacing.h"
#include "platform/screens/extras.h"
#include "platform/screens/notices.h"
#include "platform/screens/pause.h"
#include "platform/screens/records_screen.h"
#include "platform/screens/settings_screen.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/hear_car.h"
#include "platform/sound/loudness.h"
#include "platform/sound/sound_loading.h"
#include "platform/window/present.h"
#include "platform/window/window_size.h"
#include "render/view.h"
#include "state/globals.h"
#include "state/keys.h"
#include "system/data_dir.h"
#include "system/display_lost.h"
#include "system/frame_log.h"
#include "system/no_compose.h"
#include "system/say.h"
#include "system/waiting.h"
#include "system/watchdog.h"

namespace {

Presenter presenter;
FrameLog frame_log;
Pause pausing; // the pause around the game's frames
Pads pads;
RaceKeeping keeping; // the records, the races recorded and played back, the ghost
Settings settings;   // the player's, kept between sittings
SettingsScreen settings_screen;
RecordsScreen records_screen;
HeldOver held_over; // keys held from a race onto the title
Notices notices;
CarEar ear;                // what the player hears of the cars
Closing closing;           // the closing sequence's memory
WindowWatch window_watch;  // the window's size out of full screen: the game's or the player's
int detail_asked      = 0; // the finest set of pictures asked for in this run (0: none yet)
double detail_started = 0; // when the loading of the set asked for last began

constexpr int PAUSED_WAIT_MS = 100; // while paused the screen is drawn again this often at most
// At the close, how long the records may wait for another copy of the game holding their lock:
// half the time the watchdog gives the loop to answer a request to end, less the settings' own
// wait before them; the rest for the files.
constexpr int CLOSE_LOCK_WAIT_MS = int(ANSWER_WITHIN * 1000) / 2 - SETTINGS_CLOSING_WAIT_MS;

void shut_down() {
    watchdog_answered(); // the loop is over: shutting down may take its time
    keep_when_display_lost(nullptr);
    crash_hook = nullptr;
    load_assets_stop();
    end_detail_threads();
    end_sound_loading();
    show_extras_of(nullptr, nullptr);
    frame_extras = nullptr;
    stop_keeping(keeping);
    if (pausing.on) end_pause(pausing);
    close_settings(settings_screen);
    close_records(records_screen);
    close_pads(pads);
    close_frame_log(frame_log);
    close_audio();
    free_car_sounds(); // the device closed: the sound callback holds none of them
    close_presenter(presenter);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    stop_watchdog();
}

// says `what` and shuts down: the exit status of a failed run
int fail(const std::string& what) {
    say(what);
    shut_down();
    return 1;
}

// Full screen keeps the game's picture, scaled up with its shape kept. Leaving it, the window
// manager gives the window back its place and its size. The game asks for no size of its own
// then: a resize that reaches the window manager while the window is still full screen left it in
// the screen's corner after a quick burst of mode keys. A size the window is to take (the view
// changed in full screen) waits until the window manager has given the window back
// (window_changed).
void set_full_screen(bool on) {
    SDL_SetWindowFullscreen(presenter.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool full_screen() {
    return (SDL_GetWindowFlags(presenter.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The display the window is on (or the first) as a whole, or its usable area (less its panels),
// in the screen's units; 0 by 0 where unknown.
SDL_Rect display_bounds(bool usable) {
    int display = presenter.window ? SDL_GetWindowDisplayIndex(presenter.window) : 0;
    if (display < 0) display = 0;
    SDL_Rect r = {0, 0, 0, 0};
    int failed =
        usable ? SDL_GetDisplayUsableBounds(display, &r) : SDL_GetDisplayBounds(display, &r);
    return failed ? SDL_Rect{0, 0, 0, 0} : r;
}

// the window's size at start: the player's, within the usable area, or the game's own for the
// desktop and the view
SDL_Point starting_size(bool wide) {
    SDL_Rect usable = display_bounds(true), desktop = display_bounds(false);
    if (settings.window_w > 0)
        return kept_size(settings.window_w, settings.window_h, usable.w, usable.h);
    return opening_size(usable.w, usable.h, desktop.w, desktop.h, wide);
}

// the window took w by h: laid out anew, and out of full screen its size followed
void window_took(int w, int h) {
    window_resized(presenter);
    if (full_screen()) return;
    SDL_Rect desktop = display_bounds(false);
    SDL_Point give   = window_changed(window_watch, {w, h}, {desktop.w, desktop.h}, SDL_GetTicks());
    if (give.x > 0) SDL_SetWindowSize(presenter.window, give.x, give.y);
}

// the player's size, kept with the settings once it has settled, or at once when `closing`
void keep_window_size(bool closing) {
    SDL_Point chosen = settled_choice(window_watch, SDL_GetTicks(), closing);
    if (chosen.x > 0) window_chosen(chosen.x, chosen.y);
}

// what an event does to the pause: Ctrl+Q asks for the end (false)
bool take_pause_event(const SDL_Event& e) {
    switch (pause_action(e, pausing.on, idx, settings)) {
    case PAUSE_QUIT:
        return false;
    case PAUSE_START: {
        SDL_Surface* last = frame_target(presenter);
        if (last) start_pause(pausing, last, keeping.playback.on);
        break;
    }
    case PAUSE_END:
        end_pause(pausing);
        break;
    case PAUSE_ABANDON: {
        abandon_race(pausing);
        Said said;
        if (keeping.playback.on) stop_playing_back(keeping, said); // the player's keys again
        say_all(said);
        break;
    }
    case PAUSE_NOTHING:
        break;
    }
    return true;
}

// a crash: the pads rumble
void crash_felt() { rumble_pads(pads, SDL_GetTicks()); }

// the settings as they stand now, heard and used at once
void use_settings() {
    set_volumes(volume_share(settings.music, VOLUME_STEPS),
                volume_share(settings.effects, VOLUME_STEPS));
    set_car_volume(volume_share(settings.effects, VOLUME_STEPS));
    pads.rumble = settings.rumble;
    show_keys_of(settings);
    keeping.records.ghost = settings.ghost;
}

// The detail the pictures need on this screen: its full screen's scale (0 for none), the 4:3
// picture as large as it is drawn there (1.8 on 1920 by 1080, within the sharp frame's most
// pixels on a larger screen), and the set there is for it, rounded up; none (1) for the classic
// picture or a screen of unknown size.
struct Needed {
    int detail;
    double scale;
};

Needed detail_needed() {
    int display = presenter.window ? SDL_GetWindowDisplayIndex(presenter.window) : 0;
    SDL_DisplayMode mode;
    if (!presenter.sharp || SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return {1, 0};
    double scale = height_scale(sharp_drawn(mode.w, mode.h, false).y);
    for (int d : DETAILS)
        if (scale <= d) return {scale > 1 ? d : 1, scale};
    return {DETAILS[std::size(DETAILS) - 1], scale};
}

// the view the player chose on the settings screen, from the next frame on: the window keeps its
// height and takes the view's shape (the desktop's, in the wide view)
void change_view(bool wide) {
    set_wide_view(presenter, wide);
    SDL_Rect desktop = display_bounds(false);
    SDL_Point size =
        view_changed(window_watch, wide, desktop.w, desktop.h, full_screen(), SDL_GetTicks());
    if (size.x > 0) SDL_SetWindowSize(presenter.window, size.x, size.y);
}

// The pictures as finely drawn as the picture in force needs on this screen, loading from the
// first time it needs them, on their own thread (a set that cannot be had is asked for once in a
// run); until they are taken (take_finer_pictures) the frames draw from the pictures at their own
// size. A set needed while another loads is asked for once that one is taken.
void load_needed_detail() {
    if (loading_detail()) return;
    Needed needed = detail_needed();
    if (needed.detail <= detail_asked) return;
    detail_asked   = needed.detail;
    detail_started = steady_seconds();
    start_loading_detail(needed.detail, needed.scale);
}

// Between two frames, here on the loop's thread: the finer pictures, once loaded, given to the
// pictures all at once (a swap each), so no frame draws from half a set.
void take_finer_pictures() {
    double start = steady_seconds();
    int detail   = 1;
    std::string said;
    if (!take_loaded_detail(detail, said)) return;
    double given = steady_seconds() - start;
    if (!said.empty()) say(said);
    char line[128];
    std::snprintf(line, sizeof line,
                  "pictures drawn at %dx their own size (loaded in %d ms, "
                  "given to the pictures in %.2f ms)",
                  detail, int((start - detail_started) * 1000 + 0.5), given * 1000);
    say_verbose(line);
    load_needed_detail(); // a finer set needed meanwhile
}

// the picture the player chose on the settings screen, laid out anew from the next frame on
void change_picture(bool sharp) {
    presenter.sharp = sharp;
    window_resized(presenter);
    load_needed_detail();
}

// leaves the settings screen, keeping the settings as they stand
void leave_settings() {
    close_settings(settings_screen);
    std::string message;
    if (!save_settings(settings, message) && !message.empty()) say(message);
}

// what an event does to the settings screen: true when it is the screen's (it is open, or has
// just opened)
bool take_settings_event(const SDL_Event& e) {
    bool was_on = settings_screen.on;
    int effects = settings.effects;
    bool wide   = view_in_force(settings_screen, settings);
    bool sharp  = sharp_in_force(settings_screen, settings);
    switch (settings_event(settings_screen, settings, e, idx)) {
    case SETTINGS_OPEN:
        open_settings(settings_screen);
        break;
    case SETTINGS_VOLUME:
        use_settings();
        if (settings.effects != effects) play_crash(); // the new volume, heard at once
        break;
    case SETTINGS_CHANGED:
        use_settings();
        break;
    case SETTINGS_CLOSE:
        leave_settings();
        break;
    case SETTINGS_NOTHING:
        break;
    }
    if (view_in_force(settings_screen, settings) != wide) change_view(!wide);
    if (sharp_in_force(settings_screen, settings) != sharp) change_picture(!sharp);
    return was_on || settings_screen.on;
}

// what an event does to the records screen: true when it is the screen's (it is open, or has just
// opened)
bool take_records_event(const SDL_Event& e) {
    bool was_on = records_screen.on;
    switch (records_event(records_screen, e, idx)) {
    case RECORDS_OPEN: {
        bool kept[CAR_KINDS];
        for (int kind = 0; kind < CAR_KINDS; kind++)
            kept[kind] = best_race_kept(kind) || keeping.best_races[kind].waits;
        open_records(records_screen, mycar, kept);
        break;
    }
    case RECORDS_WATCH: {
        Said said;
        if (watch_best_race(keeping, records_screen.kind, said)) close_records(records_screen);
        say_all(said);
        break;
    }
    case RECORDS_CLOSE:
        close_records(records_screen);
        break;
    case RECORDS_NOTHING:
        break;
    }
    return was_on || records_screen.on;
}

// handles the pending events oldest first; false on a close request, a request to end by a
// signal or Ctrl+Q
bool take_events() {
    if (end_asked()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || !take_pause_event(e)) return false;
        // the event is a screen's: the settings', or the records' (one open at a time)
        bool settings_own = !records_screen.on && take_settings_event(e);
        if (!settings_own) settings_own = take_records_event(e);
        pad_event(pads, e, idx, mycar);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            window_took(e.window.data1, e.window.data2);
        LoopKey asked = loop_key(e, idx, settings_own);
        if (asked == LOOP_FULL_SCREEN || asked == LOOP_WINDOW)
            set_full_screen(asked == LOOP_FULL_SCREEN);
        else if (asked == LOOP_CAR_BEFORE || asked == LOOP_CAR_AFTER)
            choose_next_car(pads, mycar, asked == LOOP_CAR_BEFORE ? -1 : +1); // as the d-pad does
        else if (asked == LOOP_GHOST) {
            Said said;
            toggle_ghost(keeping, said);
            notify(notices, keeping.records.ghost ? "Ghost on" : "Ghost off");
            say_all(said);
        }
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

// the player's keys: the keyboard's, its race controls on the player's keys, with what the pads
// press in the game's state now, less what was held from a race onto the title
void read_players_keys(Uint8* keys) {
    Uint8 keyboard[SDL_NUM_SCANCODES];
    remap_keys(settings.keys, SDL_GetKeyboardState(nullptr), keyboard, idx);
    merge_pads(pads, keyboard, keys, idx);
    hold_over(held_over, keys, idx);
}

// one frame onto `screen`, with what is kept before and after it
FrameResult kept_frame(SDL_Surface* screen) {
    Uint8 keys[SDL_NUM_SCANCODES];
    Said said;
    keep_before_frame(keeping, keys, read_players_keys, said);
    say_all(said);
    said.clear();
    int before_curtain = frames_before_curtain();
    FrameResult r      = keep_after_frame(keeping, run_frame(screen, keys), said);
    follow_closing(closing, !keeping.played); // a kept race played back goes on to the title
    hear_car(ear, keys);
    if (r == FRAME_SHOW) draw_notices(screen, notices, keeping.played, before_curtain);
    follow_settings(settings, keeping, false, said);
    say_all(said);
    return r;
}

// Everything the loop needs, in order: 0, or the exit status of a start that failed (said, and
// shut down).
int start_up(const Options& options) {
    std::string error;
    if (!open_frame_log(frame_log, SDL_getenv("TOLVO_FRAME_LOG"), error))
        return fail("cannot write the frame log " + error);
    // the game's files are named from their folder, which becomes the working folder; names the
    // player gave (the frame log's, a race to play back) are taken before
    Replay replay;
    if (!options.replay.empty() && !load_replay(options.replay, replay, error)) return fail(error);
    Replay given; // the race whose car is the ghost
    if (!options.ghost.empty() && !load_replay(options.ghost, given, error)) return fail(error);
    std::string data_dir;
    if (!find_data_dir(options.data_dir, program_dir(), data_dir, error)) return fail(error);
    if (chdir(data_dir.c_str()) != 0) return fail(data_dir + ": cannot enter the folder");
#ifdef __GLIBC__
    // Large blocks from the heap rather than fresh pages of their own: a picture decoded at
    // start-up then reuses the memory of the one decoded before it, which costs far fewer page
    // faults (a tenth of the loading time where faults are dear, as on a virtual machine).
    mallopt(M_MMAP_THRESHOLD, int(PICTURE_MAX_BYTES));
#endif
    skip_compose_table();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    watch_display();
    if (!start_watchdog(ANSWER_WITHIN, error)) return fail(error); // after SDL's own handlers
    if (no_display())
        return fail("no display found: set DISPLAY (X11) or WAYLAND_DISPLAY to the screen to "
                    "play on");
    if (TTF_Init() != 0) return fail(TTF_GetError());
    if (!open_pads(pads)) // the keyboard alone then
        say_verbose(std::string("no gamepads (") + SDL_GetError() + ")");
    crash_hook = crash_felt;
    IMG_Init(IMG_INIT_PNG);

    std::string settings_said;
    bool settings_kept = load_settings(settings, settings_said);
    if (!settings_said.empty()) say(settings_said);
    settings_screen.view_this_run    = options.view_given;
    settings_screen.wide_this_run    = options.wide;
    bool wide                        = view_in_force(settings_screen, settings);
    settings_screen.picture_this_run = options.picture_given;
    settings_screen.sharp_this_run   = options.sharp;
    presenter.sharp                  = sharp_in_force(settings_screen, settings);
    sharp_view = true; // a frame taller than 600 rows is drawn at its own pixels
    // The files load on worker threads while this one opens the sound and the window (SDL's
    // video stays on this thread); a broken file is named only once the files before it in the
    // game's order have loaded. The sharp picture draws every picture from its halvings. The
    // sounds decode while the window manager answers.
    load_assets_start(presenter.sharp);
    start_sound_loading(options.mute);
    SDL_Point size = starting_size(wide);
    if (!open_presenter(presenter, "Tolvo Racer", error, size, wide)) return fail(error);
    window_opened(window_watch, size, settings.window_w > 0);
    watch_window(presenter.window); // from the loop's first frame on
    watch_display_window(presenter.window);
    if (options.screen_given ? options.full_screen : settings.fullscreen) set_full_screen(true);
    say_verbose("presenting through " + presenter.how);
    ready_window_surface(presenter); // its pages mapped while the pictures load
    std::string sounds_error;
    bool sounds_loaded = finish_sound_loading(sounds_error);
    if (!load_assets_finish(error)) return fail("cannot load " + error);
    if (!sounds_loaded) return fail("cannot load " + sounds_error);
    load_needed_detail();
    start_game();
    choose_kept_car(settings);
    Said said;
    bool taken =
        start_keeping(keeping, verbose(), options.replay.empty() ? nullptr : &replay, said);
    show_extras_of(&keeping.records, &keeping.watch);
    frame_extras = draw_extras;
    take_up_ghost_setting(settings, settings_kept, keeping);
    if (!options.ghost.empty()) race_against(keeping, given, options.ghost);
    use_settings();
    say_all(said);
    if (!taken) return fail(options.replay + ": the race cannot be taken up");
    return 0;
}

// What the close keeps: a race cut short as far as it went, the settings changed on a screen
// left open, a changed ghost setting or car.
void keep_at_the_close() {
    keep_window_size(true);
    if (settings_screen.on) leave_settings(); // closed with the screen open: kept as on leaving it
    Said said;
    follow_settings(settings, keeping, true, said); // first: they never wait for the records' lock
    keep_at_close(keeping, CLOSE_LOCK_WAIT_MS, said);
    say_all(said);
}

// The frames, paced, until the window is closed or the game ends; then shut-down. The exit
// status.
int loop() {
    keep_when_display_lost(keep_at_the_close);
    sharpen_sleeps();
    Pacer pacer;
    for (;;) {
        log_frame_start(frame_log, steady_seconds());
        watchdog_frame_started();
        take_finer_pictures();
        if (!take_events()) break;
        keep_window_size(false);
        SDL_Surface* screen = frame_target(presenter);
        if (!screen) return fail(SDL_GetError());
        if (pausing.on || settings_screen.on || records_screen.on) { // no frame runs: its screen
            if (pausing.on)
                draw_pause(screen, pausing, settings);
            else if (records_screen.on)
                draw_records(screen, records_screen, keeping.records);
            else
                draw_settings(screen, settings_screen, settings);
            present_frame(presenter);
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
            continue;
        }
        FrameResult r = kept_frame(screen);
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
    keep_when_display_lost(nullptr); // kept here, once
    keep_at_the_close();
    shut_down();
    return 0;
}

} // namespace

int run_game(const Options& options) {
    int status = start_up(options);
    return status != 0 ? status : loop();
}
