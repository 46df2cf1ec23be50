// The ghost: its path is the best race's car frame by frame, made without touching the game; it
// is drawn on its own board where that car was, with its picture and steering frame, in the
// painter's order among the rivals (the player's car covers it when they share a place); off, or
// without a best race, every frame is as before; and a race beside it ends exactly as one without.
// A race given by name makes a ghost of its own kind, whatever kind the player drives.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "assets/audio.h"
#include "kept/ghost.h"
#include "kept/race_state.h"
#include "recorded_race.h"
#include "render/board.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "render/view.h"
#include "scene/draw.h"
#include "scene/scenery.h"

namespace {

std::vector<SceneryDraw> draws;
void note_draw(const SceneryDraw& d) { draws.push_back(d); }

class Ghosts : public ::testing::Test {
  protected:
    void SetUp() override {
        hold_sounds(true);
        show_ghost(&ghost, &shown);
    }
    void TearDown() override {
        hold_sounds(false);
        show_ghost(nullptr, nullptr);
        board_extras = nullptr;
        scenery_spy  = nullptr;
        forget_ghost(ghost);
        idx = TITLE;
    }
    // the best race of `kind`, recorded unseen, and the path its car took
    Replay best_race(int kind, std::vector<GhostSpot>& spots) {
        fresh_game(kind, 40 + kind);
        RaceEnd end;
        return record_race(unseen_frame, screen.s, end, &spots);
    }
    // with the finer pictures loaded, the best race of `kind` and a new race of it begun
    Replay sharp_best_race(int kind, uint32_t seed) {
        prepare_sharp_game();
        std::vector<GhostSpot> spots;
        Replay best = best_race(kind, spots);
        start_race(kind, seed);
        return best;
    }
    // a new race of `kind` on its countdown's first frame
    void start_race(int kind, uint32_t seed) {
        fresh_game(kind, seed);
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        keys[scancode_of(KEY_A)]      = 1;
        run_frame(screen.s, keys);
        ASSERT_EQ(idx, COUNTDOWN);
    }
    bool is_ghost(const SceneryDraw& d) const {
        return std::find(std::begin(ghost.pictures), std::end(ghost.pictures), d.img) !=
               std::end(ghost.pictures);
    }
    Screen screen;
    Ghost ghost;
    bool shown = true;
};

// texts and sounds the unseen race would have made
std::vector<std::string> heard;
void note_text(const char* t, double, double) { heard.push_back(t); }
void note_sound(SoundCall, const char* path) { heard.push_back(path ? path : "a sound"); }

TEST_F(Ghosts, ThePathIsTheBestRacesCarAndTheGameIsLeftAsItWas) {
    std::vector<GhostSpot> spots;
    Replay best = best_race(0, spots);
    start_race(0, 3);
    std::string before = take_race_state();
    text_spy           = note_text;
    sound_spy          = note_sound;
    prepare_ghost(ghost, best);
    play_crash(); // still held by the test, as before
    text_spy  = nullptr;
    sound_spy = nullptr;
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_EQ(take_race_state(), before);
    EXPECT_EQ(ghost.kind, 0);
    ASSERT_EQ(ghost.path.size(), spots.size());
    for (size_t f = 0; f < spots.size(); f++) {
        ASSERT_EQ(ghost.path[f].x, spots[f].x) << "frame " << f;
        ASSERT_EQ(ghost.path[f].y, spots[f].y) << "frame " << f;
        ASSERT_EQ(ghost.path[f].lr, spots[f].lr) << "frame " << f;
    }
    for (SDL_Surface* p : ghost.pictures)
        ASSERT_NE(p, nullptr);
}

TEST_F(Ghosts, AnotherKindsBestRaceMakesNoGhost) {
    std::vector<GhostSpot> spots;
    Replay best = best_race(1, spots);
    start_race(2, 3);
    prepare_ghost(ghost, best);
    EXPECT_EQ(ghost.kind, -1);
    EXPECT_EQ(mycar, 2);
}

// `ghost` is `img` at half its opacity: the same size, each pixel's colour where it shows
bool see_through_of(SDL_Surface* ghost, SDL_Surface* img) {
    SDL_Surface* want = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    bool same         = want->w == ghost->w && want->h == ghost->h;
    for (int y = 0; same && y < want->h; y++)
        for (int x = 0; same && x < want->w; x++) {
            Uint32 w = pixel_row(want, y)[x], g = pixel_row(ghost, y)[x];
            same = (g >> 24) == ((w >> 24) + 1) / 2 &&
                   ((w >> 24) == 0 || (g & 0xffffff) == (w & 0xffffff));
        }
    SDL_FreeSurface(want);
    return same;
}

// On the sharp picture the ghost is drawn as finely as the car: over black, each of its pixels is
// half the car's drawn from the same finer pictures, within rounding, in every steering frame.
// Drawn from the car's pictures at their own size, its edges would lie elsewhere than the car's.
TEST_F(Ghosts, OnTheSharpPictureItIsDrawnFromTheCarsFinerPictures) {
    Replay best = sharp_best_race(2, 3);
    prepare_ghost(ghost, best);
    ASSERT_EQ(ghost.kind, 2);
    constexpr double NEAR = 1.3; // a car as large as near the player's on the road
    for (int f = 0; f < CAR_FRAMES; f++) {
        Screen seen{SDL_PIXELFORMAT_ARGB8888, 1440, 1080},
            car{SDL_PIXELFORMAT_ARGB8888, 1440, 1080};
        draw_see_through(seen.s, ghost.pictures[f], 400, 450, NEAR);
        draw_see_through(car.s, img_car[2 * CAR_FRAMES + f], 400, 450, NEAR);
        int worst = 0, shown = 0;
        for (int y = 0; y < 1080; y++)
            for (int x = 0; x < 1440; x++) {
                Uint32 g = seen.at(x, y), c = car.at(x, y);
                shown += (c & 0xffffff) != 0;
                for (int shift : {0, 8, 16})
                    worst = std::max(worst,
                                     std::abs(int(g >> shift & 255) - int(c >> shift & 255) / 2));
            }
        EXPECT_GT(shown, 200 * 100) << "frame " << f << ": the car drawn larger than its own size";
        EXPECT_LE(worst, 2) << "frame " << f;
    }
}

// whether two screens hold the same pixels, every one
bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4))
            return false;
    return true;
}

