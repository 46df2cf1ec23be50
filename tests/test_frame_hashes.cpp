// Every pixel's colour in real frames, held by a hash: the title, car select, the countdown,
// the race with rivals near and far, the boat and the sea, the goal, and the closing sequence
// with its curtain. Each frame comes from the real frame function with a scripted keyboard,
// drawn into the game's own screen and into one in a window's format, and once more with the
// pixel loops that take eight pixels at a time turned off. Making a frame cheaper must leave
// every one of these hashes as it is.
//
// Each frame is drawn on wide screens too: its road scene (all that is drawn before the head-up
// display and the screens' texts) is the picture as designed in the middle 800 columns and
// leaves no column unpainted at any width, and the whole frame on a 16:9 screen has its own hash.
//
// And at the screen's own pixels (the sharp picture): 800 by 600 gives the game's frame itself,
// the whole frame at 1440 by 1080 (4:3) and 1920 by 1080 (16:9) has a hash of its own table, and
// the road scene leaves no pixel unpainted at any scale of a table, the 16:9 one holding the 4:3
// one in its middle.
//
// The frames with the additions drawn have tables of their own: the place in a race and at the
// goal, and car select with each kind and the goal with its card (and the frame before it).

#include <SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "kept/bests.h"
#include "kept/race_state.h"
#include "platform/screens/extras.h"
#include "render/kept_pictures.h"
#include "render/kept_texts.h"
#include "render/view.h"
#include "render/wide.h"
#include "scene/scenery.h"
#include "state/clock.h"
#include "state/random.h"

namespace {

// FNV-1a over the colour of every pixel, row by row: red, green, blue (what a window shows;
// the fourth byte is opacity in one screen format and unused in the other)
uint64_t frame_hash(const SDL_Surface* s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (int y = 0; y < s->h; y++) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            for (int shift : {16, 8, 0})
                h = (h ^ ((row[x] >> shift) & 255)) * 0x100000001b3ull;
    }
    return h;
}

// a rival within the nearest boards in view and another beyond the middle of the view
bool rivals_near_and_far() {
    bool near = false, far = false;
    for (int c = 1; c < CAR; c++) {
        int ahead = (course_board(car_y[c]) - course_board(car_y[0]) + CMAX) % CMAX;
        near      = near || (ahead >= 5 && ahead < 40);
        far       = far || (ahead >= 60 && ahead < BOARD);
    }
    return near && far;
}

struct Shot {
    std::string name;
    uint64_t hash;
};

constexpr int WIDE_16_9        = 1067;         // the wide view's frame on a 16:9 screen
constexpr int WIDTHS_CHECKED[] = {1067, 1440}; // an odd margin and the widest view
#ifdef SANITIZED_BUILD
constexpr int WIDTH_STEP = 9; // every width in the release build, a ninth with the sanitizers
#else
constexpr int WIDTH_STEP = 1;
#endif
constexpr Uint32 UNPAINTED = 0x00ff00ffu; // clear magenta: every drawing of the scene is opaque

// where the two rows differ first, or -1
int first_difference(const Uint32* a, const Uint32* b, int n) {
    for (int x = 0; x < n; x++)
        if (a[x] != b[x]) return x;
    return -1;
}

// the screen's format, and whether the wide pixel loops may run
struct Target {
    Uint32 format;
    bool wide;
};

// the sharp screens whose frames have tables of their own
constexpr int SHARP_H = 1080, SHARP_W = 1440, SHARP_WIDE_W = 1920;

// screens at scales a player meets (1024x768, 1080, 1440 and 2160 rows) and between, and
// wide ones: each road scene paints every pixel
struct Scaled {
    double scale;
    int w, h;
};
constexpr Scaled SCALES[] = {
    {1, 800, 600},
    {1.28, 1024, 768},
    {1.5, 1200, 900},
    {1.8, 1440, 1080},
    {2.4, 1920, 1440},
    {3.6, 2880, 2160},
    {1.8, 1920, 1080}, // 16:9
    {1.1, 1100, 660},  // a window of no common size: its picture 880 wide, its bars 110
    // a window 700 rows high, 4:3 and 16:9: no side of 800 by 600 times its scale is whole
    {700 / 600.0, 933, 700},
    {700 / 600.0, 1244, 700},
};

