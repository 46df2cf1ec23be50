// After each frame, what the closing sequence asks of the pictures' memory: the curtain's finer
// picture made in time, the pool of kept pictures given back meanwhile and returned.

#include "platform/run/closing.h"

#include "assets/assets.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "system/memory.h"

namespace {

// The curtain's finer picture is asked for this many frames before it falls: at 4x it takes about
// a quarter of a second to make on a core of its own (a frame drawn without the pool takes longer
// than its sixtieth of a second on a slow machine, so these frames last longer too).
constexpr int CURTAIN_MADE_IN = 20;

} // namespace

void follow_closing(Closing& c, const FrameNews& news) {
    int before = news.curtain_after;
    if (before < 0) { // none now: the next is followed afresh, and a pool given back returns
        if (c.pool_before > 0 && !c.curtain_down) limit_kept_pool(c.pool_before);
        c = {};
        return;
    }
    if (!c.begun && before <= CURTAIN_MADE_IN) {
        c.begun = true;
        if (!news.played) {
            c.pool_before = kept_pool_limit();
            limit_kept_pool(LEAST_KEPT_PAGES);
        }
        ready_later_detail(img_maku);
    }
    if (c.pool_before > 0 && !c.curtain_down && before == 0) {
        c.curtain_down = true;
        drop_detail_but_curtain();
        give_back_heap(); // the pictures' pixels lay amid the heap, which would keep them resident
        // at its largest, beyond the bound it had beside the finer pictures given back: it holds
        // the curtain (25 MB at 4x) and the scene it hides, which is drawn all the same
        limit_kept_pool(MAX_KEPT_PAGES);
    }
}