// The ghost shares the car's finer pictures, faded, and keeps its scaled sizes beside the car's:
// on the sharp picture, with the pool on, each is drawn as it is alone with nothing kept (the car's
// drawn before the ghost was made), whichever of the two came first at the same size and whether
// its pixels are kept anew or laid from the pool.
TEST_F(Ghosts, OnTheSharpPictureTheCarAndItsGhostNeverLendEachOtherPixels) {
    Replay best           = sharp_best_race(2, 3);
    constexpr double NEAR = 1.3, SCALE = 1.8; // the player's car's size, on a screen 1080 high
    auto drawn = [&](std::initializer_list<SDL_Surface*> imgs, bool kept) {
        auto s            = std::make_unique<Screen>(SDL_PIXELFORMAT_ARGB8888, 1440, 1080);
        kept_pictures_off = !kept;
        for (SDL_Surface* img : imgs) {
            SDL_FillRect(s->s, nullptr, 0);
            begin_kept_frame(SCALE);
            draw_obj(s->s, img, 400, 450, NEAR);
        }
        kept_pictures_off = false;
        return s; // the last one's drawing
    };
    std::unique_ptr<Screen> car_alone[CAR_FRAMES];
    for (int f = 0; f < CAR_FRAMES; f++)
        car_alone[f] = drawn({img_car[2 * CAR_FRAMES + f]}, false);
    prepare_ghost(ghost, best);
    ASSERT_EQ(ghost.kind, 2);
    for (int f = 0; f < CAR_FRAMES; f++) {
        SCOPED_TRACE("frame " + std::to_string(f));
        SDL_Surface *car = img_car[2 * CAR_FRAMES + f], *faded = ghost.pictures[f];
        auto ghost_alone = drawn({faded}, false);
        clear_kept();
        EXPECT_TRUE(same_pixels(drawn({faded, car}, true)->s, car_alone[f]->s)) << "car kept anew";
        EXPECT_TRUE(same_pixels(drawn({car}, true)->s, car_alone[f]->s)) << "car laid";
        EXPECT_TRUE(same_pixels(drawn({faded}, true)->s, ghost_alone->s)) << "ghost laid";
        clear_kept();
        EXPECT_TRUE(same_pixels(drawn({car, faded}, true)->s, ghost_alone->s)) << "ghost kept anew";
        EXPECT_TRUE(same_pixels(drawn({faded}, true)->s, ghost_alone->s)) << "ghost laid";
        EXPECT_TRUE(same_pixels(drawn({car}, true)->s, car_alone[f]->s)) << "car laid";
    }
}

