// The five game states' handlers, run every frame in the fixed order title, countdown, race,
// goal, car select, each only when the game is in its state at its own turn.
#pragma once

#include <SDL.h>

using StateHandler = void (*)(SDL_Surface* screen, const Uint8* key);

void title_state(SDL_Surface* screen, const Uint8* key);     // idx 0
void countdown_state(SDL_Surface* screen, const Uint8* key); // idx 1
void race_state(SDL_Surface* screen, const Uint8* key);      // idx 2
void goal_state(SDL_Surface* screen, const Uint8* key);      // idx 3
void select_state(SDL_Surface* screen, const Uint8* key);    // idx 4

constexpr int STATES                          = 5;
constexpr StateHandler STATE_HANDLERS[STATES] = {
    title_state,     // 0
    countdown_state, // 1
    race_state,      // 2
    goal_state,      // 3
    select_state,    // 4
};

// Each handler tests the state at its own turn, so a move to a higher state runs the new
// state's handler in the same frame, and a move to a lower one waits for the next frame.
void run_handlers(const StateHandler (&handlers)[STATES], SDL_Surface* screen, const Uint8* key);
