// A picture's detail beyond its own pixels: the finer halvings of a picture drawn 2 or 4 times as
// finely, made at once, when first drawn from, or later on a thread of its own.

#include "render/detail.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "render/scaler.h"
#include "system/memory.h"

// Detail given later (attach_detail_later): made on a thread of its own once asked for, and
// given to the picture when it is first drawn from.
struct Later {
    bool (*load)(const void*, LoadedPixels&); // makes the finer picture, from `from`
    const void* from;
    int w0, h0;               // the picture's own size
    double only_at;           // see attach_detail
    std::vector<Level> finer; // what the thread made
    std::mutex m;
    std::condition_variable asked_cv;
    bool asked = false, cancelled = false;
    std::thread worker;
};

void make_finer(std::vector<Level>& finer, size_t upto) {
    for (size_t i = 1; i <= upto; i++) {
        if (finer[i].made) continue;
        finer[i] = halve(finer[i - 1]);
        find_visible_box(finer[i]), find_runs(finer[i]);
        crop_to_box(finer[i]);
    }
}

namespace {

// whether a finer level w by h can be the one drawn from at `scale` (see level_for), for a picture
// w0 by h0 drawn at that scale only: View::box's size is within a pixel of w0 times the scale
bool reached_at(int w, int h, int w0, int h0, double scale) {
    return w >= w0 * scale - 2 && h >= h0 * scale - 2;
}

// whether a picture w by h is a w0 by h0 picture's drawn a whole number of times as finely
bool fits(int w0, int h0, int w, int h) {
    int k = w / w0;
    return k >= 2 && w == k * w0 && h == k * h0;
}

// the finer levels of a w0 by h0 picture drawn as `finest` (see attach_detail); touches nothing
// else
std::vector<Level> finer_levels(Level&& finest, int w0, int h0, double only_at) {
    std::vector<Level> finer;
    finer.push_back(std::move(finest));
    find_visible_box(finer[0]), find_runs(finer[0]);
    while (finer.back().w / 2 > w0) {
        int w = (finer.back().w + 1) / 2, h = (finer.back().h + 1) / 2; // as halve makes it
        if (!finer.back().made || (only_at > 0 && !reached_at(w, h, w0, h0, only_at))) {
            Level later{w, h, {}, 0, 0, 0, 0, {}, {}, 0, 0, 0};
            later.made = false; // made when first drawn from (see level_for)
            finer.push_back(later);
            continue;
        }
        finer.push_back(halve(finer.back()));
        find_visible_box(finer.back()), find_runs(finer.back());
    }
    for (Level& l : finer) // each halving made from the whole level above it
        if (l.made) crop_to_box(l);
    return finer;
}

// the worker of a Later: waits to be asked, then makes the levels
void make_later(Later* l) {
    {
        std::unique_lock<std::mutex> lock(l->m);
        l->asked_cv.wait(lock, [l] { return l->asked || l->cancelled; });
        if (l->cancelled) return;
    }
    LoadedPixels fine;
    if (l->load(l->from, fine) && fits(l->w0, l->h0, fine.w, fine.h))
        l->finer = finer_levels(from_pixels(fine.w, fine.h, std::move(fine.argb)), l->w0, l->h0,
                                l->only_at);
    // what the loading freed lay in this thread's heap (a picture that did not fit: up to 48 MB),
    // which would keep it resident: given back to the system
    give_back_heap();
}

void ask_later(Later* l, bool cancel) {
    std::lock_guard<std::mutex> lock(l->m);
    (cancel ? l->cancelled : l->asked) = true;
    l->asked_cv.notify_one();
}

} // namespace

void drop_later(Pyramid& p) {
    if (!p.later) return;
    ask_later(p.later, true);
    p.later->worker.join();
    delete p.later;
    p.later = nullptr;
}

void take_later(Pyramid& p) {
    ask_later(p.later, false);
    p.later->worker.join();
    p.finer.swap(p.later->finer);
    delete p.later;
    p.later = nullptr;
}

struct MadeDetail {
    std::vector<Level> finer;
};

MadeDetail* make_detail(int w0, int h0, SDL_Surface* fine, double only_at) {
    if (!fits(w0, h0, fine->w, fine->h)) return nullptr;
    return new MadeDetail{finer_levels(from_surface(fine), w0, h0, only_at)};
}

void give_made_detail(SDL_Surface* img, MadeDetail* made) {
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.swap(made->finer);
    forget_finer(p.serial); // sizes kept from the detail it had before
    delete made;            // with that detail
}

void free_made_detail(MadeDetail* made) { delete made; }

bool attach_detail(SDL_Surface* img, SDL_Surface* fine, double only_at) {
    MadeDetail* made = make_detail(img->w, img->h, fine, only_at);
    if (made) give_made_detail(img, made);
    return made != nullptr;
}

void attach_detail_later(SDL_Surface* img, bool (*load)(const void*, LoadedPixels&),
                         const void* from, double only_at) {
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.clear();
    p.finer.shrink_to_fit();
    forget_finer(p.serial);
    p.later         = new Later{load, from, img->w, img->h, only_at, {}, {}, {}, false, false, {}};
    p.later->worker = std::thread(make_later, p.later);
}

void share_faded(SDL_Surface* img, SDL_Surface* from) {
    if (img->w != from->w || img->h != from->h) return;
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.clear();
    p.finer.shrink_to_fit();
    forget_finer(p.serial);
    p.faded_from = from;
}

void ready_later_detail(SDL_Surface* img) {
    if (img && img->userdata && pyramid_of(img).later) ask_later(pyramid_of(img).later, false);
}

bool detail_to_come(SDL_Surface* img) { return img && img->userdata && pyramid_of(img).later; }

void ready_detail(SDL_Surface* img, double scale) {
    if (!img->userdata) return;
    Pyramid& p = pyramid_of(img);
    for (size_t i = 1; i < p.finer.size(); i++)
        if (!p.finer[i].made && reached_at(p.finer[i].w, p.finer[i].h, img->w, img->h, scale))
            make_finer(p.finer, i);
}

void drop_detail(SDL_Surface* img) {
    if (!img->userdata) return;
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.clear();
    p.finer.shrink_to_fit();
    forget_finer(p.serial);
}

SDL_Surface* detail_copy(SDL_Surface* img) {
    if (!img->userdata) return nullptr;
    const Pyramid& p = pyramid_of(img);
    if (p.finer.empty()) return nullptr;
    const Level& l   = p.finer.front();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, l.w, l.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < l.h; y++) {
        Uint32* row         = pixel_row(out, y);
        const uint32_t* src = row_at(l, y, l.kept_x0); // clear outside the kept columns
        for (int x = 0; x < l.w; x++) {
            bool kept   = x >= l.kept_x0 && x < l.kept_x0 + l.kept_w;
            uint32_t px = kept ? src[x - l.kept_x0] : 0;
            unsigned a  = px >> 24;
            auto own    = [px, a](int shift) { // the colour before it was weighted by opacity
                return a ? std::min(255u, (channel(px, shift) * 255 + a / 2) / a) : 0u;
            };
            row[x] = pack(own(16), own(8), own(0), a);
        }
    }
    return out;
}
