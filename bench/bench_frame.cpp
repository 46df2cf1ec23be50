// The cost of one full frame (road, scenery, cars, head-up display and the state's screen) in
// three scenes: the title screen, the race start, and the busiest stretch of the course (the
// boat, the sea, cliffs and all 29 rivals in view). Each is drawn the game's way and the plain
// way: every sprite scaled into a temporary picture with SDL2_gfx's smoothing zoom and blitted,
// every text rendered and blitted anew. The game's way repeats the scene, so its sprites come
// from the scaled pictures kept: the cold variants forget them before every frame.

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL2_rotozoom.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/autopilot.h"
#include "assets/assets.h"
#include "assets/detail_loading.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/boundary.h"
#include "game/hud.h"
#include "render/cover.h"
#include "render/kept_pictures.h"
#include "render/kept_texts.h"
#include "render/view.h"
#include "scene/draw.h"
#include "scene/road.h"
#include "scene/scenery.h"
#include "state/globals.h"
#include "state/random.h"

namespace {

bool ready() {
    static bool ok = [] {
        std::string error;
        bool loaded = img_car[0]; // by another benchmark
        if (!loaded && (TTF_Init() != 0 || !load_assets(error))) return false;
        seed_random(1);
        start_game();
        return true;
    }();
    return ok;
}

enum SceneName { TITLE_SCREEN, RACE_START, BUSIEST };

// puts the game into the scene; called before every frame, so each frame draws the same
void set_scene(SceneName s) {
    static double grid_x[CAR], grid_y[CAR], grid_spd[CAR];
    static bool saved = false;
    if (!saved) { // the start grid of the fixed seed, kept for every scene
        std::copy(car_x, car_x + CAR, grid_x), std::copy(car_y, car_y + CAR, grid_y);
        std::copy(car_spd, car_spd + CAR, grid_spd);
        saved = true;
    }
    std::copy(grid_x, grid_x + CAR, car_x), std::copy(grid_y, grid_y + CAR, car_y);
    std::copy(grid_spd, grid_spd + CAR, car_spd);
    car_x[0] = 400, car_y[0] = 0, car_spd[0] = 0;
    vertical = 0;
    idx      = s == TITLE_SCREEN ? TITLE : COUNTDOWN;
    tmr      = s == TITLE_SCREEN ? 1000 : 0; // the countdown shows "3" and nothing moves
    if (s == BUSIEST) {                      // the boat ahead and every rival in view
        car_y[0] = 240;
        for (int c = 1; c < CAR; c++)
            car_y[c] = 240 + 4 * c, car_x[c] = 80 + (c * 97) % 640;
    }
}

constexpr int WIDE_16_9 = 1067; // the wide view's frame on a 16:9 screen

SDL_Surface* new_screen(int w = 800, int h = 600) {
    return as_screen(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// the frames that are measured, by name for callgrind (bench/measure.sh counts inside it)
[[gnu::noinline]] void measured_frame(SDL_Surface* screen, const Uint8* keys) {
    run_frame(screen, keys);
}

// frames drawn before those measured: a frame keeps only so many new scaled pictures, so they
// go on until one keeps nothing new, at least WARM_FRAMES and at most MAX_WARM_FRAMES
constexpr int WARM_FRAMES     = 10;
constexpr int MAX_WARM_FRAMES = 200;

// `cold`: no scaled picture or text kept before each frame (as on a scene's first frame); on a
// screen w by h
void frame_of(benchmark::State& state, SceneName scene, bool cold, int w = 800, int h = 600) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    SDL_Surface* screen           = new_screen(w, h);
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    for (int f = 0; f < MAX_WARM_FRAMES; f++) { // its texts and scaled pictures kept, as in a race
        long long kept = kept_stats.kept;
        set_scene(scene);
        run_frame(screen, keys);
        if (f >= WARM_FRAMES && kept_stats.kept == kept) break;
    }
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            clear_kept(), clear_texts();
            state.ResumeTiming();
        }
        set_scene(scene);
        measured_frame(screen, keys);
        benchmark::DoNotOptimize(screen->pixels);
    }
    // the kept pictures' pages in use after the measured frames
    const Store& kept = kept_store();
    state.counters["kept_MB"] =
        (kept.pages - kept.free_pages) * double(KEPT_PAGE_WORDS) * 4 / (1024 * 1024);
    SDL_FreeSurface(screen);
}

