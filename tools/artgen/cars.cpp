// The car sprites: each vehicle turned through seven steering frames and fitted to 200 by 100,
// its ground centre on the bottom centre and its lowest point on the bottom row.

#include <algorithm>
#include <cmath>

#include "art.h"
#include "assets/files.h"
#include "vehicles.h"

namespace {

constexpr int SPRITE_W       = 200; // the car-select box shows a sprite unscaled in 200 by 100
constexpr int SPRITE_H       = 100;
constexpr double YAW_STEP    = 8;   // degrees of turn per steering step
constexpr double MARGIN      = 2;   // pixels kept clear at the sides and the top
constexpr double GROUND_SINK = 0.6; // the tyres press a little into the bottom row

double yaw_of(int frame) { return (frame - 3) * YAW_STEP; }

// one scale for all seven frames of a kind, the largest that fits every frame
double fit_scale(const std::vector<Part>& model) {
    double half = 0, tall = 0;
    for (int f = 0; f < CAR_FRAMES; f++) {
        Extent e = measure(model, yaw_of(f));
        half     = std::max({half, -e.left, e.right});
        tall     = std::max(tall, e.bottom - e.top);
    }
    return std::min((SPRITE_W / 2 - MARGIN) / half, (SPRITE_H - MARGIN) / tall);
}

} // namespace

cairo_surface_t* make_car(int kind, int frame) {
    std::vector<Part> model = vehicle(kind);
    double scale            = fit_scale(model);
    Extent e                = measure(model, yaw_of(frame));
    cairo_surface_t* s      = new_canvas(SPRITE_W, SPRITE_H);
    cairo_t* cr             = cairo_create(s);
    render(cr, model,
           {yaw_of(frame), scale, SPRITE_W / 2.0, SPRITE_H - scale * e.bottom + GROUND_SINK});
    cairo_destroy(cr);
    return s;
}
