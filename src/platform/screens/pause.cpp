// The pause: which events start and end it, and its screen.

#include "platform/screens/pause.h"

#include <string>

#include "assets/assets.h"
#include "assets/audio.h"
#include "game/boundary.h"
#include "kept/own_keys.h"
#include "kept/settings.h"
#include "platform/screens/backdrop.h"
#include "platform/sound/car_sound.h"
#include "render/key_names.h"
#include "render/pixels.h"
#include "render/view.h"
#include "scene/draw.h"
#include "state/keys.h"

namespace {

constexpr int PAUSED_Y = 220; // "PAUSED", in the large face

// the controls under it, in the small face
constexpr int CARRY_ON_Y = 330, GIVE_UP_Y = 380, QUIT_Y = 430, RACE_KEYS_Y = 500;

// the pause screen's line naming the pause key of `settings`, each key named in at most `most`
// characters
std::string carry_on_line(const Settings& settings, int most) {
    return key_name(settings.keys[PAUSE], most) + " or Start: carry on";
}

// the pause screen's line naming the race keys of `settings`
std::string race_keys_line(const Settings& settings, int most) {
    auto name = [&settings, most](RaceControl c) { return key_name(settings.keys[c], most); };
    return name(STEER_LEFT) + "/" + name(STEER_RIGHT) + " steer, " + name(ACCELERATE) + " speed, " +
           name(BRAKE) + " brake";
}

// a first press of `key`, or of the key at its place where the layout has none typing it
bool is_key(const SDL_Event& e, SDL_Keycode key) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && presses(e.key.keysym, key);
}

bool toggles(const SDL_Event& e, const Settings& settings) {
    return (is_key(e, settings.keys[PAUSE]) && !(e.key.keysym.mod & KMOD_CTRL)) ||
           (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_START);
}

bool window_left(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                         e.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

} // namespace

// A subset of racing(state): not the goal, whose race is already over.
bool can_pause(int state) { return racing(state) && state != GOAL; }

PauseAction pause_action(const SDL_Event& e, bool paused, int state, const Settings& settings) {
    if (pressed(e, QUIT_KEY)) return PAUSE_QUIT;
    if (paused) {
        if (toggles(e, settings)) return PAUSE_END;
        if (pressed(e, GIVE_UP_KEY)) return PAUSE_ABANDON;
        return PAUSE_NOTHING;
    }
    if (can_pause(state) && (toggles(e, settings) || window_left(e))) return PAUSE_START;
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

void draw_pause(SDL_Surface* screen, const Pause& p, const Settings& settings) {
    draw_backdrop(screen, p.frame);
    draw_text(screen, "PAUSED", CENTRE_X, PAUSED_Y, YELLOW, fnt_l);
    std::string carry_on =
        fit_key_names({[&settings](int most) { return carry_on_line(settings, most); }}, fnt_s);
    std::string race_line =
        fit_key_names({[&settings](int most) { return race_keys_line(settings, most); }}, fnt_s);
    draw_text(screen, carry_on.c_str(), CENTRE_X, CARRY_ON_Y, WHITE, fnt_s);
    std::string give_up =
        own_key_text(GIVE_UP_KEY) + (p.replay ? ": stop the replay" : ": give up the race");
    draw_text(screen, give_up.c_str(), CENTRE_X, GIVE_UP_Y, WHITE, fnt_s);
    std::string quit = own_key_text(QUIT_KEY) + ": quit the game";
    draw_text(screen, quit.c_str(), CENTRE_X, QUIT_Y, WHITE, fnt_s);
    draw_text(screen, race_line.c_str(), CENTRE_X, RACE_KEYS_Y, WHITE, fnt_s);
}
