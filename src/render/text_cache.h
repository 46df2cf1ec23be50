// The texts the game draws, each rendered once and kept while it is drawn again and again: a
// head-up display line costs a rendering only in the frame it changes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "render/draw.h"

constexpr int TEXT_CACHE = 32; // texts kept: twice the most that one frame draws

// `txt` in `col` with `fnt`, antialiased, its opacity the letters' coverage; null for an empty
// text. The picture is the cache's own and stays valid until the next call.
SDL_Surface* rendered_text(const char* txt, Colour col, TTF_Font* fnt);

// Frees every kept text; each is rendered again when next drawn.
void forget_texts();
