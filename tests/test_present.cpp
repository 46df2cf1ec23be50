// Presenting the frame, through SDL's dummy video driver: the 4:3 place the frame takes in a
// window of any size; the frame drawn straight into an 800x600 window surface, and in any other
// size scaled into its place between black bars, laid out anew after each size change; the
// resizable window filled by the wide view of its shape; the sharp frame's most pixels, in a window
// of any size, and the window too large to have a surface; the faces for a sharp frame opened
// where it takes its size; the copy into a window surface of each format one may have; the OpenGL
// drivers taken for software; and the renderer a user asks for through SDL_RENDER_DRIVER.

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/assets.h"
#include "assets/scaled_faces.h"
#include "platform/window/present.h"
#include "platform/window/present_path.h"
#include "render/view.h"
#include "scene/draw.h"

namespace {

std::string rect_text(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

TEST(Present, TheFrameKeepsItsShapeCentredInAnyWindow) {
    struct {
        int w, h;
        SDL_Rect place;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},       // the window
        {1024, 768, {0, 0, 1024, 768}},     // a 4:3 screen: no bars
        {1920, 1080, {240, 0, 1440, 1080}}, // bars left and right
        {1366, 768, {171, 0, 1024, 768}},   // an odd margin: the extra pixel goes right
        {1280, 1024, {0, 32, 1280, 960}},   // bars above and below
        {800, 700, {0, 50, 800, 600}},      // taller than the frame: not scaled
        {2560, 1600, {213, 0, 2133, 1600}}, // a side that does not divide: rounded down
    };
    for (auto c : cases)
        EXPECT_EQ(rect_text(fit_frame(c.w, c.h)), rect_text(c.place)) << c.w << "x" << c.h;
}

// The sharp frame as large as its place up to SHARP_MOST_PIXELS (a 3840x2160 screen's); a larger
// place, however large another program makes the window, has it drawn within
// SHARP_SCALED_PIXELS, nearly all of them, in the place's shape, and still taller than the game's
// frame.
TEST(Present, TheSharpFrameIsDrawnWithinItsMostPixels) {
    struct {
        int w, h;
        bool wide;
        bool bounded; // drawn smaller than its place
    } cases[] = {
        {1920, 1080, false, false}, {3840, 2160, false, false},  {3840, 2160, true, false},
        {5120, 2880, false, true},  {5120, 2880, true, true},    {16384, 12288, false, true},
        {16384, 12288, true, true}, {30000, 30000, false, true}, {30000, 30000, true, true},
        {30000, 1000, true, false}, // wider than 2.4 to 1: within them already
        {30000, 2000, true, true},  {5000, 30000, false, true}, // narrower than 4:3
    };
    for (auto c : cases) {
        std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + (c.wide ? " wide" : "");
        SDL_Rect place  = sharp_place(c.w, c.h, c.wide);
        SDL_Point drawn = sharp_drawn(c.w, c.h, c.wide);
        int64_t pixels  = int64_t(drawn.x) * drawn.y;
        if (!c.bounded) {
            EXPECT_EQ(drawn.x, place.w) << what;
            EXPECT_EQ(drawn.y, place.h) << what;
            continue;
        }
        EXPECT_LE(pixels, SHARP_SCALED_PIXELS) << what << ": " << drawn.x << "x" << drawn.y;
        EXPECT_GE(pixels * 100, SHARP_SCALED_PIXELS * 99)
            << what << ": " << drawn.x << "x" << drawn.y;
        EXPECT_GT(drawn.y, FRAME_H) << what;
        // the place's shape, within a pixel of its width
        EXPECT_LE(std::abs(int64_t(drawn.x) * place.h - int64_t(place.w) * drawn.y), place.h)
            << what << ": " << drawn.x << "x" << drawn.y << " in " << rect_text(place);
    }
}

TEST(Present, OpenGLDriversThatDrawOnTheProcessorAreKnownByName) {
    struct {
        const char* gl_renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"", true}, // a driver that does not say
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (ANGLE (NVIDIA, NVIDIA GeForce RTX 3060))", false},
    };
    for (auto c : cases)
        EXPECT_EQ(software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

constexpr Uint8 QUARTER[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// a test frame: red, green, blue and white quarters, left to right, top to bottom (the right and
// lower ones a pixel larger on an odd side)
void draw_quarters(SDL_Surface* s) {
    for (int q = 0; q < 4; q++) {
        int x = q % 2 * s->w / 2, y = q / 2 * s->h / 2;
        SDL_Rect r = {x, y, q % 2 ? s->w - x : s->w / 2, q / 2 ? s->h - y : s->h / 2};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, QUARTER[q][0], QUARTER[q][1], QUARTER[q][2]));
    }
}

std::string colour_at(SDL_Surface* s, int x, int y) {
    Uint32 px = 0;
    SDL_memcpy(&px, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
               s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

std::string quarter_colour(int q) {
    return std::to_string(QUARTER[q][0]) + "," + std::to_string(QUARTER[q][1]) + "," +
           std::to_string(QUARTER[q][2]);
}

// the frame's quarters where `place` puts them in `win`, at their middles and at the place's
// corners (or `inset` pixels inside them), and black just outside the place wherever the window
// leaves room
void expect_shown(SDL_Surface* win, const SDL_Rect& place, const std::string& what, int inset = 0) {
    for (int q = 0; q < 4; q++) {
        int x0 = place.x + q % 2 * place.w / 2, y0 = place.y + q / 2 * place.h / 2;
        EXPECT_EQ(colour_at(win, x0 + place.w / 4, y0 + place.h / 4), quarter_colour(q))
            << what << ": the middle of quarter " << q;
        int cx = q % 2 ? place.x + place.w - 1 - inset : place.x + inset;
        int cy = q / 2 ? place.y + place.h - 1 - inset : place.y + inset;
        EXPECT_EQ(colour_at(win, cx, cy), quarter_colour(q)) << what << ": corner " << q;
    }
    int mid_x = place.x + place.w / 2, mid_y = place.y + place.h / 2;
    if (place.x > 0) {
        EXPECT_EQ(colour_at(win, place.x - 1, mid_y), "0,0,0") << what << ": the left bar";
        EXPECT_EQ(colour_at(win, 0, 0), "0,0,0") << what << ": the left bar's corner";
    }
    if (place.x + place.w < win->w) {
        EXPECT_EQ(colour_at(win, place.x + place.w, mid_y), "0,0,0") << what << ": the right bar";
    }
    if (place.y > 0) {
        EXPECT_EQ(colour_at(win, mid_x, place.y - 1), "0,0,0") << what << ": top bar";
    }
    if (place.y + place.h < win->h) {
        EXPECT_EQ(colour_at(win, mid_x, place.y + place.h), "0,0,0") << what << ": the lower bar";
    }
}

// the game's window opened through SDL's dummy video driver, whose window surface is XRGB as
// under X11, with the renderer asked for by SDL_RENDER_DRIVER, if any
struct DummyWindow {
    explicit DummyWindow(const char* render_driver = nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (render_driver)
            setenv("SDL_RENDER_DRIVER", render_driver, 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            error = SDL_GetError();
        else
            ok = open_presenter(p, "test", error);
    }
    ~DummyWindow() {
        close_presenter(p);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    DummyWindow(const DummyWindow&)            = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;
    Presenter p;
    bool ok = false;
    std::string error;
};

TEST(Present, TheWindowSurfaceTakesTheFrameStraightOrScaledBetweenBlackBars) {
    DummyWindow window;
    ASSERT_TRUE(window.ok) << window.error;
    Presenter& p = window.p;
    EXPECT_EQ(p.renderer, nullptr);
    EXPECT_NE(p.how.find("the window surface"), std::string::npos) << p.how;
    struct {
        int w, h;
        bool straight; // drawn straight into the window surface
    } sizes[] = {
        {800, 600, true},  {1024, 768, false}, {1280, 720, false},
        {800, 700, false}, {800, 600, true}, // back to the window: straight again
    };
    for (auto c : sizes) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        SDL_SetWindowSize(p.window, c.w, c.h);
        window_resized(p);
        SDL_Surface* win = SDL_GetWindowSurface(p.window);
        ASSERT_NE(win, nullptr) << SDL_GetError();
        ASSERT_EQ(win->w, c.w) << what;
        SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 255, 0, 255)); // what was there
        SDL_Surface* target = frame_target(p);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        EXPECT_EQ(target == win, c.straight) << what;
        EXPECT_EQ(p.own == nullptr, c.straight) << what << ": the game's own frame held";
        EXPECT_EQ(target->w, FRAME_W) << what;
        EXPECT_EQ(target->h, FRAME_H) << what;
        if (!c.straight) {
            EXPECT_EQ(target->format->format, win->format->format) << what;
        }
        draw_quarters(target);
        present_frame(p);
        expect_shown(win, fit_frame(c.w, c.h), what);
    }
}

// The sharp frame drawn straight into its place in the window surface, or beyond
// SHARP_MOST_PIXELS drawn with SHARP_SCALED_PIXELS and scaled up to fill its place; a window too
// large to have a surface at all (as another program may make it) has the frame drawn unseen, and
// once back at a size that has one, shown again. Drawn straight, it holds no frame of its own:
// neither the classic picture's it follows nor a scaled one's.
TEST(Present, ASharpFrameFillsAnyWindowAndOneWithoutASurfaceGoesOn) {
    DummyWindow window;
    ASSERT_TRUE(window.ok) << window.error;
    Presenter& p = window.p;
    SDL_SetWindowSize(p.window, 2560, 1440); // the classic picture first, scaled up
    ASSERT_NE(frame_target(p), nullptr) << SDL_GetError();
    ASSERT_NE(p.own, nullptr);
    p.sharp = true; // as the settings screen changes it
    window_resized(p);
    struct {
        int w, h;
        bool wide;
        bool straight; // drawn straight into its place in the window surface
        bool shown;    // the window has a surface
    } sizes[] = {
        {2560, 1440, false, true, true},  {5120, 2880, false, false, true},
        {5120, 2880, true, false, true},  {600000000, 1200, false, false, false},
        {3840, 2160, true, true, true},   {600000000, 1200, true, false, false},
        {4000, 2800, false, false, true}, // back from one without
    };
    for (auto c : sizes) {
        std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + (c.wide ? " wide" : "");
        SDL_SetWindowSize(p.window, c.w, c.h);
        window_resized(p);
        set_wide_view(p, c.wide);
        SDL_Surface* target = frame_target(p);
        ASSERT_NE(target, nullptr) << what << ": " << SDL_GetError();
        draw_quarters(target);
        present_frame(p);
        if (!c.shown) {
            EXPECT_EQ(target->h, FRAME_H) << what << ": the game's frame, unseen";
            continue;
        }
        SDL_Surface* win = SDL_GetWindowSurface(p.window);
        ASSERT_NE(win, nullptr) << what << ": " << SDL_GetError();
        SDL_Point drawn = sharp_drawn(c.w, c.h, c.wide);
        EXPECT_EQ(target->w, drawn.x) << what;
        EXPECT_EQ(target->h, drawn.y) << what;
        auto* first = static_cast<Uint8*>(win->pixels);
        auto* at    = static_cast<Uint8*>(target->pixels);
        EXPECT_EQ(at >= first && at < first + size_t(win->h) * win->pitch, c.straight) << what;
        EXPECT_EQ(p.own == nullptr, c.straight) << what << ": the game's own frame held";
        expect_shown(win, sharp_place(c.w, c.h, c.wide), what);
    }
}

// The game's faces at a sharp frame's scale are opened where the frame takes the window's new
// size, never while a text is drawn on it: on the frame drawn straight into the window and on one
// drawn smaller and scaled up (5120 by 2880, drawn 2560 by 1440) alike.
TEST(Present, TheFacesOpenWhereTheWindowsSizeChangesNotWhereATextIsDrawn) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    TTF_Font* game_faces[] = {fnt_s, fnt_m, fnt_l};
    fnt_s = TTF_OpenFont(FONT_FILE, FONT_PX_S), fnt_m = TTF_OpenFont(FONT_FILE, FONT_PX_M);
    fnt_l = TTF_OpenFont(FONT_FILE, FONT_PX_L);
    ASSERT_TRUE(fnt_s && fnt_m && fnt_l) << TTF_GetError();
    {
        DummyWindow window;
        ASSERT_TRUE(window.ok) << window.error;
        Presenter& p = window.p;
        p.sharp      = true;
        for (SDL_Point size :
             {SDL_Point{1440, 1080}, {2560, 1440}, {1600, 1200}, {5120, 2880}, {1440, 1080}}) {
            std::string what = std::to_string(size.x) + "x" + std::to_string(size.y);
            SDL_SetWindowSize(p.window, size.x, size.y);
            window_resized(p);
            int before          = scaled_face_opens;
            SDL_Surface* target = frame_target(p);
            ASSERT_NE(target, nullptr) << what << ": " << SDL_GetError();
            EXPECT_EQ(target->h, sharp_drawn(size.x, size.y, false).y) << what << ": a sharp frame";
            EXPECT_EQ(scaled_face_opens, before + 3) << what << ": the three faces, at its size";
            int laid_out = scaled_face_opens;
            for (TTF_Font* f : {fnt_s, fnt_m, fnt_l})
                draw_text(target, "PAUSED", CENTRE_X, 300, WHITE, f);
            EXPECT_EQ(scaled_face_opens, laid_out) << what << ": a face opened by a text drawn";
            present_frame(p);
        }
    }
    close_scaled_faces();
    for (TTF_Font* f : {fnt_s, fnt_m, fnt_l})
        TTF_CloseFont(f);
    fnt_s = game_faces[0], fnt_m = game_faces[1], fnt_l = game_faces[2];
}

// The window surface readied ahead of the first frame is shown once meanwhile, black (so the
// window system maps it before the first frame is presented), and only once.
TEST(Present, AWindowSurfaceReadiedAheadIsShownBlackOnce) {
    namespace fs  = std::filesystem;
    fs::path home = fs::current_path();
    fs::path dir  = fs::temp_directory_path() / ("tolvo-shown-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);                         // where the dummy driver writes what is shown
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1); // each frame shown, a picture file
    {
        DummyWindow window;
        ASSERT_TRUE(window.ok) << window.error;
        SDL_SetWindowSize(window.p.window, 1920, 1080);
        ready_window_surface(window.p);
        ready_window_surface(window.p); // readied already: nothing more
        frame_target(window.p);         // the mapping over
    }
    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    fs::current_path(home);
    std::vector<fs::path> shown;
    for (const auto& e : fs::directory_iterator(dir))
        shown.push_back(e.path());
    ASSERT_EQ(shown.size(), 1u) << "frames shown before the first";
    SDL_Surface* s = SDL_LoadBMP(shown[0].string().c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 1920);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0);
    ASSERT_NE(rgb, nullptr) << SDL_GetError();
    int lit = 0;
    for (int y = 0; y < rgb->h; y++)
        for (int x = 0; x < rgb->w; x++)
            lit += (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) +
                                                    size_t(y) * rgb->pitch)[x] &
                    0xffffff) != 0;
    EXPECT_EQ(lit, 0) << "pixels not black";
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}