// In a race's frames on the sharp picture against the ghost of its own best race, driven the same
// way (the ghost right under the car, at its size and steering), every frame is the one drawn
// with nothing kept.
TEST_F(Ghosts, OnTheSharpPictureARaceOnTheGhostDrawsTheFramesDrawnWithNothingKept) {
    Replay best = sharp_best_race(2, 42); // begun as the best race was
    prepare_ghost(ghost, best);
    ASSERT_EQ(ghost.kind, 2);
    board_extras = draw_ghost;
    scenery_spy  = note_draw;
    clear_kept();
    Screen kept{SDL_PIXELFORMAT_ARGB8888, 1440, 1080}, fresh{SDL_PIXELFORMAT_ARGB8888, 1440, 1080};
    Uint8 keys[SDL_NUM_SCANCODES];
    int shared = 0, differing = 0;
    for (int frame = 0; frame < 120 && racing(); frame++) {
        ghost.frame = frame;
        autopilot(keys);
        std::string state = take_race_state();
        kept_pictures_off = true;
        run_frame(fresh.s, keys);
        kept_pictures_off = false;
        restore_race_state(state);
        draws.clear();
        run_frame(kept.s, keys);
        differing += !same_pixels(kept.s, fresh.s);
        for (const SceneryDraw& g : draws) // the ghost, and after it the car at its size
            for (int f = 0; is_ghost(g) && f < CAR_FRAMES; f++)
                shared +=
                    g.img == ghost.pictures[f] &&
                    std::any_of(draws.begin(), draws.end(), [&](const SceneryDraw& d) {
                        return d.img == img_car[2 * CAR_FRAMES + f] && d.sc == g.sc && &d > &g;
                    });
    }
    EXPECT_EQ(differing, 0) << "frames unlike those drawn with nothing kept";
    EXPECT_GT(shared, 100) << "frames with the ghost and the car at one size";
}

