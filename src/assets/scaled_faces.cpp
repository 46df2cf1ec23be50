// The scaled faces: one slot for each of the game's three faces, opened anew when the pixel size
// asked for changes.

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

// the face in slot `s` at pixel size `px`, opened unless it was tried at that size already (a
// face that fails is not asked again)
void open_at(ScaledFace& s, int px) {
    if (s.open_px == px) return;
    close_face(s);
    s.open    = TTF_OpenFont(FONT_FILE, px);
    s.open_px = px;
    scaled_face_opens++;
    if (s.open) keep_texts_of(s.open);
}

// the face's pixel size at `scale`, rounded
int scaled_px(const ScaledFace& s, double scale) { return int(s.px * scale + 0.5); }

} // namespace

int scaled_face_opens = 0;

void open_faces_at(double scale) {
    for (ScaledFace& s : scaled) {
        int px = scaled_px(s, scale);
        if (*s.base && px != s.px) open_at(s, px);
    }
}

TTF_Font* face_at(TTF_Font* f, double scale) {
    if (scale == 1 || !f) return f;
    for (ScaledFace& s : scaled) {
        if (*s.base != f) continue;
        int px = scaled_px(s, scale);
        if (px == s.px) return f;
        open_at(s, px);
        return s.open ? s.open : f;
    }
    return f;
}

void close_scaled_faces() {
    for (ScaledFace& s : scaled)
        close_face(s);
}
