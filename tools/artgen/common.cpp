// Palette helpers, canvases, PNG writing, the text face and the seeded random source.

#include "art.h"

#include <cairo-ft.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "assets/files.h"

void set_rgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The two branches meet at f = 1, which returns c unchanged. Above that, f - 1 is the share of the
// way to white: 0.8 at f = 1.25 becomes 0.85. Past f = 2 it would overshoot white.
Rgb shade(Rgb c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f};
    return mix(c, {1, 1, 1}, f - 1);
}

int detail = 1;

namespace {

cairo_surface_t* detailed(cairo_format_t format, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(format, w * detail, h * detail);
    // Lets callers draw in picture pixels: at detail 2, a 200 by 100 picture gets 400 by 200
    // canvas pixels. Set detail before creating a canvas, since existing ones keep their scale.
    cairo_surface_set_device_scale(s, detail, detail);
    return s;
}

} // namespace

cairo_surface_t* new_canvas(int w, int h) { return detailed(CAIRO_FORMAT_ARGB32, w, h); }

cairo_surface_t* new_opaque_canvas(int w, int h) { return detailed(CAIRO_FORMAT_RGB24, w, h); }

void save_png(cairo_surface_t* s, const char* path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (cairo_surface_write_to_png(s, path) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path);
        std::exit(1);
    }
}

cairo_font_face_t* text_face() {
    static cairo_font_face_t* face = nullptr;
    if (face) return face;
    FT_Library lib;
    FT_Face ft;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, FONT_FILE, 0, &ft)) {
        std::fprintf(stderr, "artgen: cannot open %s (run from the repository root)\n", FONT_FILE);
        std::exit(1);
    }
    // The cairo face goes on using ft, so neither ft nor lib is released here.
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return face;
}

double Rng::next() {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random of this kind of generator; the 24 left give at most
    // 16777215 / 16777216, below 1.
    return (state >> 8) / 16777216.0;
}

double Rng::range(double a, double b) { return a + (b - a) * next(); }
