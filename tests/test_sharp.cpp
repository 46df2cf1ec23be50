// The sharp picture: a race drawn at 1440 by 1080 holds twice the detail beyond 800 by 600 of the
// same frame drawn at 800 by 600 and scaled up, and the title nearly twice, measured by a
// resampling of this file's own, and the pictures drawn more finely add to it; and those
// pictures load with a fall-back: a missing set, a file cut short or of the wrong size leaves
// that set out with one line naming the file, and the set below is taken.

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/assets.h"
#include "assets/detail_loading.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "kept/race_state.h"
#include "render/kept_texts.h"
#include "render/scaler.h"
#include "render/view.h"
#include "state/clock.h"
#include "state/random.h"
#include "system/say.h"

namespace fs = std::filesystem;

namespace {

// A grey picture of doubles, 0 to 1, and the resamplings the measure takes.
struct Grey {
    int w = 0, h = 0;
    std::vector<double> v;
    double at(int x, int y) const { return v[size_t(y) * w + x]; }
};

// the luma of every pixel of an ARGB or XRGB surface
Grey grey_of(const SDL_Surface* s) {
    Grey g{s->w, s->h, std::vector<double>(size_t(s->w) * s->h)};
    for (int y = 0; y < s->h; y++) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            Uint32 p = row[x];
            g.v[size_t(y) * s->w + x] =
                (0.2126 * ((p >> 16) & 255) + 0.7152 * ((p >> 8) & 255) + 0.0722 * (p & 255)) / 255;
        }
    }
    return g;
}

// made smaller by averaging the area each new pixel covers (fractions of pixels weighed)
Grey shrink(const Grey& g, int w, int h) {
    Grey out{w, h, std::vector<double>(size_t(w) * h)};
    double fx = double(g.w) / w, fy = double(g.h) / h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double sum = 0, area = 0;
            for (int sy = int(y * fy); sy < std::min(g.h, int(std::ceil((y + 1) * fy))); sy++) {
                double wy = std::min(sy + 1.0, (y + 1) * fy) - std::max(double(sy), y * fy);
                for (int sx = int(x * fx); sx < std::min(g.w, int(std::ceil((x + 1) * fx))); sx++) {
                    double wx = std::min(sx + 1.0, (x + 1) * fx) - std::max(double(sx), x * fx);
                    sum += g.at(sx, sy) * wx * wy, area += wx * wy;
                }
            }
            out.v[size_t(y) * w + x] = sum / area;
        }
    return out;
}

// made larger by filtering between the four nearest pixel centres
Grey enlarge(const Grey& g, int w, int h) {
    Grey out{w, h, std::vector<double>(size_t(w) * h)};
    for (int y = 0; y < h; y++) {
        double sy = std::clamp((y + 0.5) * g.h / h - 0.5, 0.0, g.h - 1.0);
        int y0 = int(sy), y1 = std::min(y0 + 1, g.h - 1);
        for (int x = 0; x < w; x++) {
            double sx = std::clamp((x + 0.5) * g.w / w - 0.5, 0.0, g.w - 1.0);
            int x0 = int(sx), x1 = std::min(x0 + 1, g.w - 1);
            double tx = sx - x0, ty = sy - y0;
            out.v[size_t(y) * w + x] = (g.at(x0, y0) * (1 - tx) + g.at(x1, y0) * tx) * (1 - ty) +
                                       (g.at(x0, y1) * (1 - tx) + g.at(x1, y1) * tx) * ty;
        }
    }
    return out;
}

// What a picture holds beyond 800 by 600: the mean change of taking it down to 800 by 600 and
// back up to its size.
double detail_beyond(const Grey& g) {
    Grey back  = enlarge(shrink(g, 800, 600), g.w, g.h);
    double sum = 0;
    for (size_t i = 0; i < g.v.size(); i++)
        sum += std::fabs(g.v[i] - back.v[i]);
    return sum / g.v.size();
}

constexpr int SHARP_W = 1440, SHARP_H = 1080; // the 4:3 picture on a 1080-row screen

