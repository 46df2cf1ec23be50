// The title and car-select screens through the real frame function with a scripted keyboard:
// what each frame draws, where the game goes, and a few pixels of the car-select boxes.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/boundary.h"
#include "game_fixture.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/keys.h"
#include "state/random.h"

namespace {

std::vector<std::string> texts;
void note_text(const char* t, double, double) { texts.push_back(t); }

bool drew(const char* t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); }

class Screens : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare_game();
        seed_random(11);
        mycar    = 0;
        text_spy = note_text;
    }
    void TearDown() override { text_spy = nullptr; }

    // one frame with these keys held
    FrameResult frame(std::initializer_list<GameKey> held = {}) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        for (GameKey k : held)
            keys[scancode_of(k)] = 1;
        texts.clear();
        return run_frame(screen.s, keys);
    }
    Uint32 px(int x, int y) const { return screen.at(x, y) & 0xffffff; }
    Screen screen;
};

constexpr Uint32 HIGHLIGHT = 0x0080ff, BLACK_BOX = 0x000000;

TEST_F(Screens, TheTitleDrawsItsTextsAndTheCarsDriveThemselves) {
    frame();
    EXPECT_TRUE(drew("[A] Start game"));
    EXPECT_TRUE(drew("[S] Select your car"));
    EXPECT_EQ(idx, TITLE);
    EXPECT_EQ(car_spd[0], 3); // the camera car drives itself too
    EXPECT_GT(car_y[0], 0);
}

TEST_F(Screens, AAndSTogetherStartARaceAndOpenCarSelect) {
    laps = 2, rec = 90, laptime[0] = "0'45.00";
    tmr = 500;
    frame({KEY_A, KEY_S});
    EXPECT_EQ(idx, CAR_SELECT);
    EXPECT_EQ(tmr, 0);
    EXPECT_EQ(laps, 0);
    EXPECT_EQ(rec, 0);
    EXPECT_EQ(laptime[0], "0'00.00");
    EXPECT_DOUBLE_EQ(car_y[0], 0.03); // placed afresh, then moved by car select's traffic
    EXPECT_TRUE(drew("Select your car"));
    EXPECT_FALSE(drew("3")); // the countdown did not get its turn
}

TEST_F(Screens, STakesTheTitleToCarSelectInTheSameFrame) {
    frame({KEY_S});
    EXPECT_EQ(idx, CAR_SELECT);
    EXPECT_TRUE(drew("[A] Start game"));
    EXPECT_TRUE(drew("Select your car"));
    EXPECT_EQ(car_spd[0], 6); // the traffic moved twice in that frame
    EXPECT_TRUE(drew("[1]"));
    EXPECT_TRUE(drew("[5]"));
    EXPECT_FALSE(drew("[6]")); // the sixth kind has no box
    EXPECT_TRUE(drew("[Enter] OK!"));
}

TEST_F(Screens, SAndReturnHeldDrawBothScreensEveryFrame) {
    frame({KEY_S});
    frame({KEY_S, KEY_RETURN}); // car select alone, back to the title for the next frame
    EXPECT_EQ(idx, TITLE);
    for (int f = 0; f < 3; f++) { // from then on: the title, then car select over it
        frame({KEY_S, KEY_RETURN});
        EXPECT_TRUE(drew("[A] Start game")) << f;
        EXPECT_TRUE(drew("Select your car")) << f;
        EXPECT_EQ(idx, TITLE) << f;
    }
}

TEST_F(Screens, DigitsChooseTheKindAndTheHighlightFollowsNextFrame) {
    struct {
        std::initializer_list<GameKey> keys;
        int kind;
    } cases[] = {
        {{KEY_3}, 2},
        {{KEY_2, KEY_5}, 4}, // the highest digit wins
        {{KEY_6}, 5},        // the sixth kind: no box is highlighted
        {{KEY_1}, 0},
    };
    frame({KEY_S});
    for (auto c : cases) {
        frame(c.keys);
        EXPECT_EQ(mycar, c.kind);
        frame();
        for (int box = 0; box < 5; box++) {
            // the top-left corner of each box, clear of the later box and of the label
            int x = 160 + 120 * box - 90, y = 225;
            EXPECT_EQ(px(x, y), box == c.kind ? HIGHLIGHT : BLACK_BOX) << c.kind << " box " << box;
        }
    }
    // the later box covers the right-hand part of the earlier, highlighted one
    EXPECT_EQ(px(230, 225), BLACK_BOX);
    EXPECT_EQ(px(170, 225), HIGHLIGHT);
}

TEST_F(Screens, ADigitAndReturnInOneFrameChooseThenLeave) {
    frame({KEY_S});
    frame({KEY_4, KEY_RETURN});
    EXPECT_EQ(mycar, 3);
    EXPECT_EQ(idx, TITLE);
    EXPECT_FALSE(drew("[A] Start game")); // the title shows from the next frame on
    frame();
    EXPECT_TRUE(drew("[A] Start game"));
}

TEST_F(Screens, TheKeypadsDigitsAndEnterDoNothing) {
    frame({KEY_S});
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[SDL_SCANCODE_KP_3]       = 1;
    keys[SDL_SCANCODE_KP_ENTER]   = 1;
    run_frame(screen.s, keys);
    EXPECT_EQ(mycar, 0);
    EXPECT_EQ(idx, CAR_SELECT);
}

TEST_F(Screens, AHeldWhenTheTitleComesBackStartsTheNextRace) {
    idx = GOAL;
    tmr = 480; // the goal's last frame comes next
    frame({KEY_A});
    EXPECT_EQ(idx, TITLE);
    frame({KEY_A});
    EXPECT_EQ(idx, COUNTDOWN);
    EXPECT_TRUE(drew("3"));
}

} // namespace
