// The closing sequence's memory (platform/run/closing.h): given back and taken again around the
// curtain, with every frame the player sees the same as without it, pixel for pixel; and a kept
// race of the last kind played back through its curtain, with no "REPLAY" over the curtain and the
// pictures as finely drawn afterwards.

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/detail_loading.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "kept/race_keeping.h"
#include "kept/race_state.h"
#include "platform/run/closing.h"
#include "platform/screens/notices.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "render/view.h"
#include "state/clock.h"
#include "state/random.h"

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
    }
    void TearDown() override {
        std::string said;
        load_detail(2, said); // the detail the other tests draw with, and the pool's bound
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
            FrameNews news = news_before(!ends_game);
            news_after(news);
            int before = news.curtain_after;
            follow_closing(*closing, news);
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

Uint8 players_keys_now[SDL_NUM_SCANCODES]; // what the player holds in PlayedBack's frames
void read_players_keys(Uint8* keys) { std::memcpy(keys, players_keys_now, SDL_NUM_SCANCODES); }

// a frame as the frame loop runs it: the frame's hash before the notices go over it, and after
struct LoopFrame {
    uint64_t plain, shown;
};

// A kept race of the last kind to finish, played back through its curtain as the frame loop
// plays one: it goes on to the title, with the pictures as they were.
class PlayedBack : public ClosingMemory {
  protected:
    void SetUp() override {
        ClosingMemory::SetUp();
        std::memset(players_keys_now, 0, sizeof players_keys_now);
        at_start = take_race_state();
    }

    // One frame as platform/run/frame_loop.cpp's kept_frame runs it: the player's keys or the kept
    // race's, what is kept around the frame, the closing sequence's memory followed and the
    // notices.
    LoopFrame loop_frame() {
        Uint8 keys[SDL_NUM_SCANCODES];
        Said said;
        FrameNews news = news_before(keep_before_frame(keeping, keys, read_players_keys, said));
        FrameResult r  = keep_after_frame(keeping, settings, news, run_frame(screen.s, keys), said);
        news_after(news);
        follow_closing(closing, news);
        EXPECT_EQ(r, FRAME_SHOW);
        LoopFrame f{hash_of(screen.s), 0};
        draw_notices(screen.s, notices, news);
        f.shown = hash_of(screen.s);
        EXPECT_TRUE(said.empty()) << said[0];
        return f;
    }

    // The race the player drives with the autopilot from a countdown on the last lap near the
    // line, recorded as the game records one, to the end the closing sequence asks for.
    Replay last_kind_race() {
        restore_race_state(at_start);
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        keys[scancode_of(KEY_A)]      = 1;
        EXPECT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
        laps = LAPS - 1, car_y[0] = CMAX - 40;
        Recorder r;
        EXPECT_EQ(record_after(r, TITLE), RECORD_STARTED);
        FrameResult ended = FRAME_SHOW;
        for (int f = 0; f < 60 * 60 && ended == FRAME_SHOW; f++) {
            autopilot(keys);
            record_before(r, keys);
            ended = run_frame(screen.s, keys);
        }
        EXPECT_EQ(ended, FRAME_END) << "the race reached the end of its closing sequence";
        restore_race_state(at_start);
        return r.replay;
    }

    // the title, and car select opened with S, from the game as it stood at start
    std::vector<uint64_t> title_and_car_select() {
        restore_race_state(at_start);
        std::vector<uint64_t> seen;
        for (bool s : {false, true, false}) {
            players_keys_now[scancode_of(KEY_S)] = s;
            seen.push_back(loop_frame().shown);
        }
        EXPECT_EQ(idx, CAR_SELECT);
        return seen;
    }

    // the kept race played from its countdown to its end, the frames as shown
    std::vector<LoopFrame> played_back(const Replay& race) {
        EXPECT_TRUE(start_playback(keeping.playback, race));
        std::vector<LoopFrame> seen;
        while (keeping.playback.on)
            seen.push_back(loop_frame());
        EXPECT_EQ(idx, TITLE);
        return seen;
    }

    std::string at_start; // the game on the title
    RaceKeeping keeping;
    Settings settings;
    Closing closing;
    Notices notices;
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

// "REPLAY" stands on every frame of the kept race but those the curtain covers whole: there it is
// the curtain alone, as the last frame is.
TEST_F(PlayedBack, ReplayIsNotLaidOverTheCurtain) {
    std::vector<LoopFrame> frames = played_back(last_kind_race());
    ASSERT_FALSE(frames.empty());
    uint64_t curtain = frames.back().plain;
    int covered      = 0;
    for (size_t f = 0; f < frames.size(); f++) {
        bool under = frames[f].plain == curtain;
        covered += under;
        EXPECT_EQ(frames[f].shown == frames[f].plain, under) << "played frame " << f;
    }
    EXPECT_GT(covered, 200) << "the curtain falls 4 s into the closing sequence and stays 4 s";
}

// After a kept race of the last kind has played back to its curtain, the title and car select
// are drawn as finely as before it: its closing sequence gave none of the pictures' detail back.
TEST_F(PlayedBack, TheTitleAndCarSelectAreDrawnAsFinelyAfterwards) {
    std::vector<uint64_t> before = title_and_car_select();
    played_back(last_kind_race());
    EXPECT_EQ(title_and_car_select(), before);
    EXPECT_TRUE(has_detail(img_title));
    EXPECT_TRUE(has_detail(img_car[0]));
}
