// The cars heard after a frame: the engine's pitch and loudness, the edge, the rivals going by.

#include "platform/sound/hear_car.h"

#include <algorithm>
#include <cmath>

#include "assets/audio.h"
#include "assets/engine_voices.h"
#include "cars/cars.h"
#include "course/course.h"
#include "platform/sound/car_sound.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

constexpr double PAN_WIDTH = 400; // road units across from the middle to a side

// how far ahead of the player's car a place on the course is, the shorter way round the loop
double ahead_of_player(double y) {
    double d = std::fmod(y - player_y(), double(CMAX));
    if (d > CMAX / 2.0) d -= CMAX;
    if (d < -CMAX / 2.0) d += CMAX;
    return d;
}

// The closest rival that passed the player's car, or that it passed, since the last frame, if
// near enough across to be heard: a rush toward its side.
void hear_rivals(CarEar& ear) {
    int closest = -1;
    for (int i = 1; i < CAR; i++) {
        double ahead = ahead_of_player(car_y[i]), across = car_x[i] - car_x[0];
        bool crossed = ear.placed && (ear.ahead[i] > 0) != (ahead > 0) &&
                       std::fabs(ahead - ear.ahead[i]) < CMAX / 4.0;
        if (crossed && std::fabs(across) < RUSH_CLOSE &&
            (closest < 0 || std::fabs(across) < std::fabs(ear.across[closest])))
            closest = i;
        ear.ahead[i]  = ahead;
        ear.across[i] = across;
    }
    ear.placed = true;
    if (closest < 0) return;
    double apart = std::fabs(car_spd[0] - car_spd[closest]);
    double near  = 1 - std::fabs(ear.across[closest]) / RUSH_CLOSE;
    float gain = RUSH_LOUDEST * float(std::min(1.0, apart / RUSH_FULL_SPEED) * (0.4 + 0.6 * near));
    if (gain > 0) rush_by(gain, float(std::clamp(ear.across[closest] / PAN_WIDTH, -1.0, 1.0)));
}

} // namespace

void hear_car(CarEar& ear, const Uint8* keys) {
    if (sounds_held()) return;
    CarHeard heard;
    if (!racing()) {
        ear.placed = false;
        hear_cars(heard);
        return;
    }
    const EngineVoice& voice = ENGINE_VOICES[mycar];
    double top_speed         = KINDS[mycar].spd_max;
    heard.kind               = mycar;
    if (idx == COUNTDOWN) {
        heard.pitch = 1;
        heard.gain  = ENGINE_IDLE;
        ear.placed  = false; // the grid is set afresh at its start
    } else {
        heard.pitch = float(engine_pitch(voice, car_spd[0], top_speed));
        heard.gain  = idx == RACE && held(keys, KEY_A) ? ENGINE_THROTTLE : ENGINE_COAST;
        hear_rivals(ear);
    }
    bool at_edge = idx == RACE && mycar != HOVER_KIND &&
                   (car_x[0] <= ROAD_LEFT || car_x[0] >= ROAD_RIGHT) && car_spd[0] > 0;
    if (at_edge) {
        heard.edge_gain  = EDGE_LOUDEST * float(std::min(1.0, car_spd[0] / RUSH_FULL_SPEED));
        heard.edge_pitch = float(0.6 + 0.8 * car_spd[0] / top_speed);
    }
    hear_cars(heard);
}
