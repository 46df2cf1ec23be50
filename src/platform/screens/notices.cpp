// The notices' places and faces.

#include "platform/screens/notices.h"

#include "assets/assets.h"
#include "render/view.h"
#include "scene/draw.h"

namespace {

constexpr int REPLAY_Y = 30; // between the lap count and the speed, in the middle face
constexpr int NOTICE_Y = 75; // under it, in the small face

} // namespace

void notify(Notices& n, const char* text) {
    n.passing     = text;
    n.frames_left = NOTICE_FRAMES;
}

void draw_notices(SDL_Surface* screen, Notices& n, const FrameNews& news) {
    if (news.played && news.curtain_before != 0)
        draw_text(screen, "REPLAY", CENTRE_X, REPLAY_Y, RED, fnt_m);
    if (n.frames_left <= 0) return;
    draw_text(screen, n.passing, CENTRE_X, NOTICE_Y, YELLOW, fnt_s);
    n.frames_left--;
}
