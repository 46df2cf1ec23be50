// The head-up display's six texts and their drawing.

#include "game/hud.h"

#include "assets/assets.h"
#include "cars/cars.h"
#include "render/view.h"
#include "state/clock.h"
#include "state/globals.h"

std::array<HudText, HUD_TEXTS> hud_texts() {
    return {{
        {std::to_string(int(car_spd[0])) + "km/h", 680, 30, RED, fnt_m},
        {"lap " + std::to_string(laps) + "/" + std::to_string(LAPS), 100, 30, WHITE, fnt_m},
        {"time " + time_str(rec), 100, 80, GREEN, fnt_s},
        {laptime[0], 80, 130, YELLOW, fnt_s},
        {laptime[1], 80, 170, YELLOW, fnt_s},
        {laptime[2], 80, 210, YELLOW, fnt_s},
    }};
}

namespace {

// A text left of the picture's middle keeps its distance from the screen's left edge, one right
// of it from the right edge: on a wide screen the display keeps to the corners.
double at_edge(const SDL_Surface* screen, double x) {
    return x < VIEW_W / 2 ? x + view_left(screen) : x + (view_right(screen) - VIEW_W);
}

} // namespace

void draw_hud(SDL_Surface* screen) {
    for (const HudText& t : hud_texts())
        draw_text(screen, t.text.c_str(), at_edge(screen, t.x), t.y, t.col, t.fnt);
}