class FrameHashes : public ::testing::TestWithParam<Target> {
  protected:
    void TearDown() override {
        wide_loops_off = false;
        frame_extras   = nullptr;
        show_extras_of(nullptr, nullptr);
    }
    void SetUp() override {
        wide_loops_off = !GetParam().wide;
        seed_random(7); // before the game is set up: it places the rivals
        prepare_sharp_game();
        reset_clock();
        mycar = 0;
        w1 = w2 = w3 = w4 = w5 = w6 = 0;
    }

    // frames with these keys held (none: nothing held)
    void frames(int n, std::initializer_list<GameKey> held = {}) {
        for (int f = 0; f < n; f++) {
            Uint8 keys[SDL_NUM_SCANCODES] = {};
            for (GameKey g : held)
                keys[scancode_of(g)] = 1;
            ASSERT_NE(run_kept_frame(keys), FRAME_FAIL);
        }
    }
    // frames driven by the autopilot until `done` holds after one (at most `limit`)
    void drive(int limit, const std::function<bool()>& done) {
        for (int f = 0; f < limit && !done(); f++) {
            Uint8 keys[SDL_NUM_SCANCODES];
            autopilot(keys);
            ASSERT_NE(run_kept_frame(keys), FRAME_FAIL);
        }
        ASSERT_TRUE(done());
    }
    // TOLVO_FRAME_SHOTS=DIR also saves each frame there as a picture, to see what changed
    void drive(int n) {
        int end = tmr + n;
        drive(n, [end] { return tmr == end; });
    }
    // a frame, its keys and the game before it kept, to draw it again
    FrameResult run_kept_frame(const Uint8* keys) {
        std::copy(keys, keys + SDL_NUM_SCANCODES, last_keys);
        before_last = take_race_state();
        if (watching) watch_before(*watching);
        int state_before = idx;
        FrameResult r    = run_frame(screen.s, keys);
        if (watching && entered) watch_after(*watching, *entered, state_before);
        return r;
    }
    // The last frame drawn again from the game before it: once with the scaled pictures and
    // texts it kept, once with none kept. Each must hash as the first drawing did.
    void draw_again(const char* name, uint64_t hash) {
        for (bool cleared : {false, true}) {
            restore_race_state(before_last);
            if (cleared) clear_kept(), clear_texts();
            ASSERT_NE(run_frame(screen.s, last_keys), FRAME_FAIL);
            EXPECT_EQ(frame_hash(screen.s), hash)
                << name << ", drawn again " << (cleared ? "with nothing kept" : "from kept pixels");
        }
    }
    void shoot(const char* name) {
        shots.push_back({name, frame_hash(screen.s)});
        if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
            IMG_SavePNG(screen.s, (std::string(dir) + "/" + name + ".png").c_str());
        check_wide(name);
        check_sharp(name);
        draw_again(name, shots.back().hash); // last: it leaves the game as the frame left it
    }

    // The road scene of the last frame, drawn from the game before it as the frame draws it.
    void road_scene(SDL_Surface* s) {
        restore_race_state(before_last);
        tmr += 1;
        RoadView view = project_road();
        scroll_background(view);
        draw_road(s, view, draw_board_things);
    }

    // The last frame on wide screens: its road scene against the picture as designed, every
    // column painted, and the whole 16:9 frame's hash.
    void check_wide(const char* name) {
        Uint32 format = GetParam().format;
        Screen narrow{format};
        road_scene(narrow.s);
        for (int w : WIDTHS_CHECKED) {
            Screen wide{format, w};
            road_scene(wide.s);
            if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
                IMG_SavePNG(wide.s, (std::string(dir) + "/" + name + ", road scene " +
                                     std::to_string(w) + ".png")
                                        .c_str());
            int origin = (w - 800) / 2; // the picture as designed in the middle
            for (int y = 0; y < 600; y++) {
                int x =
                    first_difference(pixel_row(narrow.s, y), pixel_row(wide.s, y) + origin, 800);
                ASSERT_EQ(x, -1) << name << ", " << w << " wide: row " << y << " differs at x "
                                 << x;
            }
        }
        if (format == SDL_PIXELFORMAT_ARGB8888 && GetParam().wide) expect_painted(name);

        Screen wide{format, WIDE_16_9};
        restore_race_state(before_last);
        ASSERT_NE(run_frame(wide.s, last_keys), FRAME_FAIL);
        wide_shots.push_back({name, frame_hash(wide.s)});
        if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
            IMG_SavePNG(wide.s, (std::string(dir) + "/" + name + ", wide.png").c_str());
    }

