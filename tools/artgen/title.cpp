// The game's logo, "Tolvo Racer": slanted chunky letters with a warm gradient face, a dark
// extruded outline, a glossy highlight, a drop shadow and speed streaks trailing to the left.

#include <cmath>

#include "scenery.h"

constexpr int TITLE_W = 560, TITLE_H = 160;
constexpr const char* NAME = "Tolvo Racer";
constexpr double SLANT     = 0.28; // italic lean of the letters
constexpr double DEPTH     = 7;    // extrusion toward the lower right, away from the sun
constexpr double TALL      = 1.3;  // letters stretched upward for a condensed racing look

// the face gradient from the top of the letters down
constexpr struct {
    double at;
    Rgb c;
} FACE[] = {
    {0.00, rgb8(255, 250, 170)}, // pale gold
    {0.35, rgb8(255, 214, 60)},  // yellow
    {0.65, rgb8(255, 140, 30)},  // orange
    {1.00, rgb8(226, 50, 36)},   // red at the baseline
};

// speed streaks to the left of the letters: y, start x, length, thickness
constexpr struct {
    double y, x, len, w;
} STREAKS[] = {
    {40, 16, 40, 6},  //
    {62, 0, 60, 9},   // the longest through the middle of the T
    {84, 8, 48, 7},   //
    {104, 22, 30, 5}, //
};

static void text_at(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, NAME);
}

cairo_surface_t* make_title() {
    cairo_surface_t* s = new_canvas(TITLE_W, TITLE_H);
    cairo_t* cr        = cairo_create(s);
    cairo_set_font_face(cr, text_face());

    // size the words to the picture: measure at 100 px, then scale
    cairo_matrix_t m;
    cairo_matrix_init(&m, 100, 0, -SLANT * 100 * TALL, 100 * TALL, 0, 0);
    cairo_set_font_matrix(cr, &m);
    cairo_text_extents_t e;
    cairo_text_extents(cr, NAME, &e);
    double size = 100 * (TITLE_W - 70) / e.width;
    cairo_matrix_init(&m, size, 0, -SLANT * size * TALL, size * TALL, 0, 0);
    cairo_set_font_matrix(cr, &m);
    cairo_text_extents(cr, NAME, &e);
    double x = TITLE_W - 16 - DEPTH - e.x_bearing - e.width, base = 12 - e.y_bearing;
    double top = base + e.y_bearing;

    for (const auto& st : STREAKS) { // tapered streaks with an outline
        cairo_move_to(cr, st.x, st.y);
        cairo_curve_to(cr, st.x + st.len * 0.5, st.y - st.w / 2, st.x + st.len, st.y - st.w / 2,
                       st.x + st.len + 40, st.y - st.w / 2);
        cairo_line_to(cr, st.x + st.len + 40, st.y + st.w / 2);
        cairo_curve_to(cr, st.x + st.len, st.y + st.w / 2, st.x + st.len * 0.5, st.y + st.w / 2,
                       st.x, st.y);
        cairo_close_path(cr);
        outline(cr, 5);
        cairo_pattern_t* g = cairo_pattern_create_linear(st.x, 0, st.x + st.len, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.75, 0.2);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }

    text_at(cr, x + DEPTH + 6, base + DEPTH + 6); // soft drop shadow
    set_rgb(cr, OUTLINE, 0.35);
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    for (double k = DEPTH; k >= 0; k -= 1) { // the thick outline around face and extrusion
        text_at(cr, x + k, base + k);
        outline(cr, 11);
        cairo_new_path(cr);
    }
    for (double k = DEPTH; k >= 1; k -= 0.5) { // the extruded sides in deep red
        text_at(cr, x + k, base + k);
        set_rgb(cr, mix(rgb8(150, 24, 30), rgb8(70, 10, 20), k / DEPTH));
        cairo_fill(cr);
    }

    text_at(cr, x, base);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, base);
    for (const auto& f : FACE)
        cairo_pattern_add_color_stop_rgb(g, f.at, f.c.r, f.c.g, f.c.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    // bevel: a light edge along the upper left of each stroke, a darker one lower right
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, 2, 2);
    text_at(cr, x, base);
    set_rgb(cr, rgb8(255, 255, 230), 0.9);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_translate(cr, -4, -4);
    text_at(cr, x, base);
    set_rgb(cr, rgb8(170, 30, 20), 0.35);
    cairo_stroke(cr);
    cairo_identity_matrix(cr);
    // gloss across the upper half, bowed down in the middle
    cairo_move_to(cr, 0, top - 10);
    cairo_line_to(cr, TITLE_W, top - 10);
    cairo_line_to(cr, TITLE_W, top + (base - top) * 0.38);
    cairo_curve_to(cr, TITLE_W * 0.6, top + (base - top) * 0.52, TITLE_W * 0.3,
                   top + (base - top) * 0.52, 0, top + (base - top) * 0.36);
    cairo_close_path(cr);
    set_rgb(cr, rgb8(255, 255, 255), 0.32);
    cairo_fill(cr);
    cairo_restore(cr);

    // a swoosh under the words, tapering to the right
    double sy = base + DEPTH + 14, sx = x + 60;
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + 150, sy - 4, sx + 300, sy - 4, TITLE_W - 24, sy - 10);
    cairo_curve_to(cr, sx + 300, sy + 8, sx + 150, sy + 12, sx, sy + 12);
    cairo_close_path(cr);
    outline(cr, 6);
    cairo_pattern_t* sw = cairo_pattern_create_linear(0, sy - 6, 0, sy + 12);
    cairo_pattern_add_color_stop_rgb(sw, 0, 0.45, 0.85, 1);
    cairo_pattern_add_color_stop_rgb(sw, 1, 0.1, 0.4, 0.8);
    cairo_set_source(cr, sw);
    cairo_fill(cr);
    cairo_pattern_destroy(sw);

    cairo_destroy(cr);
    return s;
}
