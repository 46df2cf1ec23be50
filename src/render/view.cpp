// What makes a target a screen: the mark its maker leaves on it (see view.h).

#include "render/view.h"

namespace {

const char SCREEN = 0; // a screen's userdata points here

} // namespace

SDL_Surface* as_screen(SDL_Surface* s) {
    if (s) s->userdata = const_cast<char*>(&SCREEN);
    return s;
}

bool is_screen(const SDL_Surface* s) { return s && s->userdata == &SCREEN; }