// The window surface readied ahead of the first frame (its pages mapped on a thread of their own)
// is the one the sharp frame is laid into; resized meanwhile, the window's new surface is, the
// old one freed only once its mapping is over (held back here, so it would still be under way);
// and a start that fails before any frame closes the window while the mapping is under way.
TEST(Present, AWindowSurfaceReadiedAheadIsDrawnIntoOrMadeAnew) {
    static std::atomic<bool> held{false}; // the mapping held back, and then let go
    before_mapping = [] { SDL_Delay(100), held = true; };
    DummyWindow window;
    ASSERT_TRUE(window.ok) << window.error;
    Presenter& p = window.p;
    p.sharp      = true;
    struct {
        int w, h;           // the window when readied
        int then_w, then_h; // and at its first frame
    } cases[] = {{3840, 2160, 3840, 2160}, {3840, 2160, 1920, 1080}, {1024, 768, 3840, 2160}};
    for (auto c : cases) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " then " +
                           std::to_string(c.then_w) + "x" + std::to_string(c.then_h);
        SDL_SetWindowSize(p.window, c.w, c.h);
        window_resized(p);
        held = false;
        ready_window_surface(p);
        SDL_SetWindowSize(p.window, c.then_w, c.then_h);
        window_resized(p);
        SDL_Surface* target = frame_target(p);
        EXPECT_TRUE(held) << what << ": laid out while its mapping went on";
        ASSERT_NE(target, nullptr) << what << ": " << SDL_GetError();
        SDL_Surface* win = SDL_GetWindowSurface(p.window);
        ASSERT_NE(win, nullptr) << what << ": " << SDL_GetError();
        ASSERT_EQ(win->w, c.then_w) << what;
        auto* first = static_cast<Uint8*>(win->pixels);
        auto* at    = static_cast<Uint8*>(target->pixels);
        EXPECT_TRUE(at >= first && at < first + size_t(win->h) * win->pitch) << what;
        draw_quarters(target);
        present_frame(p);
        expect_shown(win, sharp_place(c.then_w, c.then_h, false), what);
    }
    SDL_SetWindowSize(p.window, 3840, 2160);
    ready_window_surface(p); // and closed before any frame
    close_presenter(p);
    before_mapping = nullptr;
}

