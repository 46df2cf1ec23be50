// Start-up, from the command line's options to the game's first frame.

#include "platform/run/start_up.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <string>

#include "assets/assets.h"
#include "assets/audio.h"
#include "assets/check.h"
#include "game/boundary.h"
#include "kept/replay.h"
#include "kept/settings_merge.h"
#include "platform/run/detail.h"
#include "platform/run/events.h"
#include "platform/run/follow_settings.h"
#include "platform/run/run_state.h"
#include "platform/run/shut_down.h"
#include "platform/run/window_sizing.h"
#include "platform/screens/extras.h"
#include "platform/sound/sound_loading.h"
#include "platform/window/window_display.h"
#include "render/view.h"
#include "state/keys.h"
#include "system/data_dir.h"
#include "system/display_lost.h"
#include "system/memory.h"
#include "system/no_compose.h"
#include "system/say.h"
#include "system/watchdog.h"

namespace {

// a crash: the pads rumble
void crash_felt() { rumble_pads(run.pads, SDL_GetTicks()); }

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

} // namespace

int start_up(const Options& options) {
    std::string error;
    if (!open_frame_log(run.frame_log, SDL_getenv("TOLVO_FRAME_LOG"), error))
        return fail("cannot write the frame log " + error);
    // the game's files are named from their folder, which becomes the working folder; names the
    // player gave (the frame log's, a race to play back) are taken before
    Replay replay;
    if (!options.replay.empty() && !load_replay(options.replay, replay, error)) return fail(error);
    Replay given; // the race whose car is the ghost
    if (!options.ghost.empty() && !load_replay(options.ghost, given, error)) return fail(error);
    std::string data_dir;
    if (!find_data_dir(options.data_dir, program_dir(), data_dir, error)) return fail(error);
    if (!enter_data_dir(data_dir)) return fail(data_dir + ": cannot enter the folder");
    // Large blocks from the heap rather than fresh pages of their own: a picture decoded at
    // start-up then reuses the memory of the one decoded before it, which costs far fewer page
    // faults (a tenth of the loading time where faults are dear, as on a virtual machine).
    heap_blocks_up_to(PICTURE_MAX_BYTES);
    skip_compose_table();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    watch_display();
    if (!start_watchdog(ANSWER_WITHIN, error)) return fail(error); // after SDL's own handlers
    if (no_display())
        return fail("no display found: set DISPLAY (X11) or WAYLAND_DISPLAY to the screen to "
                    "play on");
    if (TTF_Init() != 0) return fail(TTF_GetError());
    if (!open_pads(run.pads)) // the keyboard alone then
        say_verbose(std::string("no gamepads (") + SDL_GetError() + ")");
    crash_hook = crash_felt;
    IMG_Init(IMG_INIT_PNG);

    std::string settings_said;
    bool settings_kept = load_settings(run.settings, settings_said);
    if (!settings_said.empty()) say(settings_said);
    run.settings_screen.view_this_run    = options.view_given;
    run.settings_screen.wide_this_run    = options.wide;
    bool wide                            = view_in_force(run.settings_screen, run.settings);
    run.settings_screen.picture_this_run = options.picture_given;
    run.settings_screen.sharp_this_run   = options.sharp;
    run.presenter.sharp                  = sharp_in_force(run.settings_screen, run.settings);
    // The files load on worker threads while this one opens the sound and the window (SDL's
    // video stays on this thread); a broken file is named only once the files before it in the
    // game's order have loaded. The sharp picture draws every picture from its halvings. The
    // sounds decode while the window manager answers.
    load_assets_start(run.presenter.sharp);
    start_sound_loading(options.mute);
    SDL_Point size = starting_size(wide);
    if (!open_presenter(run.presenter, "Tolvo Racer", error, size, wide)) return fail(error);
    window_opened_at(size);
    watch_window(run.presenter.window); // from the loop's first frame on
    watch_display_window(run.presenter.window);
    if (options.screen_given ? options.full_screen : run.settings.fullscreen)
        set_full_screen(run.presenter.window, true);
    say_verbose("presenting through " + run.presenter.how);
    ready_window_surface(run.presenter); // its pages mapped while the pictures load
    std::string sounds_error;
    bool sounds_loaded = finish_sound_loading(sounds_error);
    if (!load_assets_finish(error)) return fail("cannot load " + error);
    if (!sounds_loaded) return fail("cannot load " + sounds_error);
    load_needed_detail();
    start_game();
    choose_kept_car(run.settings);
    Said said;
    bool taken = start_keeping(run.keeping, run.settings, verbose(),
                               options.replay.empty() ? nullptr : &replay, said);
    show_extras_of(&run.keeping.records, &run.keeping.watch);
    frame_extras = draw_extras;
    take_up_ghost_setting(run.settings, settings_kept, run.keeping);
    if (!options.ghost.empty()) race_against(run.keeping, given, options.ghost);
    use_settings();
    say_all(said);
    if (!taken) return fail(options.replay + ": the race cannot be taken up");
    return 0;
}
