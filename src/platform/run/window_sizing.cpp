// The window's size asked and followed, on the window and view sizes of window_size.h.

#include "platform/run/window_sizing.h"

#include "platform/run/run_state.h"
#include "platform/window/window_display.h"
#include "platform/window/window_size.h"

// Carries sizes between the SDL window and run.window_watch: a start size is picked and the opened
// one recorded, then later resizes and view changes are put to the watch, whose answer is set on
// the window only if its x is above zero. start_up needs starting_size before it opens the
// presenter and window_opened_at after.
SDL_Point starting_size(bool wide) {
    SDL_Rect usable  = display_bounds(run.presenter.window, true);
    SDL_Rect desktop = display_bounds(run.presenter.window, false);
    if (run.settings.window_w > 0)
        return kept_size(run.settings.window_w, run.settings.window_h, usable.w, usable.h);
    return opening_size(usable.w, usable.h, desktop.w, desktop.h, wide);
}

void window_opened_at(SDL_Point size) {
    window_opened(run.window_watch, size, run.settings.window_w > 0);
}

void window_took(int w, int h) {
    window_resized(run.presenter);
    // Returning only after the presenter has resized keeps full-screen sizes from the watch, yet
    // still laid out.
    if (full_screen(run.presenter.window)) return;
    SDL_Rect desktop = display_bounds(run.presenter.window, false);
    SDL_Point give =
        window_changed(run.window_watch, {w, h}, {desktop.w, desktop.h}, SDL_GetTicks());
    if (give.x > 0) SDL_SetWindowSize(run.presenter.window, give.x, give.y);
}

void change_view(bool wide) {
    set_wide_view(run.presenter, wide);
    SDL_Rect desktop = display_bounds(run.presenter.window, false);
    // Unlike a resize, a view change reaches the watch in full screen too, with that state passed
    // along.
    SDL_Point size   = view_changed(run.window_watch, wide, desktop.w, desktop.h,
                                    full_screen(run.presenter.window), SDL_GetTicks());
    if (size.x > 0) SDL_SetWindowSize(run.presenter.window, size.x, size.y);
}
