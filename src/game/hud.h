// The head-up display: speed, lap counter, race time and the three lap records, drawn over
// the scene in every frame and every state.
#pragma once

#include <SDL.h>
#include <array>
#include <string>

#include "scene/draw.h"

struct HudText {
    std::string text;
    double x, y; // the text's centre
    Colour col;
    TTF_Font* fnt;
};

constexpr int HUD_TEXTS = 6;

// the display's texts for the game as it stands, in drawing order
std::array<HudText, HUD_TEXTS> hud_texts();

void draw_hud(SDL_Surface* screen);
