// The frame and its state handlers: the dispatch rule (a move to a higher state runs the new
// handler in the same frame, a move to a lower one in the next) and the frame counter.

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

#include "game/boundary.h"
#include "game/states.h"
#include "game_fixture.h"
#include "state/globals.h"

namespace {

// fake handlers that write down who ran and move the game as the case says
std::string ran;
int move_to[STATES];

template <int S> void fake(SDL_Surface*, const Uint8*) {
    ran += char('0' + S);
    if (move_to[S] >= 0) idx = move_to[S];
}
constexpr StateHandler FAKES[STATES] = {fake<0>, fake<1>, fake<2>, fake<3>, fake<4>};

TEST(Dispatch, HigherStatesRunInTheSameFrameLowerOnesInTheNext) {
    struct {
        const char* name;
        int start;
        int moves[STATES]; // where each handler moves the game, -1 for nowhere
        const char* first_frame;
        const char* second_frame;
        int end_state;
    } cases[] = {
        {"title to countdown", 0, {1, -1, -1, -1, -1}, "01", "1", 1},
        {"title to car select", 0, {4, -1, -1, -1, -1}, "04", "4", 4},
        {"countdown to race", 1, {-1, 2, -1, -1, -1}, "12", "2", 2},
        {"race to goal", 2, {-1, -1, 3, -1, -1}, "23", "3", 3},
        {"goal to title", 3, {-1, -1, -1, 0, -1}, "3", "0", 0},
        {"car select to title", 4, {-1, -1, -1, -1, 0}, "4", "0", 0},
        {"S and Return held", 0, {4, -1, -1, -1, 0}, "04", "04", 0},
    };
    for (auto c : cases) {
        std::copy(c.moves, c.moves + STATES, move_to);
        idx = c.start;
        ran.clear();
        run_handlers(FAKES, nullptr, nullptr);
        EXPECT_EQ(ran, c.first_frame) << c.name;
        ran.clear();
        run_handlers(FAKES, nullptr, nullptr);
        EXPECT_EQ(ran, c.second_frame) << c.name;
        EXPECT_EQ(idx, c.end_state) << c.name;
    }
    idx = TITLE;
}

TEST(Frame, FirstFrameCountsOneInTheTitleAndAsksToBeShown) {
    prepare_game();
    Screen screen;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    EXPECT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    EXPECT_EQ(tmr, 1);
    EXPECT_EQ(idx, TITLE);
    EXPECT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    EXPECT_EQ(tmr, 2);
    request_end();
    EXPECT_EQ(run_frame(screen.s, keys), FRAME_END);
    EXPECT_EQ(run_frame(screen.s, keys), FRAME_SHOW); // the request is taken once
}

} // namespace
