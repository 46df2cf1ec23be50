// The close and shut-down: what is kept as the window closes, then everything closed in order.

#include "platform/run/shut_down.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "assets/assets.h"
#include "assets/audio.h"
#include "assets/detail_loading.h"
#include "game/boundary.h"
#include "kept/settings_merge.h"
#include "platform/run/events.h"
#include "platform/run/follow_settings.h"
#include "platform/run/run_state.h"
#include "platform/screens/extras.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/menu_music.h"
#include "platform/sound/sound_loading.h"
#include "system/display_lost.h"
#include "system/say.h"
#include "system/watchdog.h"

namespace {

// At the close, how long the records may wait for another copy of the game holding their lock:
// half the time the watchdog gives the loop to answer a request to end, less the settings' own
// wait before them; the rest for the files.
constexpr int CLOSE_LOCK_WAIT_MS = int(ANSWER_WITHIN * 1000) / 2 - SETTINGS_CLOSING_WAIT_MS;

} // namespace

void keep_at_the_close() {
    // closed with the screen open: kept as on leaving it
    if (run.settings_screen.on) leave_settings();
    Said said;
    // first: they never wait for the records' lock
    follow_settings(run.settings, run.keeping, run.window_watch, true, said);
    keep_at_close(run.keeping, run.settings, CLOSE_LOCK_WAIT_MS, said);
    say_all(said);
}

void shut_down() {
    watchdog_answered(); // the loop is over: shutting down may take its time
    keep_when_display_lost(nullptr);
    crash_hook = nullptr;
    load_assets_stop();
    end_detail_threads();
    end_sound_loading();
    show_extras_of(nullptr, nullptr);
    frame_extras = nullptr;
    stop_keeping(run.keeping);
    if (run.pausing.on) end_pause(run.pausing);
    close_settings(run.settings_screen);
    close_records(run.records_screen);
    close_pads(run.pads);
    close_frame_log(run.frame_log);
    close_audio();
    free_car_sounds(); // the device closed: the sound callback holds none of them
    free_menu_music();
    close_presenter(run.presenter);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    stop_watchdog();
}

int fail(const std::string& what) {
    say(what);
    shut_down();
    return 1;
}
