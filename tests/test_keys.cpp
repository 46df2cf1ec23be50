// Keys found as the player's layout places them: a key the layout types is where the layout has
// it (French A where a US keyboard has Q); a key no key of the layout types (O on a Russian
// keyboard) is where a US keyboard has it; and the keys pressed on a Russian keyboard at the
// places of O, P, Q and Ctrl+Q do what those letters do, while the keys beside them do nothing.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/screens/pause.h"
#include "platform/screens/settings_screen.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

constexpr SDL_Keycode CYRILLIC_EF = 0x444, CYRILLIC_ZE = 0x437, CYRILLIC_SHORT_I = 0x439,
                      CYRILLIC_SHCHA = 0x449; // the Russian letters at A, P, Q and O

TEST(Keys, AKeyIsWhereTheLayoutHasItElseWhereAUsKeyboardHasIt) {
    const struct {
        const char* what;
        SDL_Keycode key;
        SDL_Scancode typed_at; // the layout's key for it, SDL_SCANCODE_UNKNOWN for none
        SDL_Scancode place;
    } CASES[] = {
        {"O on a US keyboard", SDLK_o, SDL_SCANCODE_O, SDL_SCANCODE_O},
        {"A on a French keyboard", SDLK_a, SDL_SCANCODE_Q, SDL_SCANCODE_Q},
        {"Q on a French keyboard", SDLK_q, SDL_SCANCODE_A, SDL_SCANCODE_A},
        {"O on a Russian keyboard", SDLK_o, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_O},
        {"Ctrl+Q's Q on a Greek keyboard", SDLK_q, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_Q},
        {"a digit", SDLK_3, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_3},
        {"Return", SDLK_RETURN, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_RETURN},
        {"a Russian letter on a Russian keyboard", CYRILLIC_EF, SDL_SCANCODE_A, SDL_SCANCODE_A},
        {"a Russian letter on a US keyboard", CYRILLIC_EF, SDL_SCANCODE_UNKNOWN,
         SDL_SCANCODE_UNKNOWN},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(place_of(c.key, c.typed_at), c.place) << c.what;
}

SDL_Event russian_key(SDL_Keycode typed, SDL_Scancode at, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type                = SDL_KEYDOWN;
    e.key.keysym.sym      = typed;
    e.key.keysym.scancode = at;
    e.key.keysym.mod      = mod;
    return e;
}

TEST(Keys, ARussianKeyboardsKeysAtTheLettersPlacesAreThoseLetters) {
    const struct {
        const char* what;
        SDL_Event e;
        bool paused;
        int state;
        PauseAction action;
    } CASES[] = {
        {"Ctrl with the key at Q's place quits",
         russian_key(CYRILLIC_SHORT_I, SDL_SCANCODE_Q, KMOD_LCTRL), false, TITLE, PAUSE_QUIT},
        {"the key at P's place pauses", russian_key(CYRILLIC_ZE, SDL_SCANCODE_P), false, RACE,
         PAUSE_START},
        {"and goes on", russian_key(CYRILLIC_ZE, SDL_SCANCODE_P), true, RACE, PAUSE_END},
        {"the key at Q's place gives the race up", russian_key(CYRILLIC_SHORT_I, SDL_SCANCODE_Q),
         true, RACE, PAUSE_ABANDON},
        {"the key at A's place does none of it", russian_key(CYRILLIC_EF, SDL_SCANCODE_A), true,
         RACE, PAUSE_NOTHING},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(pause_action(c.e, c.paused, c.state, GAME_SETTINGS), c.action) << c.what;

    SettingsScreen screen;
    Settings settings;
    EXPECT_EQ(settings_event(screen, settings, russian_key(CYRILLIC_SHCHA, SDL_SCANCODE_O), TITLE),
              SETTINGS_OPEN)
        << "the key at O's place opens the settings";
    EXPECT_EQ(settings_event(screen, settings, russian_key(CYRILLIC_EF, SDL_SCANCODE_A), TITLE),
              SETTINGS_NOTHING);
}

} // namespace