// A race given by name (a friend's) makes a ghost whatever kind either drives: its path is that
// race's car, drawn on the road with the see-through pictures of the kind it was raced with.
TEST_F(Ghosts, AGivenRaceOfAnotherKindIsDrawnWithItsOwnKindsPictures) {
    std::vector<GhostSpot> spots;
    Replay given = best_race(1, spots);
    start_race(4, 3);
    std::string before = take_race_state();
    prepare_ghost(ghost, given, true);
    EXPECT_EQ(take_race_state(), before);
    ASSERT_EQ(ghost.kind, 1);
    ASSERT_EQ(ghost.path.size(), spots.size());
    EXPECT_EQ(ghost.path[300].y, spots[300].y);
    for (int f = 0; f < CAR_FRAMES; f++) { // the camper van's pictures, not the motorbike's
        ASSERT_NE(ghost.pictures[f], nullptr);
        EXPECT_TRUE(see_through_of(ghost.pictures[f], img_car[1 * CAR_FRAMES + f])) << f;
        EXPECT_FALSE(see_through_of(ghost.pictures[f], img_car[4 * CAR_FRAMES + f])) << f;
    }
    board_extras                  = draw_ghost;
    scenery_spy                   = note_draw;
    Uint8 none[SDL_NUM_SCANCODES] = {};
    int drawn                     = 0;
    for (int f = 180; f < 400; f += 20) {
        ghost.frame = f;
        draws.clear();
        run_frame(screen.s, none);
        for (const SceneryDraw& d : draws)
            if (is_ghost(d)) {
                EXPECT_EQ(d.img, ghost.pictures[3 + ghost.path[f].lr]) << "frame " << f;
                drawn++;
            }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(mycar, 4);
}

// the road's height on view board `board`, as the things standing on it were drawn; -1 when none
double road_at(int board) {
    for (const SceneryDraw& d : draws)
        if (d.board == board && d.img &&
            (d.img == img_obj[2] || d.img == img_obj[3] || d.img == img_obj[4] || d.img == img_sea))
            return d.y;
    return -1;
}

// the left edge and width of each view board's road, as the road hands them to the board hook
struct RoadEdge {
    double ux, uw;
};
RoadEdge edges[BOARD];
void ghost_noting_edges(SDL_Surface* screen, int i, int n, double ux, double uy, double uw) {
    edges[i] = {ux, uw};
    draw_ghost(screen, i, n, ux, uy, uw);
}

// The player stands on the start while the ghost drives away: every frame draws it once on the
// view board of its course board, with the picture of its steering, at the player's car's scale
// for that board, as far across that board's road as the best race's car was across the road,
// in the painter's order; beyond the last view board it is not drawn. A kind on the road stands
// on it; the jet craft hovers at its height scaled to the board.
TEST_F(Ghosts, ItIsDrawnOnItsBoardWhereTheBestRacesCarWas) {
    for (int kind : {3, HOVER_KIND}) {
        SCOPED_TRACE("car kind " + std::to_string(kind));
        std::vector<GhostSpot> spots;
        Replay best = best_race(kind, spots);
        start_race(kind, 8);
        prepare_ghost(ghost, best);
        board_extras                  = ghost_noting_edges;
        scenery_spy                   = note_draw;
        Uint8 none[SDL_NUM_SCANCODES] = {};
        int seen_far = 0, heights = 0;
        double player_sc = 0.05 + BOARD_W[PLCAR_Y] / BOARD_W[0];
        for (int f = 0; f < 400; f++) {
            ghost.frame = f;
            draws.clear();
            run_frame(screen.s, none);
            const GhostSpot& s = ghost.path[f];
            int board          = -1; // the view board it stands on
            for (int i = 1; i < BOARD; i++)
                if (course_board(car_y[0] + i) == course_board(s.y + PLCAR_Y)) board = i;
            std::vector<size_t> at;
            for (size_t d = 0; d < draws.size(); d++)
                if (is_ghost(draws[d])) at.push_back(d);
            if (board < 0) {
                EXPECT_TRUE(at.empty()) << "frame " << f;
                continue;
            }
            ASSERT_EQ(at.size(), 1u) << "frame " << f;
            const SceneryDraw& g = draws[at[0]];
            double sc            = 0.05 + BOARD_W[board] / BOARD_W[0];
            EXPECT_EQ(g.board, board);
            EXPECT_EQ(g.img, ghost.pictures[3 + s.lr]);
            EXPECT_DOUBLE_EQ(g.sc, sc);
            EXPECT_NEAR(g.x, edges[board].ux + s.x * edges[board].uw / 800, 1e-9)
                << "frame " << f << ", view board " << board;
            if (double uy = road_at(board); uy >= 0) {
                EXPECT_NEAR(g.y, uy - KINDS[kind].z * sc / player_sc, 1e-9) << "frame " << f;
                heights++;
            }
            for (size_t d = 0; d < draws.size(); d++) // farther things before it, nearer after
                if (draws[d].board != board) {
                    EXPECT_EQ(d<at[0], draws[d].board> board) << "frame " << f;
                }
            if (board > 60) seen_far++;
            if (f < 180) { // the countdown: the ghost stands where the player's car does, under it
                EXPECT_EQ(g.board, PLCAR_Y);
                ASSERT_LT(at[0] + 2, draws.size());
                const SceneryDraw& car = draws[at[0] + 2]; // after the car's shadow
                EXPECT_EQ(car.img, img_car[kind * CAR_FRAMES + 3 + car_lr[0]]);
                EXPECT_DOUBLE_EQ(g.x, car.x);
                EXPECT_EQ(g.y, car.y);
            }
        }
        EXPECT_GT(seen_far, 0) << "the ghost drove away";
        EXPECT_GT(heights, 0);
        forget_ghost(ghost);
    }
}

// the pixels two drawings of the same frame differ in, and the box holding them
struct Difference {
    int pixels = 0;
    int left = 800, top = 600, right = -1, bottom = -1;
};

Difference differ(const Screen& a, const Screen& b) {
    Difference d;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            if ((a.at(x, y) & 0xffffff) != (b.at(x, y) & 0xffffff)) {
                d.pixels++;
                d.left   = std::min(d.left, x);
                d.right  = std::max(d.right, x);
                d.top    = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    return d;
}

// Drawn over the same frame with and without the ghost: on the start it hides under the
// player's car but for the car's soft edges; driven ahead, it shows, and nowhere but in its box.
TEST_F(Ghosts, NearerThingsCoverIt) {
    std::vector<GhostSpot> spots;
    Replay best = best_race(0, spots);
    start_race(0, 8);
    prepare_ghost(ghost, best);
    scenery_spy                   = note_draw;
    Uint8 none[SDL_NUM_SCANCODES] = {};
    for (int f : {1, 240}) {
        SCOPED_TRACE("frame " + std::to_string(f));
        std::string state = take_race_state();
        Screen with, without;
        ghost.frame  = f;
        board_extras = draw_ghost;
        draws.clear();
        run_frame(with.s, none);
        auto g = std::find_if(draws.begin(), draws.end(), [&](auto& d) { return is_ghost(d); });
        ASSERT_NE(g, draws.end());
        SceneryDraw drawn = *g;
        ASSERT_TRUE(put_race_state(state));
        board_extras = nullptr;
        run_frame(without.s, none);
        ASSERT_TRUE(put_race_state(state));

        Difference d = differ(with, without);
        int w = scaled_size(drawn.img->w, drawn.sc), h = scaled_size(drawn.img->h, drawn.sc);
        int area = w * h;
        EXPECT_GE(d.left, int(drawn.x - w / 2.0) - 1);
        EXPECT_LE(d.right, int(drawn.x + w / 2.0) + 1);
        EXPECT_GE(d.top, int(drawn.y - h) - 1);
        EXPECT_LE(d.bottom, int(drawn.y) + 1);
        if (f == 1) {
            EXPECT_LT(d.pixels, area / 10) << "the player's car covers it";
        } else {
            EXPECT_GT(d.pixels, area / 4) << "out on the road it shows";
        }
    }
}

// A ghost made again, for another kind or the same, from its own see-through pictures: drawn
// from kept pixels it shows its own, as drawn with nothing kept, never the car's or the last
// ghost's.
TEST_F(Ghosts, AGhostMadeAgainNeverShowsTheLastOnesPixels) {
    Uint8 none[SDL_NUM_SCANCODES] = {};
    std::vector<GhostSpot> spots;
    Replay best[2] = {best_race(0, spots), best_race(1, spots)};
    for (int kind : {0, 1, 0}) {
        SCOPED_TRACE("car kind " + std::to_string(kind));
        start_race(kind, 8);
        prepare_ghost(ghost, best[kind]); // the last ghost's pictures freed first
        ghost.frame       = 240;          // out on the road, where it shows
        board_extras      = draw_ghost;
        std::string state = take_race_state();
        Screen kept, fresh;
        for (int k = 0; k < 3; k++) { // kept, then laid from what was kept
            ASSERT_TRUE(put_race_state(state));
            run_frame(kept.s, none);
        }
        ASSERT_TRUE(put_race_state(state));
        kept_pictures_off = true;
        run_frame(fresh.s, none);
        kept_pictures_off = false;
        EXPECT_EQ(differ(kept, fresh).pixels, 0);
    }
}

// A jet craft's race beside its best race's ghost ends with the same clock and car table as the
// same race without one (run unseen); with the ghost off, the frames are those without one (the
// first ten seconds of them compared).
TEST_F(Ghosts, ARaceBesideTheGhostEndsAsOneWithout) {
    std::vector<GhostSpot> spots;
    Replay best               = best_race(HOVER_KIND, spots);
    constexpr size_t COMPARED = 600;
    enum Run { SHOWN, OFF, NONE, NONE_UNSEEN };
    RaceEnd ends[4];
    std::vector<uint64_t> hashes[4];
    for (Run run : {SHOWN, OFF, NONE, NONE_UNSEEN}) {
        start_race(HOVER_KIND, 77);
        if (run == SHOWN || run == OFF) prepare_ghost(ghost, best);
        shown        = run == SHOWN;
        board_extras = draw_ghost;
        Uint8 keys[SDL_NUM_SCANCODES];
        int frames = 0;
        while (racing() && (run == SHOWN || run == NONE_UNSEEN || hashes[run].size() < COMPARED)) {
            ghost.frame = frames++;
            autopilot(keys);
            if (run == NONE_UNSEEN) {
                run_frame_unseen(keys);
                continue;
            }
            run_frame(screen.s, keys);
            if (hashes[run].size() < COMPARED) hashes[run].push_back(pixels_hash(screen.s));
        }
        ends[run]            = race_end(screen.s, frames);
        ends[run].frame_hash = 0;
        forget_ghost(ghost);
    }
    EXPECT_EQ(ends[SHOWN], ends[NONE_UNSEEN]);
    EXPECT_TRUE(hashes[OFF] == hashes[NONE]) << "with the ghost off the frames are as without";
    EXPECT_FALSE(hashes[SHOWN] == hashes[NONE]) << "the ghost shows";
}

} // namespace
