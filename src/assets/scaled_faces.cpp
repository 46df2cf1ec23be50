// The scaled faces: one slot for each of the game's three faces, opened anew when the pixel size
// a screen asks for changes.

#include "assets/scaled_faces.h"

#include "assets/assets.h"
#include "render/kept_texts.h"

namespace {

struct ScaledFace {
    TTF_Font** base; // the game's face it scales
    int px;          // the base face's pixel size
    TTF_Font* open = nullptr;
    int open_px    = 0; // the size `open` was opened at
};

ScaledFace scaled[] = {
    {&fnt_s, FONT_PX_S},
    {&fnt_m, FONT_PX_M},
    {&fnt_l, FONT_PX_L},
};

void close_face(ScaledFace& f) {
    if (!f.open) return;
    forget_face(f.open);
    TTF_CloseFont(f.open);
    f.open = nullptr, f.open_px = 0;
}

} // namespace

TTF_Font* face_at(TTF_Font* f, double scale) {
    if (scale == 1 || !f) return f;
    for (ScaledFace& s : scaled) {
        if (*s.base != f) continue;
        int px = int(s.px * scale + 0.5);
        if (px == s.px) return f;
        if (s.open_px != px) { // tried once a size: a face that fails is not asked again
            close_face(s);
            s.open    = TTF_OpenFont(FONT_FILE, px);
            s.open_px = px;
            if (s.open) keep_texts_of(s.open);
        }
        return s.open ? s.open : f;
    }
    return f;
}

void close_scaled_faces() {
    for (ScaledFace& s : scaled)
        close_face(s);
}
