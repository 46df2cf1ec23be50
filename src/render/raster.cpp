// The trapezoid filler and the clipped, alpha-blended picture copy.

#include "render/raster.h"

#include <algorithm>
#include <cmath>

namespace {

// the first pixel whose centre lies at or after v
int first_centre_at(double v) {
    return int(std::ceil(v - 0.5));
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

} // namespace

void fill_trapezoid(SDL_Surface* dst, double fx0, double fx1, double fy, double nx0, double nx1,
                    double ny, Uint32 colour) {
    if (fy == ny) return;
    double top = std::min(fy, ny), bottom = std::max(fy, ny);
    int y0 = first_centre_at(std::clamp(top, -1.0, dst->h + 1.0));
    int y1 = first_centre_at(std::clamp(bottom, -1.0, dst->h + 1.0)); // rows y0 .. y1 - 1
    y0 = std::max(y0, 0), y1 = std::min(y1, dst->h);
    double span = ny - fy;
    for (int y = y0; y < y1; y++) {
        double t  = (y + 0.5 - fy) / span;
        double xl = fx0 + (nx0 - fx0) * t;
        double xr = fx1 + (nx1 - fx1) * t;
        if (xl > xr) std::swap(xl, xr);
        xl     = std::clamp(xl, -1.0, dst->w + 1.0); // corners may lie far outside the screen
        xr     = std::clamp(xr, -1.0, dst->w + 1.0);
        int x0 = std::max(first_centre_at(xl), 0);
        int x1 = std::min(first_centre_at(xr), dst->w);
        if (x0 < x1) std::fill(row(dst, y) + x0, row(dst, y) + x1, colour);
    }
}

int to_pixel(double v) {
    return int(std::floor(v + 0.5));
}

void copy_picture(SDL_Surface* dst, SDL_Surface* src, double x, double y) {
    SDL_Rect at = {to_pixel(x), to_pixel(y), src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
}
