// Shared ground of the picture generator: the palette, the light, canvases, the text face,
// a seeded random source and the list of picture makers.
#pragma once

#include <cairo.h>
#include <cstdint>

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// one palette for the whole game: a sunny coast under a clear sky
constexpr Rgb SKY       = rgb8(100, 180, 210); // the sky colour the road view paints first
constexpr Rgb SKY_HIGH  = rgb8(100, 180, 210); // top of the background picture: the same colour
constexpr Rgb SKY_LOW   = rgb8(196, 228, 238); // haze just above the horizon
constexpr Rgb SEA_DEEP  = rgb8(20, 96, 160);
constexpr Rgb SEA_LIGHT = rgb8(60, 160, 200);
constexpr Rgb FOAM      = rgb8(240, 250, 252);
constexpr Rgb SAND      = rgb8(232, 206, 150);
constexpr Rgb GRASS     = rgb8(96, 168, 72);
constexpr Rgb ROCK      = rgb8(150, 120, 96);
constexpr Rgb ROAD      = rgb8(160, 160, 160); // the road surface of the road view
constexpr Rgb OUTLINE   = rgb8(30, 28, 40);    // clean dark outlines

// the sun stands high to the upper left, a little behind the viewer: surfaces facing left and
// up are lit, those facing right and down lie in shade (x right, y up, z away from the viewer)
constexpr double LIGHT_X = -0.45;
constexpr double LIGHT_Y = 0.80;
constexpr double LIGHT_Z = -0.40;

void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t); // a at t = 0, b at t = 1
Rgb shade(Rgb c, double f);      // f < 1 darker, f > 1 lighter (toward white)

// How finely the pictures are drawn: canvas pixels per picture pixel, 1 for the game's own set,
// 2 and 4 for its detailed sets. Every drawing stays in picture pixels; the canvas is that many
// times as wide and high.
extern int detail;

// a transparent ARGB canvas, or an opaque one for the pictures that must have no transparency,
// w by h picture pixels at `detail`
cairo_surface_t* new_canvas(int w, int h);
cairo_surface_t* new_opaque_canvas(int w, int h);
// writes the PNG, making its folder first; exits with a message on failure
void save_png(cairo_surface_t* s, const char* path);

// the game's own text face (font/freesansbold.ttf), for the logo and the contact sheet
cairo_font_face_t* text_face();

// a small deterministic random source, so every run draws the same pictures
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    double next();                    // 0 <= x < 1
    double range(double a, double b); // a <= x < b
};

// the picture makers; each returns a new canvas of the picture's own size
cairo_surface_t* make_title();
cairo_surface_t* make_bg();
cairo_surface_t* make_sea();
cairo_surface_t* make_maku();
cairo_surface_t* make_guard(int variant); // 0: with marker post, 1: the common piece
cairo_surface_t* make_boat();
cairo_surface_t* make_cliff(int n); // 1 to 5
cairo_surface_t* make_car(int kind, int frame);
// the game's icon, size by size pixels
cairo_surface_t* make_icon(int size);

// the sizes the icon is written at, as dist/icons/tolvo-racer-SIZE.png
constexpr int ICON_SIZES[]        = {16, 32, 48, 64, 128, 256};
constexpr const char* ICON_PREFIX = "dist/icons/tolvo-racer-";

// the contact sheet of every picture over a checkerboard
void write_contact_sheet(const char* path);
