// The standing compared lap first, then board, then grid; the rivals' laps counted as they pass
// the end of the course, which is the only time their position along it goes back.

#include "kept/standing.h"

#include "course/course.h"
#include "state/globals.h"

bool ahead_of(const CarStanding& a, const CarStanding& b) {
    if (a.laps != b.laps) return a.laps > b.laps;
    if (a.y != b.y) return a.y > b.y;
    return a.grid > b.grid;
}

int place_among(const CarStanding (&cars)[CAR]) {
    int place = 1;
    for (int i = 1; i < CAR; i++)
        if (ahead_of(cars[i], cars[0])) place++;
    return place;
}

std::string ordinal(int n) {
    int tens = n % 100 / 10, ones = n % 10;
    const char* suffix = tens == 1   ? "th"
                         : ones == 1 ? "st"
                         : ones == 2 ? "nd"
                         : ones == 3 ? "rd"
                                     : "th";
    return std::to_string(n) + suffix;
}

CarStanding player_standing() {
    double y = player_y();
    if (y < CMAX) return {laps, y, PLCAR_Y};
    return {laps + 1, y - CMAX, PLCAR_Y}; // past the line, ahead of the viewpoint's lap count
}

namespace {

// the grid as the cars stand now, every lap count at 0
void take_grid(StandingWatch& s) {
    for (int i = 0; i < CAR; i++) {
        s.laps[i]   = 0;
        s.last_y[i] = car_y[i];
        s.grid[i]   = car_y[i];
    }
    s.grid[0] = PLCAR_Y;
    s.on      = true;
    s.final   = false;
}

} // namespace

void follow_standing(StandingWatch& s) {
    if (!racing()) {
        s.on = false;
        return;
    }
    if (idx == COUNTDOWN || !s.on) take_grid(s);
    if (s.final) return;
    CarStanding cars[CAR];
    cars[0] = player_standing();
    for (int i = 1; i < CAR; i++) {
        if (car_y[i] < s.last_y[i]) s.laps[i]++; // rivals never go back but at the line
        s.last_y[i] = car_y[i];
        cars[i]     = {s.laps[i], car_y[i], s.grid[i]};
    }
    s.place = place_among(cars);
    s.final = idx == GOAL;
}