void BM_Frame(benchmark::State& state, SceneName scene) { frame_of(state, scene, false); }
void BM_FrameCold(benchmark::State& state, SceneName scene) { frame_of(state, scene, true); }
// the wide view on a 16:9 screen
void BM_FrameWide(benchmark::State& state, SceneName scene) {
    frame_of(state, scene, false, WIDE_16_9);
}
// The set of pictures drawn more finely that the game takes for a screen `h` rows high (and with
// it the kept pool's bound); the error said, if any.
std::string take_detail_for(int h) {
    std::string said;
    int detail = h > 2 * 600 ? 4 : 2;
    if (load_detail(detail, said) != detail) return said.empty() ? "no detail" : said;
    return "";
}

// The sharp picture, 4:3, `h` rows high (1080: 1440 by 1080; 2160: 2880 by 2160), with the set of
// pictures drawn more finely that the game takes there.
void BM_FrameSharp(benchmark::State& state, SceneName scene, int h) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    std::string said = take_detail_for(h);
    if (!said.empty()) return state.SkipWithError(said.c_str());
    frame_of(state, scene, false, h * 4 / 3, h);
}

// Races driven by the tests' autopilot, frame after frame from the title's A to the goal and
// again, nothing kept at the start: what a race costs with the sizes and texts it really shows.
// The counters give the share of scaled pictures and of texts laid from kept pixels. With a
// pause before each frame (`state.range(0)` milliseconds, not timed), the frames start as the
// game's do, after sleeping to the next beat, with the caches gone cold.
// BM_RaceSharp: the same on the sharp picture `state.range(1)` rows high (600: the game's own
// frame), with the detail the game loads there.
void race_on(benchmark::State& state, int h) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    SDL_Surface* screen = new_screen(h * 4 / 3, h);
    Uint8 keys[SDL_NUM_SCANCODES];
    clear_kept(), clear_texts();
    KeptStats pictures = kept_stats;
    TextStats words    = text_stats;
    for (auto _ : state) {
        if (!racing()) { // from the title, A: a race
            state.PauseTiming();
            seed_random(1);
            start_game();
            std::memset(keys, 0, sizeof keys);
            keys[scancode_of(KEY_A)] = 1;
            run_frame(screen, keys);
            state.ResumeTiming();
        }
        autopilot(keys);
        if (state.range(0) > 0) {
            state.PauseTiming();
            SDL_Delay(Uint32(state.range(0)));
            state.ResumeTiming();
        }
        measured_frame(screen, keys);
        benchmark::DoNotOptimize(screen->pixels);
    }
    auto share     = [](long long hits, long long all) { return all ? 100.0 * hits / all : 0.0; };
    long long hits = kept_stats.hits - pictures.hits;
    state.counters["pictures_kept_%"] =
        share(hits, hits + kept_stats.kept - pictures.kept + kept_stats.passed - pictures.passed);
    hits = text_stats.hits - words.hits;
    state.counters["texts_kept_%"] =
        share(hits, hits + text_stats.kept - words.kept + text_stats.passed - words.passed);
    SDL_FreeSurface(screen);
}

void BM_Race(benchmark::State& state) { race_on(state, 600); }

void BM_RaceSharp(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    int h            = int(state.range(1));
    std::string said = h > 600 ? take_detail_for(h) : "";
    if (!said.empty()) return state.SkipWithError(said.c_str());
    race_on(state, h);
}

// ---- the plain way: the same drawings, each made the simple way ----

