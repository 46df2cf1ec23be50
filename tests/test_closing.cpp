// The closing sequence's memory (platform/closing.h): given back and taken again around the
// curtain, with every frame the player sees the same as without it, pixel for pixel.

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/detail_loading.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game/clock.h"
#include "game/random.h"
#include "game_fixture.h"
#include "kept/race_state.h"
#include "platform/closing.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "render/view.h"

namespace {

bool has_detail(SDL_Surface* img) {
    SDL_Surface* fine = detail_copy(img);
    SDL_FreeSurface(fine);
    return fine != nullptr;
}

class ClosingMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random(7);
        prepare_sharp_game();
        reset_clock();
        mycar = 0;
        w1    = 0;
        w2 = w3 = w4 = w5 = w6 = 1; // the last kind to finish
        sharp_view             = true;
    }
    void TearDown() override {
        std::string said;
        load_detail(2, said); // the detail the other tests draw with, and the pool's bound
        sharp_view = false;
        w1 = w2 = w3 = w4 = w5 = w6 = 0;
    }

    // the frames of the closing sequence from its goal on, each one's hash; with `closing`, its
    // memory followed after each frame as the game does, and checked
    std::vector<uint64_t> goal_frames(Closing* closing, bool ends_game = true) {
        std::vector<uint64_t> seen;
        for (;;) {
            Uint8 keys[SDL_NUM_SCANCODES];
            autopilot(keys);
            FrameResult r = run_frame(screen.s, keys);
            if (r != FRAME_SHOW) break;
            seen.push_back(hash_of(screen.s));
            if (!closing) continue;
            int before = frames_before_curtain();
            follow_closing(*closing, ends_game);
            if (!ends_game) {
                EXPECT_EQ(kept_pool_limit(), MAX_KEPT_PAGES) << "goal frame " << tmr;
                EXPECT_TRUE(has_detail(img_car[0])) << "goal frame " << tmr;
            } else if (before > 20) {
                EXPECT_EQ(kept_pool_limit(), MAX_KEPT_PAGES) << "goal frame " << tmr;
                EXPECT_FALSE(closing->begun) << "goal frame " << tmr;
            } else if (before > 0) {
                EXPECT_EQ(kept_pool_limit(), LEAST_KEPT_PAGES) << "goal frame " << tmr;
                EXPECT_TRUE(has_detail(img_car[0])) << "goal frame " << tmr;
            } else {
                EXPECT_EQ(kept_pool_limit(), MAX_KEPT_PAGES) << "goal frame " << tmr;
                EXPECT_FALSE(has_detail(img_car[0])) << "goal frame " << tmr;
                EXPECT_FALSE(has_detail(img_bg)) << "goal frame " << tmr;
            }
        }
        return seen;
    }

    Screen screen{SDL_PIXELFORMAT_ARGB8888, 1040, 780}; // at a scale of 1.3
};

} // namespace

// The last kind's goal on the sharp picture: in the last frames of "Thank you for your playing!"
// the kept pool is given back to its least (the road drawn anew each frame) and the scene keeps
// its detail; once the curtain covers everything to the end, the scene's detail is given back and
// the pool returns, at its largest. Each of the 481 frames shown is the frame drawn without any
// of it. A kept race played back goes on to the title: its closing sequence gives nothing back.
TEST_F(ClosingMemory, GivenBackAroundTheCurtainWithEveryFrameTheSame) {
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    while (idx != RACE)
        ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    laps = LAPS - 1, car_y[0] = CMAX - 40;
    while (idx != GOAL) {
        autopilot(keys);
        ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    }
    std::string at_goal         = take_race_state();
    int goal_tmr                = tmr;
    std::vector<uint64_t> plain = goal_frames(nullptr);
    EXPECT_GT(plain.size(), 400u);

    // a kept race played back goes on to the title: its closing sequence gives nothing back
    for (bool ends_game : {false, true}) {
        SCOPED_TRACE(ends_game ? "the player's" : "played back");
        restore_race_state(at_goal);
        tmr = goal_tmr;
        clear_kept();
        Closing closing;
        std::vector<uint64_t> followed = goal_frames(&closing, ends_game);
        EXPECT_TRUE(closing.begun);
        EXPECT_EQ(closing.curtain_down, ends_game);
        EXPECT_TRUE(has_detail(img_maku)) << "the curtain keeps its own";
        ASSERT_EQ(followed.size(), plain.size());
        for (size_t f = 0; f < plain.size(); f++)
            EXPECT_EQ(followed[f], plain[f]) << "goal frame " << f;
    }
}