    // The last frame drawn at the screen's own pixels: the same frame at 800 by 600, a hash of
    // each sharp screen's whole frame, and every scale's road scene painted to the last pixel.
    void check_sharp(const char* name) {
        Uint32 format = GetParam().format;
        Screen same{format};
        restore_race_state(before_last);
        ASSERT_NE(run_frame(same.s, last_keys), FRAME_FAIL);
        EXPECT_EQ(frame_hash(same.s), shots.back().hash) << name << ", sharp at 800 by 600";
        for (int w : {SHARP_W, SHARP_WIDE_W}) {
            Screen sharp{format, w, SHARP_H};
            restore_race_state(before_last);
            ASSERT_NE(run_frame(sharp.s, last_keys), FRAME_FAIL);
            (w == SHARP_W ? sharp_shots : sharp_wide_shots).push_back({name, frame_hash(sharp.s)});
            if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
                IMG_SavePNG(sharp.s, (std::string(dir) + "/" + name + ", sharp " +
                                      std::to_string(w) + ".png")
                                         .c_str());
        }
        if (format == SDL_PIXELFORMAT_ARGB8888 && GetParam().wide) expect_painted_at_scales(name);
    }

    // each scale's road scene leaves no pixel as it was before the scene; the 16:9 one holds
    // the 4:3 one of its height in its middle
    void expect_painted_at_scales(const char* name) {
        Screen four_by_three{SDL_PIXELFORMAT_ARGB8888, SHARP_W, SHARP_H};
        road_scene(four_by_three.s);
        for (const Scaled& c : SCALES) {
            Screen sharp{SDL_PIXELFORMAT_ARGB8888, c.w, c.h};
            EXPECT_NEAR(view_of(sharp.s).scale, c.scale, 1e-9) << c.w << "x" << c.h;
            SDL_FillRect(sharp.s, nullptr, UNPAINTED);
            road_scene(sharp.s);
            for (int y = 0; y < c.h; y++) {
                const Uint32* row = pixel_row(sharp.s, y);
                const Uint32* at  = std::find(row, row + c.w, UNPAINTED);
                ASSERT_EQ(at, row + c.w) << name << ", " << c.w << "x" << c.h << ": unpainted at ("
                                         << at - row << ", " << y << ")";
            }
            if (c.w != SHARP_WIDE_W || c.h != SHARP_H) continue;
            for (int y = 0; y < SHARP_H; y++) {
                int x =
                    first_difference(pixel_row(four_by_three.s, y),
                                     pixel_row(sharp.s, y) + (SHARP_WIDE_W - SHARP_W) / 2, SHARP_W);
                ASSERT_EQ(x, -1) << name << ", sharp 16:9: row " << y << " differs at x " << x;
            }
        }
    }

    // every width from the picture as designed to the widest (with the sanitizers a sample of
    // them): no pixel of the road scene left as it was before the scene
    void expect_painted(const char* name) {
        std::vector<int> widths;
        for (int w = 800; w < 1440; w += WIDTH_STEP)
            widths.push_back(w);
        widths.push_back(1440);
        for (int w : widths) {
            Screen wide{SDL_PIXELFORMAT_ARGB8888, w};
            SDL_FillRect(wide.s, nullptr, UNPAINTED);
            road_scene(wide.s);
            for (int y = 0; y < 600; y++) {
                const Uint32* row = pixel_row(wide.s, y);
                const Uint32* at  = std::find(row, row + w, UNPAINTED);
                ASSERT_EQ(at, row + w)
                    << name << ", " << w << " wide: unpainted at (" << at - row << ", " << y << ")";
            }
        }
    }

