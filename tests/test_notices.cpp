// What the platform says over the finished frame: "REPLAY" on every frame of a kept race, a
// notice (the ghost's on or off) for about a second, each clear of the game's head-up display;
// and the pause of a kept race offers stopping it rather than giving a race up.

#include <SDL_ttf.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/screens/notices.h"
#include "platform/screens/pause.h"
#include "scene/draw.h"

namespace {

std::vector<std::string> drawn;
void note_text(const char* t, double, double) { drawn.push_back(t); }

bool said(const char* text) { return std::find(drawn.begin(), drawn.end(), text) != drawn.end(); }

class NoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare_game();
        drawn.clear();
        text_spy = note_text;
    }
    void TearDown() override { text_spy = nullptr; }
    Screen screen;
};

TEST_F(NoticeTest, ReplayStandsOnEveryFrameOfAKeptRace) {
    Notices n;
    draw_notices(screen.s, n, FrameNews{true, TITLE, TITLE, -1, -1});
    EXPECT_TRUE(said("REPLAY"));
    drawn.clear();
    draw_notices(screen.s, n, FrameNews{});
    EXPECT_TRUE(drawn.empty());
}

TEST_F(NoticeTest, ANoticeStandsForAboutASecond) {
    Notices n;
    notify(n, "Ghost off");
    int frames = 0;
    for (int f = 0; f < 3 * NOTICE_FRAMES; f++) {
        drawn.clear();
        draw_notices(screen.s, n, FrameNews{});
        frames += said("Ghost off");
    }
    EXPECT_EQ(frames, NOTICE_FRAMES);
    EXPECT_EQ(NOTICE_FRAMES, 60);
}

// both at once: clear of the lap count and the speed, the head-up display's top line
TEST_F(NoticeTest, TheyStandClearOfTheHeadUpDisplay) {
    auto box = [](const char* t, TTF_Font* f, int x, int y) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, t, &w, &h);
        return SDL_Rect{x - w / 2, y - h / 2, w + 2, h + 2}; // with the shadow
    };
    SDL_Rect replay = box("REPLAY", fnt_m, 400, 30), ghost = box("Ghost off", fnt_s, 400, 75);
    SDL_Rect lap = box("lap 3/3", fnt_m, 100, 30), speed = box("400km/h", fnt_m, 680, 30);
    for (const SDL_Rect& ours : {replay, ghost})
        for (const SDL_Rect& theirs : {lap, speed})
            EXPECT_FALSE(SDL_HasIntersection(&ours, &theirs));
}

TEST_F(NoticeTest, ThePauseOfAKeptRaceOffersStoppingIt) {
    Pause p;
    start_pause(p, screen.s, true);
    draw_pause(screen.s, p, GAME_SETTINGS);
    EXPECT_TRUE(said("Q: stop the replay"));
    EXPECT_FALSE(said("Q: give up the race"));
    end_pause(p);
    drawn.clear();
    start_pause(p, screen.s);
    draw_pause(screen.s, p, GAME_SETTINGS);
    EXPECT_TRUE(said("Q: give up the race"));
    end_pause(p);
}

} // namespace
