// The engine's pitch from the car's speed.

#include "assets/engine_voices.h"

#include <algorithm>

double engine_pitch(const EngineVoice& v, double speed, double top_speed) {
    double share = std::clamp(speed / top_speed, 0.0, 1.0);
    if (v.gears == 0) return 1 + (v.top - 1) * share;
    int g = 0;
    while (g < v.gears - 1 && share > v.gear_top[g])
        g++;
    double change = CHANGE_UP * v.top;
    if (g == 0) return 1 + (change - 1) * share / v.gear_top[0];
    // each gear turns the engine in proportion to the speed, reaching its end at `change` (the
    // last at the top)
    double end = g == v.gears - 1 ? v.top : change;
    return std::max(1.0, end * share / v.gear_top[g]);
}
