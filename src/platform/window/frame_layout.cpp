// Where the frame lands: the wide frame's width, the sharp frame's place and drawn size, and the
// classic frame fitted to the window with its bars.

#include "platform/window/frame_layout.h"

#include <algorithm>
#include <cmath>

int wide_frame_width(int w, int h) {
    if (w <= 0 || h <= 0) return FRAME_W;
    int64_t wide = (int64_t(w) * FRAME_H * 2 + h) / (2 * int64_t(h)); // rounded, halves up
    return int(std::clamp<int64_t>(wide, FRAME_W, WIDEST));
}

SDL_Rect sharp_place(int w, int h, bool wide) {
    int fw = w, fh = h;
    if (int64_t(w) * FRAME_H < int64_t(h) * FRAME_W) // narrower than 4:3: as wide as the window
        fh = int(int64_t(w) * FRAME_H / FRAME_W);
    else // as high as the window: the 4:3 picture, or in the wide view up to 2.4 times as wide
        fw = std::min(w, wide ? int(widest_width(h)) : picture_width(height_scale(h)));
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

SDL_Point sharp_drawn(int w, int h, bool wide) {
    SDL_Rect r     = sharp_place(w, h, wide);
    int64_t pixels = int64_t(r.w) * r.h;
    if (pixels <= SHARP_MOST_PIXELS) return {r.w, r.h};
    // each side by the square root of the share; a pixel's rounding may leave it over, a little
    // smaller then
    for (double k = std::sqrt(double(SHARP_SCALED_PIXELS) / double(pixels));
         int64_t(r.w) * r.h > SHARP_SCALED_PIXELS; k *= 0.999)
        r = sharp_place(int(w * k), int(h * k), wide);
    return {r.w, r.h};
}

int view_frame_width(int w, int h, bool wide) { return wide ? wide_frame_width(w, h) : FRAME_W; }

SDL_Rect fit_frame(int w, int h, int frame_w) {
    // the smaller of the two scales, as a fraction, so a side that fits exactly stays exact
    bool by_width = int64_t(w) * FRAME_H <= int64_t(h) * frame_w;
    int fw        = by_width ? w : int(int64_t(h) * frame_w / FRAME_H);
    int fh        = by_width ? int(int64_t(w) * FRAME_H / frame_w) : h;
    // a wide frame's side short of the window's by a fraction of a pixel (1067 by 600 on 1920
    // by 1080) fills it rather than leave a black line; the frame as designed stays as it was
    bool wide = frame_w != FRAME_W;
    if (wide && fw == w - 1 && int64_t(h) * frame_w % FRAME_H != 0) fw = w;
    if (wide && fh == h - 1 && int64_t(w) * FRAME_H % frame_w != 0) fh = h;
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}