// The window opens at the size asked for and can be resized. In the wide view the frame is as
// wide as the window's shape, so a resized window is filled, up to 2.4 times its height, with
// bars above and below a window narrower than 4:3; the view off, the 4:3 frame again.
TEST(Present, AResizableWindowIsFilledByTheWideViewOfItsShape) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Presenter p;
    std::string error;
    ASSERT_TRUE(open_presenter(p, "test", error, {1600, 900}, true)) << error;
    EXPECT_TRUE(SDL_GetWindowFlags(p.window) & SDL_WINDOW_RESIZABLE);
    struct {
        int w, h;
        bool wide;
        int frame_w; // the game's frame's width
    } sizes[] = {
        {1600, 900, true, 1067}, // as opened on a 16:9 screen: filled
        {1300, 700, true, 1114}, {1000, 700, true, 857},
        {700, 800, true, 800},   // narrower than 4:3: bars above and below
        {2000, 600, true, 1440}, // wider than 2.4 to 1: bars beside
        {1300, 700, false, 800}, // the picture as designed: bars beside
    };
    for (auto c : sizes) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        SDL_SetWindowSize(p.window, c.w, c.h);
        window_resized(p);
        set_wide_view(p, c.wide);
        SDL_Surface* target = frame_target(p);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        EXPECT_EQ(target->w, c.frame_w) << what;
        EXPECT_EQ(target->h, FRAME_H) << what;
        draw_quarters(target);
        present_frame(p);
        SDL_Surface* win = SDL_GetWindowSurface(p.window);
        ASSERT_EQ(win->w, c.w) << what;
        SDL_Rect place = fit_frame(c.w, c.h, c.frame_w);
        expect_shown(win, place, what);
        if (c.wide && c.w * 5 <= c.h * 12 && c.w * 3 >= c.h * 4) {
            EXPECT_EQ(place.w, c.w) << what << ": filled from side to side";
        }
    }
    close_presenter(p);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