    // prints every shot that differs, in the form of the table below
    void expect(const std::vector<Shot>& want, const std::vector<Shot>& got) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); i++) {
            EXPECT_EQ(got[i].name, want[i].name);
            EXPECT_EQ(got[i].hash, want[i].hash)
                << "now: {\"" << got[i].name << "\", 0x" << std::hex << got[i].hash << "ull},";
        }
    }
    void expect(const std::vector<Shot>& want) { expect(want, shots); }
    void expect_wide(const std::vector<Shot>& want) { expect(want, wide_shots); }
    void expect_sharp(const std::vector<Shot>& want) { expect(want, sharp_shots); }
    void expect_sharp_wide(const std::vector<Shot>& want) { expect(want, sharp_wide_shots); }

    Screen screen{GetParam().format}; // the same frames in either format
    std::vector<Shot> shots, wide_shots, sharp_shots, sharp_wide_shots;
    std::string before_last;
    Uint8 last_keys[SDL_NUM_SCANCODES] = {};
    RaceWatch* watching = nullptr; // the race followed before each frame, for the additions
    Records* entered    = nullptr; // and after it, entering its race in these records
};

// through the screens to a race, then along the course: its start, a while in, the boat and the
// sea, a crest and a long bend on the second lap
TEST_P(FrameHashes, TheScreensAndTheRace) {
    frames(1);
    shoot("title, first frame");
    frames(299);
    shoot("title, five seconds on");
    frames(1, {KEY_S});
    shoot("car select");
    frames(1, {KEY_4});
    frames(1);
    shoot("car select, the fourth kind");
    frames(1, {KEY_RETURN});
    frames(1, {KEY_A});
    shoot("countdown, 3");
    frames(70);
    shoot("countdown, 2");
    frames(109);
    ASSERT_EQ(idx, RACE);
    drive(30);
    shoot("race, Go! at the start line");
    drive(3000, rivals_near_and_far);
    shoot("race, rivals near and far");
    car_y[0] = 200; // the boat 99 boards ahead
    drive(10);
    shoot("race, the boat and the sea");
    car_y[0] = 2600;
    drive(20);
    shoot("race, further along");
    laps = 1, car_y[0] = 4000;
    drive(20);
    shoot("race, second lap");
    car_y[0] = 240; // every rival spread over the boards ahead, left to right
    for (int c = 1; c < CAR; c++)
        car_y[c] = 240 + 4 * c, car_x[c] = 80 + (c * 97) % 640;
    frames(1);
    shoot("race, every rival in view");
    expect({
        {"title, first frame", 0xbfbb86682c72bea0ull},
        {"title, five seconds on", 0xfec42432197ff965ull},
        {"car select", 0x74ad7a2093fc9f2ull},
        {"car select, the fourth kind", 0x27b72a59ac7788a2ull},
        {"countdown, 3", 0x884341a054c943f3ull},
        {"countdown, 2", 0x40abd3942288113cull},
        {"race, Go! at the start line", 0x98c70b4be7949d5full},
        {"race, rivals near and far", 0x949141a9fa624310ull},
        {"race, the boat and the sea", 0x2d8e98eb4b7d47beull},
        {"race, further along", 0x7b79b2a8b7fd254eull},
        {"race, second lap", 0x638bd01ed23fbb0aull},
        {"race, every rival in view", 0xcf351fb0f75e70ccull},
    });
    expect_wide({
        {"title, first frame", 0x56ad7da38dd60f1ull},
        {"title, five seconds on", 0xe282ed928cd6655eull},
        {"car select", 0x3f6cb4e5e91c7548ull},
        {"car select, the fourth kind", 0x46a2b71f199a8bf4ull},
        {"countdown, 3", 0x6ad346171fab0ad9ull},
        {"countdown, 2", 0xd0b07c2b88f2ba94ull},
        {"race, Go! at the start line", 0x36ee4d0fe5e86a14ull},
        {"race, rivals near and far", 0x9f512958c4aad3d0ull},
        {"race, the boat and the sea", 0x746333c6b040dbf7ull},
        {"race, further along", 0xd63b8325ecd7d0eull},
        {"race, second lap", 0xab0e5e413af85532ull},
        {"race, every rival in view", 0xacb901d990395c30ull},
    });
    expect_sharp({
        {"title, first frame", 0xef67df1e941e3644ull},
        {"title, five seconds on", 0x7b258f2773449f69ull},
        {"car select", 0x9d0e8d24f71ef53full},
        {"car select, the fourth kind", 0x472fbd2e53a3c445ull},
        {"countdown, 3", 0x468895e12e8dc050ull},
        {"countdown, 2", 0xa494867f892453e5ull},
        {"race, Go! at the start line", 0x5f16f80561beb2f3ull},
        {"race, rivals near and far", 0x10610dab8778ce31ull},
        {"race, the boat and the sea", 0x25e1d5593517a50aull},
        {"race, further along", 0x364d5e07e84be2a2ull},
        {"race, second lap", 0x68e8e491a785775eull},
        {"race, every rival in view", 0x7e9c6f30b50b99deull},
    });
    expect_sharp_wide({
        {"title, first frame", 0x58ab3f3821a43629ull},
        {"title, five seconds on", 0xb5633e6c7e0f20aaull},
        {"car select", 0xb19ed5972d90fb4dull},
        {"car select, the fourth kind", 0x9f35b34797fd2c5bull},
        {"countdown, 3", 0xed93118828ac8754ull},
        {"countdown, 2", 0xca58be7e62340b88ull},
        {"race, Go! at the start line", 0x2ae240d765b21212ull},
        {"race, rivals near and far", 0x9a64518ec3f4c5f8ull},
        {"race, the boat and the sea", 0x6e6143c9ceafa8a3ull},
        {"race, further along", 0x1eb62ac391c75c68ull},
        {"race, second lap", 0xcfb2961a25681291ull},
        {"race, every rival in view", 0x477ba520e87a70e2ull},
    });
}