class Sharp : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random(3);
        prepare_sharp_game();
        reset_clock();
        mycar = 0;
    }

    // The detail beyond 800 by 600 of the next frame drawn sharp, of the same frame drawn sharp
    // from the pictures at their own size alone, and of the same frame drawn classic, at 800 by
    // 600 and scaled up to the same size. The game is left as the first drawing left it.
    void measure(const Uint8* keys, double& sharp, double& own_size, double& classic) {
        std::string before = take_race_state();
        Screen small;
        ASSERT_NE(run_frame(small.s, keys), FRAME_FAIL);
        classic = detail_beyond(enlarge(grey_of(small.s), SHARP_W, SHARP_H));
        Screen large{SDL_PIXELFORMAT_ARGB8888, SHARP_W, SHARP_H};
        for (bool detailed : {false, true}) {
            restore_race_state(before);
            std::string said;
            if (detailed)
                ASSERT_EQ(load_detail(2, said), 2) << said;
            else
                for (SDL_Surface* img : every_picture())
                    drop_detail(img);
            ASSERT_NE(run_frame(large.s, keys), FRAME_FAIL);
            (detailed ? sharp : own_size) = detail_beyond(grey_of(large.s));
        }
    }

    static std::vector<SDL_Surface*> every_picture() {
        std::vector<SDL_Surface*> all = {img_title, img_bg, img_sea, img_maku};
        all.insert(all.end(), img_obj + 1, img_obj + OBJ_CODES);
        all.insert(all.end(), img_car, img_car + CAR_IMAGES);
        return all;
    }
};

// times the classic picture's detail (the title 1.95 times when last measured, a race 2.05): the
// title's drawing holds no more beyond 800x600. Its logo and clouds are drawn from the pictures
// at twice their size made 0.9 times as large; drawn so with a sharper filter (Catmull-Rom) the
// title held 1.97 times, and its texts and road, drawn at the screen's pixels, hold most of it.
constexpr double TITLE_AT_LEAST = 1.9, RACE_AT_LEAST = 2.0;

} // namespace

TEST_F(Sharp, TheTitleAndARaceHoldMoreDetailThanTheClassicPicture) {
    Uint8 none[SDL_NUM_SCANCODES] = {};
    for (int f = 0; f < 60; f++)
        ASSERT_NE(run_frame_unseen(none), FRAME_FAIL);
    double sharp = 0, own_size = 0, classic = 0;
    measure(none, sharp, own_size, classic);
    EXPECT_GE(sharp, TITLE_AT_LEAST * classic)
        << "the title: sharp " << sharp << ", classic " << classic;
    EXPECT_GT(sharp, own_size) << "the title: the detailed pictures add nothing";
    std::printf("the title's detail beyond 800x600: sharp %.4f, from pictures at their own size "
                "%.4f, classic %.4f\n",
                sharp, own_size, classic);

    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    ASSERT_NE(run_frame_unseen(keys), FRAME_FAIL);
    while (idx != RACE || tmr < 600) { // ten seconds into the race, among rivals
        autopilot(keys);
        ASSERT_NE(run_frame_unseen(keys), FRAME_FAIL);
    }
    measure(keys, sharp, own_size, classic);
    EXPECT_GE(sharp, RACE_AT_LEAST * classic)
        << "a race: sharp " << sharp << ", classic " << classic;
    EXPECT_GT(sharp, own_size) << "a race: the detailed pictures add nothing";
    std::printf("a race's detail beyond 800x600: sharp %.4f, from pictures at their own size %.4f, "
                "classic %.4f\n",
                sharp, own_size, classic);
}