TEST(Present, TheFrameIsCopiedIntoAWindowSurfaceOfEachFormat) {
    struct {
        Uint32 frame, window;
        int w, h; // the window's size
    } cases[] = {
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, 1920, 1080},    // scaled, no conversion
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, 1024, 768}, // the same
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888, 1280, 1024},  // scaled and converted
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565, 1920, 1080},  // 16 bits a pixel
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888, 800, 600},    // converted only
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565, 900, 600},    // the same, with bars
    };
    for (auto c : cases) {
        std::string what = std::string(SDL_GetPixelFormatName(c.window)) + " " +
                           std::to_string(c.w) + "x" + std::to_string(c.h);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, FRAME_W, FRAME_H, 32, c.frame);
        SDL_Surface* win =
            SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, SDL_BITSPERPIXEL(c.window), c.window);
        ASSERT_TRUE(frame && win) << SDL_GetError();
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        draw_quarters(frame);
        SDL_Rect place = fit_frame(c.w, c.h);
        Stretcher stretcher;
        EXPECT_TRUE(show_frame(frame, win, place, stretcher)) << what << ": " << SDL_GetError();
        expect_shown(win, place, what);
        SDL_FreeSurface(frame);
        SDL_FreeSurface(win);
    }
}

TEST(Present, TheRendererAskedForShowsTheFrameWithItsShapeKept) {
    DummyWindow window("software");
    ASSERT_TRUE(window.ok) << window.error;
    Presenter& p = window.p;
    ASSERT_NE(p.renderer, nullptr);
    EXPECT_NE(p.how.find("the renderer software"), std::string::npos) << p.how;
    for (auto size : {SDL_Point{800, 600}, SDL_Point{1280, 720}}) {
        SDL_SetWindowSize(p.window, size.x, size.y);
        SDL_Surface* target = frame_target(p);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
        draw_quarters(target);
        present_frame(p);
        // the software renderer draws into the window surface; its scale rounds the place's
        // width down a pixel
        SDL_Surface* win = SDL_GetWindowSurface(p.window);
        ASSERT_EQ(win->w, size.x);
        expect_shown(win, fit_frame(size.x, size.y), std::to_string(size.x), 1);
    }
    // the sharp frame laid at its place, at its own pixels or scaled up from SHARP_SCALED_PIXELS
    p.sharp = true;
    for (auto size : {SDL_Point{2560, 1440}, SDL_Point{5120, 2880}}) {
        std::string what = std::to_string(size.x) + "x" + std::to_string(size.y) + " sharp";
        SDL_SetWindowSize(p.window, size.x, size.y);
        window_resized(p);
        SDL_Surface* target = frame_target(p);
        ASSERT_NE(target, nullptr) << what << ": " << SDL_GetError();
        SDL_Point drawn = sharp_drawn(size.x, size.y, false);
        EXPECT_EQ(target->w, drawn.x) << what;
        EXPECT_EQ(target->h, drawn.y) << what;
        draw_quarters(target);
        present_frame(p);
        SDL_Surface* win = SDL_GetWindowSurface(p.window);
        ASSERT_EQ(win->w, size.x);
        expect_shown(win, sharp_place(size.x, size.y, false), what, 1);
    }
}

} // namespace
