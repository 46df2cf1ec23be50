// Roadside objects, rivals and the player's car on the view board just drawn.

#include "scene/scenery.h"

#include <algorithm>

#include "assets/assets.h"
#include "cars/cars.h"
#include "course/course.h"
#include "render/board.h"
#include "render/cover.h"
#include "render/raster.h"
#include "scene/draw.h"
#include "state/globals.h"

void (*scenery_spy)(const SceneryDraw&)                              = nullptr;
void (*board_extras)(SDL_Surface*, int, int, double, double, double) = nullptr;

namespace {

constexpr int CLIFFS_FROM = BOARD / 3; // cliffs show only beyond view board 40

int board_now; // the view board being drawn, for the spy

// Each drawing marks what it covers in the road scene's marking pass (see cover.h) and draws
// in its drawing pass, or at once outside the scene.
void obj(SDL_Surface* screen, SDL_Surface* img, double x, double y, double sc) {
    int op = next_op();
    if (cover.marking) return mark_obj(img, x, y, sc, op);
    if (scenery_spy) scenery_spy({board_now, img, x, y, sc});
    draw_obj(screen, img, x, y, sc, op);
}

void sea(SDL_Surface* screen, double x, double y) {
    int op = next_op();
    if (cover.marking) return mark_copy(img_sea, x, y, op);
    if (scenery_spy) scenery_spy({board_now, img_sea, x, y, 0});
    copy_picture(screen, img_sea, x, y, op);
}

void shadow(SDL_Surface* screen, double x, double y, double siz) {
    if (cover.marking) return; // it darkens what lies under it: it covers nothing
    if (scenery_spy) scenery_spy({board_now, nullptr, x, y, siz});
    draw_shadow(screen, x, y, siz);
}

} // namespace

void draw_see_through(SDL_Surface* screen, SDL_Surface* img, double x, double y, double sc) {
    if (cover.marking) return;
    if (scenery_spy) scenery_spy({board_now, img, x, y, sc});
    draw_obj(screen, img, x, y, sc);
}

void draw_board_things(SDL_Surface* screen, int i, int n, double ux, double uy, double uw) {
    board_now    = i;
    double near  = board_near(i);
    double scale = 1.5 * near;

    int obj_l = object_left[n];
    switch (obj_l) {
    case 2: // guard rails just outside the left edge
    case 3:
        obj(screen, img_obj[obj_l], ux - 0.01 * uw, uy, scale);
        break;
    case 4:
        obj(screen, img_obj[obj_l], ux - 0.5 * uw, uy, scale);
        break; // a boat
    case 9:
        sea(screen, ux - 0.5 * uw - SEA_INSET, uy);
        break; // a strip of sea
    }

    int obj_r = object_right[n];
    if (i > CLIFFS_FROM && obj_r >= 5 && obj_r <= 9) // cliffs beyond the right edge
        obj(screen, img_obj[obj_r], ux + 1.3 * uw, uy, 0.05 + scale);

    for (int c = 1; c < CAR; c++) {
        if (course_board(car_y[c]) != n) continue;
        int lr = int(4 * (car_x[0] - car_x[c]) / 800); // the player's offset turns the picture
        lr     = std::clamp(lr, -3, 3);
        obj(screen, img_car[rival_kind(c) * CAR_FRAMES + 3 + lr], on_board(i, ux, car_x[c]), uy,
            car_scale(i));
    }

    if (board_extras) board_extras(screen, i, n, ux, uy, uw);

    if (i == PLCAR_Y) {
        const CarKind& kind = KINDS[mycar];
        double x            = on_board(i, ux, car_x[0]);
        shadow(screen, x, uy, kind.shadow_r * near);
        obj(screen, img_car[3 + car_lr[0] + mycar * CAR_FRAMES], x, uy - car_lift(mycar, i),
            car_scale(i));
    }
}