std::vector<SceneryDraw> recorded;
struct TextDraw {
    std::string text;
    double x, y;
};
std::vector<TextDraw> texts;

void record(const SceneryDraw& d) { recorded.push_back(d); }
void record_text(const char* t, double x, double y) { texts.push_back({t, x, y}); }

void plain_blit(SDL_Surface* screen, SDL_Surface* img, double x, double y) {
    SDL_Rect at = {int(x), int(y), 0, 0};
    SDL_BlitSurface(img, nullptr, screen, &at);
}

void plain_board(SDL_Surface* screen, int i, int, double, double, double) {
    if (cover.marking) return; // the road's first pass only marks what its strips cover
    for (const SceneryDraw& d : recorded) {
        if (d.board != i) continue;
        if (!d.img) { // the shadow: a keyed, half-opaque picture with an ellipse
            if (d.sc < 1) continue;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(d.sc), int(d.sc / 4), 32,
                                                            SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
            SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 255, 0, 0));
            SDL_SetSurfaceAlphaMod(s, 128);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
            filledEllipseRGBA(r, Sint16(d.sc / 2), Sint16(d.sc / 8), Sint16(d.sc / 2),
                              Sint16(d.sc / 8), 0, 0, 0, 255);
            SDL_DestroyRenderer(r);
            plain_blit(screen, s, d.x - d.sc / 2, d.y - d.sc / 4);
            SDL_FreeSurface(s);
        } else if (d.sc == 0) { // the sea, unscaled
            plain_blit(screen, d.img, d.x, d.y);
        } else {
            SDL_Surface* z = zoomSurface(d.img, d.sc, d.sc, SMOOTHING_ON);
            plain_blit(screen, z, d.x - z->w / 2.0, d.y - z->h);
            SDL_FreeSurface(z);
        }
    }
}

void plain_text(SDL_Surface* screen, const TextDraw& t) {
    TTF_Font* font = t.text.size() <= 2 ? fnt_l : fnt_m; // the countdown's digit, or a line
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), {0, 0, 0, 255});
    double x = t.x - s->w / 2.0, y = t.y - s->h / 2.0;
    plain_blit(screen, s, x + 2, y + 2);
    SDL_FreeSurface(s);
    s = TTF_RenderUTF8_Blended(font, t.text.c_str(), {255, 255, 255, 255});
    plain_blit(screen, s, x, y);
    SDL_FreeSurface(s);
}

void BM_FramePlain(benchmark::State& state, SceneName scene) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    SDL_Surface* screen           = new_screen();
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    set_scene(scene); // what the scene draws, taken from a real frame
    recorded.clear(), texts.clear();
    scenery_spy = record, text_spy = record_text;
    run_frame(screen, keys);
    scenery_spy = nullptr, text_spy = nullptr;
    for (auto _ : state) {
        set_scene(scene);
        RoadView v = project_road();
        scroll_background(v);
        draw_road(screen, v, plain_board);
        if (scene == TITLE_SCREEN) plain_blit(screen, img_title, 120, 120);
        for (const TextDraw& t : texts)
            plain_text(screen, t);
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(screen);
}

BENCHMARK_CAPTURE(BM_Frame, title, TITLE_SCREEN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, race_start, RACE_START)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, busiest, BUSIEST)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameCold, title, TITLE_SCREEN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameCold, busiest, BUSIEST)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameWide, title, TITLE_SCREEN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameWide, busiest, BUSIEST)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameSharp, title_1080, TITLE_SCREEN, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameSharp, busiest_1080, BUSIEST, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameSharp, busiest_2160, BUSIEST, 2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Race)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_Race)->Arg(15)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_RaceSharp)
    ->Args({0, 600})
    ->Args({0, 1080})
    ->Args({0, 2160})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(BM_FramePlain, title, TITLE_SCREEN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FramePlain, race_start, RACE_START)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FramePlain, busiest, BUSIEST)->Unit(benchmark::kMicrosecond);

} // namespace
