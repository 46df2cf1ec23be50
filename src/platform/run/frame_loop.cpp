// The frame loop: the events, a screen or the game's frame, presenting and pacing, and the news
// of each frame of the game's handed to whoever follows it.

#include "platform/run/frame_loop.h"

#include <SDL.h>

#include "game/boundary.h"
#include "kept/frame_news.h"
#include "platform/input/remap.h"
#include "platform/run/closing.h"
#include "platform/run/detail.h"
#include "platform/run/events.h"
#include "platform/run/follow_settings.h"
#include "platform/run/pacing.h"
#include "platform/run/run_state.h"
#include "platform/run/shut_down.h"
#include "platform/sound/hear_car.h"
#include "platform/sound/menu_music.h"
#include "platform/sound/sound_loading.h"
#include "state/globals.h"
#include "system/display_lost.h"
#include "system/say.h"
#include "system/waiting.h"
#include "system/watchdog.h"

namespace {

HeldOver held_over; // keys held from a race onto the title
CarEar ear;         // what the player hears of the cars
Closing closing;    // the closing sequence's memory

constexpr int PAUSED_WAIT_MS = 100; // while paused the screen is drawn again this often at most

// the player's keys: the keyboard's, its race controls on the player's keys, with what the pads
// press in the game's state now, less what was held from a race onto the title
void read_players_keys(Uint8* keys) {
    Uint8 keyboard[SDL_NUM_SCANCODES];
    remap_keys(run.settings.keys, SDL_GetKeyboardState(nullptr), keyboard, idx);
    merge_pads(run.pads, keyboard, keys, idx);
    hold_over(held_over, keys, idx);
}

// one frame onto `screen`, with what is kept before and after it
FrameResult kept_frame(SDL_Surface* screen) {
    Uint8 keys[SDL_NUM_SCANCODES];
    Said said;
    FrameNews news = news_before(keep_before_frame(run.keeping, keys, read_players_keys, said));
    say_all(said);
    said.clear();
    FrameResult r =
        keep_after_frame(run.keeping, run.settings, news, run_frame(screen, keys), said);
    news_after(news);
    follow_closing(closing, news); // a kept race played back goes on to the title
    hear_car(ear, keys);
    follow_menus(idx);
    if (r == FRAME_SHOW) draw_notices(screen, run.notices, news);
    follow_settings(run.settings, run.keeping, run.window_watch, false, said);
    say_all(said);
    return r;
}

// a screen around the game drawn onto `screen` in the game's frame's place
void draw_screen(SDL_Surface* screen) {
    if (run.pausing.on)
        draw_pause(screen, run.pausing, run.settings);
    else if (run.records_screen.on)
        draw_records(screen, run.records_screen, run.keeping.records);
    else
        draw_settings(screen, run.settings_screen, run.settings);
}

} // namespace

int frame_loop() {
    keep_when_display_lost(keep_at_the_close);
    sharpen_sleeps();
    Pacer pacer;
    for (;;) {
        log_frame_start(run.frame_log, steady_seconds());
        watchdog_frame_started();
        take_finer_pictures();
        if (std::string tune_error; tune_failed(tune_error))
            return fail("cannot load " + tune_error);
        if (!take_events()) break;
        SDL_Surface* screen = frame_target(run.presenter);
        if (!screen) return fail(SDL_GetError());
        if (run.pausing.on || run.settings_screen.on || run.records_screen.on) { // no frame runs
            draw_screen(screen);
            present_frame(run.presenter);
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
            continue;
        }
        FrameResult r = kept_frame(screen);
        if (r == FRAME_FAIL) return fail(frame_error);
        if (r == FRAME_END) break;
        present_frame(run.presenter);
        double now = steady_seconds();
        log_presented(run.frame_log, now);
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