// the last lap's end: "GOAL!", and when it was the last kind to finish, the closing sequence
// with its curtain
TEST_P(FrameHashes, TheGoalAndTheCurtain) {
    for (bool last_kind : {false, true}) {
        SCOPED_TRACE(last_kind ? "the last kind" : "a kind");
        if (last_kind) w2 = w3 = w4 = w5 = w6 = 1;
        frames(1, {KEY_A});
        frames(179);
        laps = LAPS - 1, car_y[0] = CMAX - 40;
        drive(200, [] { return idx == GOAL; });
        drive(99);
        shoot(last_kind ? "thank you" : "goal");
        if (last_kind) {
            drive(200);
            shoot("the curtain");
        }
        prepare_game();
    }
    expect({
        {"goal", 0x5cd74473ce92401dull},
        {"thank you", 0xe10055e5d58a5011ull},
        {"the curtain", 0x7a1156a3471dd5d9ull},
    });
    expect_wide({
        {"goal", 0xd73ddc609ee88845ull},
        {"thank you", 0xbfc8e6a8bee4b5a5ull},
        {"the curtain", 0x8579b5195647be3cull},
    });
    expect_sharp({
        {"goal", 0x4f518735aa8f8dbeull},
        {"thank you", 0xbed2526d0fbdb93dull},
        {"the curtain", 0x60282619d21975aeull},
    });
    expect_sharp_wide({
        {"goal", 0xe694a7583786154eull},
        {"thank you", 0xc2e703c844cd670dull},
        {"the curtain", 0xe90b259fc8094101ull},
    });
}

// The same frames with the kept records' additions drawn over them, as the game draws them: the
// place under the speed through the race, and the finishing place under "GOAL!". (The hashes
// above are the game's frames with nothing added, and stay.)
TEST_P(FrameHashes, ThePlaceInTheRaceAndAtTheGoal) {
    Records records;
    RaceWatch watch;
    show_extras_of(&records, &watch);
    frame_extras = draw_extras;
    watching     = &watch;
    frames(1, {KEY_A});
    frames(179);
    drive(3000, rivals_near_and_far);
    shoot("race, its place");
    laps = LAPS - 1, car_y[0] = CMAX - 40;
    drive(200, [] { return idx == GOAL; });
    drive(99);
    shoot("goal, its place");
    expect({
        {"race, its place", 0xf553af17106d7063ull},
        {"goal, its place", 0xd24aa3fe9a9be3eaull},
    });
    expect_wide({
        {"race, its place", 0x99753fae62c0c9c1ull},
        {"goal, its place", 0x54518fa9fab77103ull},
    });
}

