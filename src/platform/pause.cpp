// The pause: which events start and end it, and its screen.

#include "platform/pause.h"

#include <string>

#include "assets/assets.h"
#include "assets/audio.h"
#include "game/boundary.h"
#include "game/keys.h"
#include "kept/settings.h"
#include "platform/backdrop.h"
#include "platform/car_sound.h"
#include "render/draw.h"
#include "render/key_names.h"
#include "render/pixels.h"
#include "render/view.h"

namespace {

constexpr int PAUSED_Y = 220; // "PAUSED", in the large face

// the controls under it, in the small face
constexpr int CARRY_ON_Y = 330, GIVE_UP_Y = 380, QUIT_Y = 430, RACE_KEYS_Y = 500;

const SDL_Keycode* race_keys = GAME_SETTINGS.keys;

// the pause screen's line naming the pause key, each key named in at most `most` characters
std::string carry_on_line(int most) {
    return key_name(race_keys[PAUSE], most) + " or Start: carry on";
}

// the pause screen's line naming the race keys
std::string race_keys_line(int most) {
    auto name = [most](RaceControl c) { return key_name(race_keys[c], most); };
    return name(STEER_LEFT) + "/" + name(STEER_RIGHT) + " steer, " + name(ACCELERATE) + " speed, " +
           name(BRAKE) + " brake";
}

// a first press of `key`, or of the key at its place where the layout has none typing it
bool is_key(const SDL_Event& e, SDL_Keycode key) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && presses(e.key.keysym, key);
}

bool toggles(const SDL_Event& e) {
    return (is_key(e, race_keys[PAUSE]) && !(e.key.keysym.mod & KMOD_CTRL)) ||
           (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_START);
}

bool window_left(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                         e.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

} // namespace

void use_race_keys(const SDL_Keycode* keys) { race_keys = keys ? keys : GAME_SETTINGS.keys; }

// A subset of racing(state): not the goal, whose race is already over.
bool can_pause(int state) { return racing(state) && state != GOAL; }

PauseAction pause_action(const SDL_Event& e, bool paused, int state) {
    if (is_key(e, SDLK_q) && (e.key.keysym.mod & KMOD_CTRL)) return PAUSE_QUIT;
    if (paused) {
        if (toggles(e)) return PAUSE_END;
        if (is_key(e, SDLK_q)) return PAUSE_ABANDON;
        return PAUSE_NOTHING;
    }
    if (can_pause(state) && (toggles(e) || window_left(e))) return PAUSE_START;
    return PAUSE_NOTHING;
}

void start_pause(Pause& p, SDL_Surface* last_frame, bool replay) {
    p.frame  = keep_backdrop(p.frame, last_frame);
    p.on     = true;
    p.replay = replay;
    pause_sound(true);
    pause_car_sounds(true);
}

void end_pause(Pause& p) {
    p.on    = false;
    p.frame = drop_backdrop(p.frame);
    pause_sound(false);
    pause_car_sounds(false);
}

void abandon_race(Pause& p) {
    end_pause(p);
    leave_race();
    hear_cars(CarHeard{}); // the race is over: nothing of the cars from now on
}

void draw_pause(SDL_Surface* screen, const Pause& p) {
    draw_backdrop(screen, p.frame);
    draw_text(screen, "PAUSED", CENTRE_X, PAUSED_Y, YELLOW, fnt_l);
    std::string carry_on  = fit_key_names({carry_on_line}, fnt_s);
    std::string race_line = fit_key_names({race_keys_line}, fnt_s);
    draw_text(screen, carry_on.c_str(), CENTRE_X, CARRY_ON_Y, WHITE, fnt_s);
    const char* give_up = p.replay ? "Q: stop the replay" : "Q: give up the race";
    draw_text(screen, give_up, CENTRE_X, GIVE_UP_Y, WHITE, fnt_s);
    draw_text(screen, "Ctrl+Q: quit the game", CENTRE_X, QUIT_Y, WHITE, fnt_s);
    draw_text(screen, race_line.c_str(), CENTRE_X, RACE_KEYS_Y, WHITE, fnt_s);
}
