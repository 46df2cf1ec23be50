// The game's own keys: whether an event presses a binding, and the keys the game keeps.

#include "kept/own_keys.h"

#include "state/keys.h"

namespace {

// each binding's OWN_KEY entry stands at its name
constexpr bool in_order() {
    for (int k = 0; k < OWN_KEYS; k++)
        if (OWN_KEY[k].name != k) return false;
    return true;
}
static_assert(in_order(), "OWN_KEY is in the order of OwnKeyName");

} // namespace

bool pressed(const SDL_Event& e, OwnKeyName k) {
    const OwnKey& b = OWN_KEY[k];
    if (e.type != SDL_KEYDOWN || (e.key.repeat && !b.repeats)) return false;
    const SDL_Keysym& s = e.key.keysym;
    if ((b.held && !(s.mod & b.held)) || (s.mod & b.refused)) return false;
    return b.by_place ? presses(s, b.key) : s.sym == b.key;
}

bool kept_by_the_game(const SDL_Keysym& k) {
    for (const OwnKey& b : OWN_KEY)
        if (!b.shared && presses(k, b.key)) return true;
    return false;
}

bool kept_by_the_game(SDL_Keycode key) {
    for (const OwnKey& b : OWN_KEY)
        if (!b.shared && b.key == key) return true;
    return false;
}

std::string own_key_text(OwnKeyName k) {
    const OwnKey& b = OWN_KEY[k];
    const char* mod = b.held & KMOD_CTRL ? "Ctrl+" : b.held & KMOD_ALT ? "Alt+" : "";
    return mod + std::string(SDL_GetKeyName(b.key));
}
