// The window's sizes: the opening size from the desktop's, a view's shape at a height, and the
// player's sizes told apart from the game's own and from the passage through full screen.

#include "platform/window/window_size.h"

#include <algorithm>
#include <cstdint>

#include "render/view.h" // picture_width, height_scale, widest_width, VIEW_H

namespace {

constexpr SDL_Point NONE = {0, 0};

bool same(SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; }

SDL_Point view_window(int h, bool wide, int desk_w, int desk_h) {
    return {view_window_width(h, wide, desk_w, desk_h), h};
}

// whether `s` lies within WINDOW_SHARE of a usable area w by h on each side
bool within_share(SDL_Point s, int w, int h) {
    return int64_t(s.x) * 100 <= int64_t(w) * WINDOW_SHARE &&
           int64_t(s.y) * 100 <= int64_t(h) * WINDOW_SHARE;
}

} // namespace

int view_window_width(int h, bool wide, int desk_w, int desk_h) {
    int least = picture_width(height_scale(h)); // the 4:3 picture
    if (!wide || desk_w <= 0 || desk_h <= 0) return least;
    int64_t shaped = (int64_t(h) * desk_w * 2 + desk_h) / (2 * int64_t(desk_h)); // rounded
    return int(std::clamp<int64_t>(shaped, least, widest_width(h)));
}

SDL_Point opening_size(int usable_w, int usable_h, int desk_w, int desk_h, bool wide) {
    if (usable_w <= 0 || usable_h <= 0) return view_window(VIEW_H, wide, desk_w, desk_h);
    for (double factor : WINDOW_FACTORS) {
        SDL_Point s = view_window(int(VIEW_H * factor), wide, desk_w, desk_h);
        if (within_share(s, usable_w, usable_h)) return s;
    }
    // a small screen: the window 600 high, shrunk to the usable area with its shape kept
    int h = std::min(VIEW_H, usable_h);
    int w = view_window_width(h, wide, desk_w, desk_h);
    if (w > usable_w) h = int(int64_t(usable_w) * h / w);
    return view_window(std::max(h, 1), wide, desk_w, desk_h);
}

SDL_Point kept_size(int w, int h, int usable_w, int usable_h) {
    if (usable_w > 0) w = std::min(w, usable_w);
    if (usable_h > 0) h = std::min(h, usable_h);
    return {w, h};
}

void window_opened(WindowWatch& w, SDL_Point size, bool kept) {
    w              = WindowWatch{};
    w.asked        = size;
    w.player_sized = kept;
}

SDL_Point window_changed(WindowWatch& w, SDL_Point size, SDL_Point desktop, Uint32 now) {
    if (same(size, desktop)) return NONE; // on its way out of full screen
    if (!same(w.pending, NONE)) {         // back from full screen: the view's size now
        SDL_Point give = w.pending;
        w.pending      = NONE;
        w.asked        = give;
        return same(size, give) ? NONE : give;
    }
    if (same(size, w.asked)) return NONE; // the game's own
    w.asked = w.chosen = size;
    w.chosen_at        = now;
    w.player_sized     = true;
    return NONE;
}

SDL_Point view_changed(WindowWatch& w, bool wide, int desk_w, int desk_h, bool full, Uint32 now) {
    if (w.asked.y <= 0) return NONE;
    SDL_Point size = view_window(w.asked.y, wide, desk_w, desk_h);
    if (w.player_sized) { // the player's window, in the new view's shape
        w.chosen    = size;
        w.chosen_at = now;
    }
    if (full) { // leaving full screen gives back the window as it was: resized after
        w.pending = same(size, w.asked) ? NONE : size;
        return NONE;
    }
    if (same(size, w.asked)) return NONE;
    w.asked = size;
    return size;
}

SDL_Point settled_choice(WindowWatch& w, Uint32 now, bool closing) {
    if (same(w.chosen, NONE) || (!closing && now - w.chosen_at < WINDOW_SETTLE_MS)) return NONE;
    SDL_Point chosen = w.chosen;
    w.chosen         = NONE;
    return chosen;
}