// Car select with each kind highlighted, its name, figures and records under the boxes (the jet
// craft's picture at the foot), and the goal with its card, after a frame of the goal before the
// card that is the goal as the hashes above have it with the place and the news.
TEST_P(FrameHashes, CarSelectForEachKindAndTheGoalsCard) {
    Records records;
    RaceWatch watch;
    records.kinds[2] = {{false, 83.45}, {false, 27.8}};
    w3               = 1;
    show_extras_of(&records, &watch);
    frame_extras                                    = draw_extras;
    watching                                        = &watch;
    entered                                         = &records;
    static const char* const KINDS_SHOWN[CAR_KINDS] = {
        "car select, the hatchback",    "car select, the camper van", "car select, the patrol car",
        "car select, the sports coupe", "car select, the motorbike",  "car select, the jet craft"};
    static const GameKey DIGITS[CAR_KINDS] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6};
    frames(1, {KEY_S});
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        frames(1, {DIGITS[kind]});
        frames(1);
        shoot(KINDS_SHOWN[kind]);
    }
    frames(1, {KEY_1});
    frames(1, {KEY_RETURN});
    frames(1, {KEY_A});
    frames(179);
    laps = LAPS - 1, car_y[0] = CMAX - 40;
    drive(200, [] { return idx == GOAL; });
    drive(119);
    shoot("goal, a frame before its card");
    drive(81);
    shoot("goal, its card");
    expect({
        {"car select, the hatchback", 0x5e248b0c49eafea9ull},
        {"car select, the camper van", 0x5fafe5a147b3d681ull},
        {"car select, the patrol car", 0x91550d2ebd342804ull},
        {"car select, the sports coupe", 0xd7a30d57341fd66cull},
        {"car select, the motorbike", 0xb58565b976c5d951ull},
        {"car select, the jet craft", 0xe74a5a3e1254dddfull},
        {"goal, a frame before its card", 0x84f8b59bb068172bull},
        {"goal, its card", 0xe26f06dde2f5e911ull},
    });
    expect_wide({
        {"car select, the hatchback", 0x6f1e87fb2b60ab51ull},
        {"car select, the camper van", 0x9ee869c65de0b0e1ull},
        {"car select, the patrol car", 0x826e89231056eebeull},
        {"car select, the sports coupe", 0x56c5e97314bf61cull},
        {"car select, the motorbike", 0xc80a955edb02065dull},
        {"car select, the jet craft", 0xe6157ba696278f4ull},
        {"goal, a frame before its card", 0x6a492404f157ca36ull},
        {"goal, its card", 0x5f7a7014b8dbc2a2ull},
    });
    expect_sharp({
        {"car select, the hatchback", 0x5d22a2f6fe1537dcull},
        {"car select, the camper van", 0x5c633454d9a6ad1bull},
        {"car select, the patrol car", 0x12f890ece25c67ull},
        {"car select, the sports coupe", 0xe51722f528e47c63ull},
        {"car select, the motorbike", 0xbada6984c4c592efull},
        {"car select, the jet craft", 0x31a0539782b93ae0ull},
        {"goal, a frame before its card", 0xdeb7f72ee0e9a979ull},
        {"goal, its card", 0xb6b1f17a0ec01db5ull},
    });
    expect_sharp_wide({
        {"car select, the hatchback", 0x7b15d0d710005ca2ull},
        {"car select, the camper van", 0xe24f5949d2c06165ull},
        {"car select, the patrol car", 0x3cca8969d88107b1ull},
        {"car select, the sports coupe", 0x277f9366d07071a1ull},
        {"car select, the motorbike", 0xd3bab98299a17bdull},
        {"car select, the jet craft", 0x9b707f469f3e4e24ull},
        {"goal, a frame before its card", 0x7ae68edc3cb3c079ull},
        {"goal, its card", 0xb73a1807edf60e7dull},
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameHashes,
                         ::testing::Values(Target{SDL_PIXELFORMAT_ARGB8888, true},
                                           Target{SDL_PIXELFORMAT_RGB888, true},
                                           Target{SDL_PIXELFORMAT_ARGB8888, false}),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             std::string name = info.param.format == SDL_PIXELFORMAT_RGB888
                                                    ? "WindowSurface"
                                                    : "OwnSurface";
                             return info.param.wide ? name : name + "NarrowLoops";
                         });

} // namespace
