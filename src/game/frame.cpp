// The frame: count it, draw the road view, run the state handlers in their fixed order.

#include "game/boundary.h"

#include "cars/cars.h"
#include "course/course.h"
#include "game/hud.h"
#include "game/states.h"
#include "render/board.h"
#include "scene/road.h"
#include "scene/scenery.h"
#include "state/globals.h"

namespace {

FrameResult ending = FRAME_SHOW; // what the frame's handlers asked for

// what the frame's handlers asked for, taken: the next frame starts asking afresh
FrameResult take_ending() {
    FrameResult result = ending;
    ending             = FRAME_SHOW;
    return result;
}

} // namespace

std::string frame_error;

void run_handlers(const StateHandler (&handlers)[STATES], SDL_Surface* screen, const Uint8* key) {
    for (int state = 0; state < STATES; state++)
        if (idx == state) handlers[state](screen, key);
}

void start_game() {
    make_board_tables();
    make_course();
    init_car();
    vertical = 0;
    idx      = TITLE;
    tmr      = 0;
}

void (*frame_extras)(SDL_Surface*, int) = nullptr;

FrameResult run_frame(SDL_Surface* screen, const Uint8* key) {
    int state_before = idx;
    tmr += 1;
    RoadView view = project_road();
    scroll_background(view);
    draw_road(screen, view, draw_board_things);
    draw_hud(screen);
    run_handlers(STATE_HANDLERS, screen, key);
    FrameResult result = take_ending();
    if (result == FRAME_SHOW && frame_extras) frame_extras(screen, state_before);
    return result;
}

FrameResult run_frame_unseen(const Uint8* key) {
    tmr += 1;
    run_handlers(STATE_HANDLERS, nullptr, key);
    return take_ending();
}

void request_end() { ending = FRAME_END; }

void fail_frame(const std::string& why) {
    frame_error = why;
    ending      = FRAME_FAIL;
}
