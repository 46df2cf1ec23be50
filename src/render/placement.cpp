// Placing a scaled picture: the level it is filtered from, made first when it is a finer one not
// made yet or detail still to come, and the scaled pixels that can show something of it.

#include "render/placement.h"

#include <algorithm>
#include <vector>

#include "render/detail.h"

void reach(int lo, int hi, int size, int src, int& i0, int& i1) {
    double f = double(src) / size;
    i0       = std::max(0, int((lo - 1) / f) - 1);
    i1       = std::min(size, int((hi + 1) / f) + 2);
}

namespace {

// The level a picture scaled to w2 by h2 is filtered from: the smallest at least that size, or
// the largest there is. The finer levels take part only when `fine` (a screen drawn at a scale).
// A picture sharing another's detail faded (see share_faded) is filtered from that one's.
const Level& level_for(Pyramid& py, int w2, int h2, bool fine, bool& finer) {
    Pyramid& detailed = fine && py.faded_from ? pyramid_of(py.faded_from) : py;
    if (fine && detailed.later) take_later(detailed);
    const std::vector<Level>& levels = py.levels;
    std::vector<Level>& fl           = detailed.finer;
    finer = fine && !fl.empty() && (w2 > levels[0].w || h2 > levels[0].h);
    if (finer) {
        size_t f = 0;
        while (f + 1 < fl.size() && fl[f + 1].w >= w2 && fl[f + 1].h >= h2)
            f++;
        if (!fl[f].made) make_finer(fl, f);
        return fl[f];
    }
    size_t lv = 0;
    while (lv + 1 < levels.size() && levels[lv + 1].w >= w2 && levels[lv + 1].h >= h2)
        lv++;
    return levels[lv];
}

} // namespace

bool place(Span cols, int screen_h, SDL_Surface* img, int left, int top, int w2, int h2, bool fine,
           Placement& p) {
    if (left >= cols.to || top >= screen_h || left + w2 <= cols.from || top + h2 <= 0) return false;
    bool finer;
    Pyramid& py    = pyramid_of(img);
    const Level& s = level_for(py, w2, h2, fine, finer);
    if (s.x0 >= s.x1) return false; // nothing visible in the picture

    // only the scaled pixels that can show something and lie on the screen
    int i0, i1, j0, j1;
    reach(s.x0, s.x1, w2, s.w, i0, i1);
    reach(s.y0, s.y1, h2, s.h, j0, j1);
    p = {&s,
         std::max(left + i0, cols.from),
         std::min(left + i1, cols.to),
         std::max(top + j0, 0),
         std::min(top + j1, screen_h),
         finer,
         finer && py.faded_from != nullptr};
    return p.x0 < p.x1 && p.y0 < p.y1;
}