// The sets drawn more finely, each case in a folder of its own: what load_detail takes and the
// line it says.
TEST_F(Sharp, AMissingOrDamagedSetFallsBackWithOneLineNamingIt) {
    struct Case {
        const char* how;
        int asked, taken;
        const char* named;          // in the one line said; none when nothing is said
        const char* also = nullptr; // named there too
    } cases[] = {
        {"both sets", 4, 4, nullptr},
        {"both sets, the finer one not asked for", 2, 2, nullptr},
        {"no 4x set", 4, 2, "image_pr/4x/title.png"},
        {"no sets", 2, 1, "image_pr/2x/title.png"},
        {"no sets, the finer one asked for", 4, 1, "image_pr/4x/title.png",
         "image_pr/2x/title.png"},
        {"a 2x car cut short", 2, 1, "image_pr/2x/pat/pat3.png"},
        {"a 2x cliff at its own size", 2, 1, "image_pr/2x/gake3_0.png: not 2 times the size"},
        {"a 2x cliff at 4 times its size", 2, 1, "image_pr/2x/gake3_0.png: not 2 times the size"},
    };
    fs::path home = fs::current_path();
    fs::path dir  = fs::temp_directory_path() / ("tolvo-detail-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::string how = c.how;
        fs::remove_all(dir);
        fs::create_directories(dir / "image_pr");
        for (const char* set : {"2x", "4x"})
            if (how.rfind("both", 0) == 0 ||
                (how.rfind("no sets", 0) != 0 && std::string(set) == "2x"))
                fs::copy(home / "image_pr" / set, dir / "image_pr" / set,
                         fs::copy_options::recursive);
        if (how == "a 2x car cut short") {
            fs::path car = dir / "image_pr/2x/pat/pat3.png";
            fs::resize_file(car, fs::file_size(car) / 2);
        }
        if (how == "a 2x cliff at its own size")
            fs::copy_file(home / "image_pr/gake3_0.png", dir / "image_pr/2x/gake3_0.png",
                          fs::copy_options::overwrite_existing);
        if (how == "a 2x cliff at 4 times its size")
            fs::copy_file(home / "image_pr/4x/gake3_0.png", dir / "image_pr/2x/gake3_0.png",
                          fs::copy_options::overwrite_existing);
        fs::current_path(dir);
        std::string said;
        int taken = load_detail(c.asked, said);
        fs::current_path(home);
        EXPECT_EQ(taken, c.taken);
        if (!c.named) {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        if (c.also) {
            EXPECT_NE(said.find(c.also), std::string::npos) << said;
        }
        EXPECT_EQ(said.find('\n'), std::string::npos) << said; // one line
        EXPECT_EQ(said_line(said).find("\\n"), std::string::npos) << said_line(said);
    }
    fs::remove_all(dir);
    std::string said;
    EXPECT_EQ(load_detail(2, said), 2) << said; // as the other tests have them
}

// A set takes seconds to load: the caller hears from the loading thread after each picture's file
// (what tests/test_detail_loading.cpp holds the thread by).
TEST_F(Sharp, TheCallerHearsAfterEachFileOfASet) {
    static int heard = 0;
    heard            = 0;
    std::string said;
    ASSERT_EQ(load_detail(2, said, [] { heard++; }), 2) << said;
    // the title, the background, the sea, the curtain, the roadside objects but code 1 (never
    // drawn: given no detail) and the cars
    EXPECT_EQ(heard, 4 + (OBJ_CODES - 2) + CAR_IMAGES);
}

// Loaded for the sharp picture, every picture has its halvings made on the loading threads, the
// opaque background too, which the title's first frame would otherwise make itself (8 ms at
// 3840x2160); for the classic picture, drawn at the pictures' own size, the opaque ones have none.
TEST(SharpLoading, EveryPictureHasItsHalvingsMadeAsItLoads) {
    ASSERT_EQ(TTF_Init(), 0);
    for (bool sharp : {false, true}) {
        SCOPED_TRACE(sharp ? "sharp" : "classic");
        load_assets_start(sharp);
        std::string error;
        ASSERT_TRUE(load_assets_finish(error)) << error;
        for (const PictureFile& f : picture_files()) {
            bool made = (*f.img)->userdata != nullptr; // the scaler's halvings
            EXPECT_EQ(made, sharp || !f.opaque || f.later) << f.path;
            free_picture(*f.img);
        }
        forget_texts(); // and the faces, opened anew by the next loading
        for (TTF_Font* f : {fnt_s, fnt_m, fnt_l})
            TTF_CloseFont(f);
    }
    TTF_Quit();
}
