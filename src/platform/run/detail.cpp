// The detail the pictures need on the window's display, asked for and taken between frames.

#include "platform/run/detail.h"

#include <SDL.h>
#include <cstdio>
#include <iterator>
#include <string>

#include "assets/detail_loading.h"
#include "platform/run/run_state.h"
#include "platform/window/present.h"
#include "render/view.h"
#include "system/say.h"
#include "system/waiting.h"

namespace {

int detail_asked      = 0; // the finest set of pictures asked for in this run (0: none yet)
double detail_started = 0; // when the loading of the set asked for last began

// The detail the pictures need on this screen: its full screen's scale (0 for none), the 4:3
// picture as large as it is drawn there (1.8 on 1920 by 1080, within the sharp frame's most
// pixels on a larger screen), and the set there is for it, rounded up; none (1) for the classic
// picture or a screen of unknown size.
struct Needed {
    int detail;
    double scale;
};

Needed detail_needed() {
    int display = run.presenter.window ? SDL_GetWindowDisplayIndex(run.presenter.window) : 0;
    SDL_DisplayMode mode;
    if (!run.presenter.sharp || SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return {1, 0};
    double scale = height_scale(sharp_drawn(mode.w, mode.h, false).y);
    for (int d : DETAILS)
        if (scale <= d) return {scale > 1 ? d : 1, scale};
    return {DETAILS[std::size(DETAILS) - 1], scale};
}

} // namespace

void load_needed_detail() {
    if (loading_detail()) return;
    Needed needed = detail_needed();
    if (needed.detail <= detail_asked) return;
    detail_asked   = needed.detail;
    detail_started = steady_seconds();
    start_loading_detail(needed.detail, needed.scale);
}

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
