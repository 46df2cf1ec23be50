// The head-up display's six texts and their drawing.

#include "game/hud.h"

#include "assets/assets.h"
#include "cars/cars.h"
#include "game/clock.h"
#include "game/globals.h"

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

void draw_hud(SDL_Surface* screen) {
    for (const HudText& t : hud_texts())
        draw_text(screen, t.text.c_str(), t.x, t.y, t.col, t.fnt);
}
