// Projection of the course ahead, the background scroll, and the road strips with their edge
// stripes and lane lines, each followed by what stands on its board.

#include "scene/road.h"

#include <algorithm>

#include "assets/assets.h"
#include "cars/cars.h"
#include "render/board.h"
#include "render/cover.h"
#include "render/kept_pictures.h"
#include "render/pixels.h"
#include "render/raster.h"
#include "render/view.h"
#include "scene/draw.h"
#include "state/globals.h"

namespace {

constexpr Uint32 SKY_COL    = argb({100, 180, 210});
constexpr Uint32 ROAD_COL   = argb({160, 160, 160});
constexpr Uint32 START_COL  = argb({192, 0, 0}); // the start board, darker than RED
constexpr Uint32 STRIPE_COL = argb({255, 224, 0});
constexpr Uint32 LANE_COL   = argb({255, 255, 255});

constexpr int BG_W      = 800; // the background wraps every 800 pixels
constexpr int SEA_SHORE = 50;  // the sea's last columns break on the shore

constexpr int START_BOARD    = PLCAR_Y + 10; // the red board ten boards beyond the player's car
constexpr double LANES[3][2] = {
    {0.24, 0.26}, // left lane line
    {0.49, 0.51}, // middle
    {0.74, 0.76}, // right
};

} // namespace

RoadView project_road() {
    RoadView v{};
    for (int i = 0; i < BOARD; i++) {
        int n = course_board(car_y[0] + i);
        v.di += curve[n];
        v.ud += updown[n];
        v.board_x[i]  = 400 - (BOARD_W[i] * car_x[0]) / 800 + v.di / 2;
        v.board_ud[i] = v.ud / 30;
    }
    v.horizon = 400 + int(v.ud / 3);
    return v;
}

void scroll_background(const RoadView& v) {
    vertical = vertical - int((car_spd[0] * v.di) / 8000);
    if (vertical < 0) vertical = vertical + 800;
    if (vertical >= 800) vertical = vertical - 800;
}

namespace {

// a strip of road in `colour`; the road itself, opaque and drawn last on its rows of the
// board, covers what lies under it
void strip(SDL_Surface* screen, double ux, double uy, double uw, double bx, double by, double bw,
           double a, double b, Uint32 colour) {
    fill_trapezoid(screen, ux + uw * a, ux + uw * b, uy, bx + bw * a, bx + bw * b, by, colour);
}

// the sky, the background, the sea and the strips far to near with what stands on each: in the
// marking pass only the road strips and the sea mark what they cover; in the drawing pass
// everything is drawn
void lay_scene(SDL_Surface* screen, const RoadView& v, BoardHook on_board) {
    bool marking = cover.marking;
    // the sky colour shows only above the background, which reaches below the screen's bottom
    // edge wherever the horizon lies (its top at horizon - 400, its height at least 760)
    // (on a screen drawn at a scale, the sky ends on the row where the background's copy begins)
    double bottom = view_bottom(screen);
    int bg_top    = v.horizon - 400;
    int sky_h     = view_of(screen).box(0, bg_top, 0, 0).top;
    if (img_bg->h < bottom - bg_top) sky_h = screen->h; // a short picture: fill it all
    SDL_Rect sky = {0, 0, screen->w, std::clamp(sky_h, 0, screen->h)};
    if (!marking) SDL_FillRect(screen, &sky, SKY_COL);
    // the background side by side with itself: the two copies at vertical - 800 and vertical
    // cover the picture as designed, a wide screen takes more on either side
    double from = view_left(screen), to = view_right(screen);
    double left = vertical - BG_W;
    while (left > from)
        left -= BG_W;
    for (; left < to; left += BG_W) { // covered by later drawings only
        int op = next_op();
        if (!marking) copy_picture(screen, img_bg, left, v.horizon - 400, op);
    }
    // the sea, and on a wide screen more of it to the left, each copy's shore under the next
    double sea_x = v.board_x[BOARD - 1] - SEA_INSET;
    int more     = 0;
    if (sea_x <= 0) // else the picture as designed shows the background left of the sea
        while (sea_x - more * (img_sea->w - SEA_SHORE) > from)
            more++;
    for (int k = more; k >= 0; k--) {
        double x = sea_x - k * (img_sea->w - SEA_SHORE);
        int op   = next_op();
        if (marking)
            mark_copy(img_sea, x, v.horizon, op);
        else
            copy_picture(screen, img_sea, x, v.horizon, op);
    }

    double sy = v.horizon;
    for (int i = BOARD - 1; i >= 1; i--) {
        double ux = v.board_x[i], uy = sy - BOARD_UD[i] * v.board_ud[i], uw = BOARD_W[i];
        sy += (BOARD_H[i] * (600 - v.horizon)) / 200;
        double bx = v.board_x[i - 1], by = sy - BOARD_UD[i - 1] * v.board_ud[i - 1];
        double bw = BOARD_W[i - 1];
        int along = int(car_y[0] + i); // stripes count along the course, so they roll by
        int n     = along % CMAX;
        int op    = next_op();
        if (marking) {
            mark_trapezoid(ux, ux + uw, uy, bx, bx + bw, by, op);
        } else {
            strip(screen, ux, uy, uw, bx, by, bw, 0, 1, n == START_BOARD ? START_COL : ROAD_COL);
            if (along % 10 <= 4) {
                strip(screen, ux, uy, uw, bx, by, bw, 0, 0.02, STRIPE_COL);
                strip(screen, ux, uy, uw, bx, by, bw, 0.98, 1, STRIPE_COL);
            }
            if (along % 20 <= 10)
                for (auto [a, b] : LANES)
                    strip(screen, ux, uy, uw, bx, by, bw, a, b, LANE_COL);
        }
        if (on_board) on_board(screen, i, n, ux, uy, uw);
    }
}

} // namespace

void draw_road(SDL_Surface* screen, const RoadView& v, BoardHook on_board) {
    View view = view_of(screen);
    begin_kept_frame(view.length(1));
    begin_marking(screen->w, screen->h, view);
    lay_scene(screen, v, on_board);
    begin_drawing();
    lay_scene(screen, v, on_board);
    end_drawing();
}
