// Pausing the countdown and the race, around the game rather than in it: while paused the
// platform runs no frames (the race clock, the traffic and every timer stand still), the last
// frame stays on screen darkened under "PAUSED" and the controls, and the sound waits.
#pragma once

#include <SDL.h>

#include "kept/settings.h"

// what one event does to the game around its frames
enum PauseAction {
    PAUSE_NOTHING,
    PAUSE_START,   // P, Start on a pad, or the window losing focus or being minimised
    PAUSE_END,     // P or Start again: on exactly where the race stood
    PAUSE_ABANDON, // Q while paused: the race is given up, back to the title
    PAUSE_QUIT,    // Ctrl+Q anywhere: the game ends with success, as closing the window does
};

// the game's states that can pause: the countdown and the race (of a race's states, not the goal)
bool can_pause(int state);

// What `e` does when the game is in `state` and paused or not: the player's pause key in
// `settings` pauses and goes on.
PauseAction pause_action(const SDL_Event& e, bool paused, int state, const Settings& settings);

struct Pause {
    bool on            = false;
    bool replay        = false;   // a kept race is playing: giving up stops it
    SDL_Surface* frame = nullptr; // the last frame run, as it was when the pause began
};

// Starts a pause over `last_frame` (the frame last shown, at its own size and in the game's or a
// window's format), of a kept race playing when `replay`: keeps a copy of it and pauses the music
// and the crash sound.
void start_pause(Pause& p, SDL_Surface* last_frame, bool replay = false);
// Ends it: the sound goes on where it stood.
void end_pause(Pause& p);
// Ends it by giving the race up: the music stops and the game shows the title from its next
// frame on.
void abandon_race(Pause& p);

// the pause screen on `screen` (any screen the view lays the game's coordinates on): the kept
// frame at half brightness, stretched to it where the window's size changed since, "PAUSED" and
// the controls, the race's on the player's keys in `settings`
void draw_pause(SDL_Surface* screen, const Pause& p, const Settings& settings);
