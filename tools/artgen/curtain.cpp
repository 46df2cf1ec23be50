// The closing stage curtain: two halves of red velvet hanging in soft folds, meeting in the
// middle, under a scalloped valance trimmed with gold braid, fringe and tassels.

#include <cmath>

#include "scenery.h"

constexpr int MAKU_W = 800, MAKU_H = 600;
constexpr double SWAG_W = 100; // width of one scallop of the valance
constexpr double SWAG_Y = 70;  // the valance's straight top part
constexpr double SWAG_D = 34;  // how far each scallop sags

// the folds across the width: waves per half curtain and their weights
constexpr struct {
    double waves, amp, phase;
} FOLDS[] = {
    {9, 1.0, 0.0},   // the main folds
    {17, 0.35, 1.3}, // smaller pleats
    {4, 0.25, 2.2},  // broad swell of the cloth
};

// brightness of the cloth at x: lit where a fold turns toward the upper left
static double fold_light(double x) {
    double half = x < MAKU_W / 2 ? x : MAKU_W - x; // each half mirrors toward the middle
    double u = half / (MAKU_W / 2.0), slope = 0;
    for (const auto& f : FOLDS)
        slope += f.amp * std::cos(2 * M_PI * f.waves * u + f.phase);
    if (x >= MAKU_W / 2) slope = -slope;
    double gap = std::exp(-std::pow((x - MAKU_W / 2.0) / 5, 2)); // the dark seam
    return 0.72 + 0.28 * std::tanh(slope) - 0.5 * gap;
}

static void swag_edge(cairo_t* cr, double y) {
    for (double x = 0; x < MAKU_W; x += SWAG_W)
        cairo_curve_to(cr, x + SWAG_W * 0.3, y + SWAG_D, x + SWAG_W * 0.7, y + SWAG_D, x + SWAG_W,
                       y);
}

static void tassel(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x + 9, y + 34);
    cairo_curve_to(cr, x + 3, y + 38, x - 3, y + 38, x - 9, y + 34);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - 9, 0, x + 9, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.4, GOLD.r, GOLD.g, GOLD.b);
    cairo_pattern_add_color_stop_rgb(g, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, 2);
    cairo_new_path(cr);
    cairo_arc(cr, x, y + 2, 6, 0, 2 * M_PI); // the knot
    set_rgb(cr, GOLD);
    cairo_fill_preserve(cr);
    outline(cr, 2);
    cairo_new_path(cr);
    cairo_arc(cr, x - 2, y, 2, 0, 2 * M_PI);
    set_rgb(cr, rgb8(255, 244, 200));
    cairo_fill(cr);
}

cairo_surface_t* make_maku() {
    cairo_surface_t* s = new_opaque_canvas(MAKU_W, MAKU_H);
    cairo_t* cr        = cairo_create(s);

    for (int column = 0; column < MAKU_W * detail; column++) { // the cloth, a canvas column a time
        double x = double(column) / detail, wide = 1.0 / detail;
        double l = fold_light(x + wide / 2);
        Rgb c =
            l > 0.85 ? mix(VELVET, rgb8(236, 70, 70), (l - 0.85) * 2.2) : shade(VELVET, l / 0.85);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, MAKU_H);
        Rgb top = shade(c, 0.55), low = shade(c, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 0.35, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 0.85, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
        cairo_rectangle(cr, x, 0, wide, MAKU_H);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // the hem: a shaded fold along the bottom
    cairo_rectangle(cr, 0, MAKU_H - 22, MAKU_W, 22);
    cairo_pattern_t* hem = cairo_pattern_create_linear(0, MAKU_H - 22, 0, MAKU_H);
    cairo_pattern_add_color_stop_rgba(hem, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(hem, 0.2, 1, 0.5, 0.5, 0.15);
    cairo_pattern_add_color_stop_rgba(hem, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, hem);
    cairo_fill(cr);
    cairo_pattern_destroy(hem);

    // shadow the valance casts on the cloth
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, SWAG_Y + 8);
    swag_edge(cr, SWAG_Y + 8);
    cairo_line_to(cr, MAKU_W, 0);
    cairo_close_path(cr);
    set_rgb(cr, rgb8(0, 0, 0), 0.4);
    cairo_fill(cr);

    // the valance: scallops of velvet, each rounded by its own gradient
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, SWAG_Y);
    swag_edge(cr, SWAG_Y);
    cairo_line_to(cr, MAKU_W, 0);
    cairo_close_path(cr);
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, SWAG_W, 0);
    cairo_pattern_set_extend(v, CAIRO_EXTEND_REPEAT);
    Rgb lit = mix(VELVET, rgb8(240, 80, 80), 0.45), dark = shade(VELVET, 0.45);
    cairo_pattern_add_color_stop_rgb(v, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(v, 0.35, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(v, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, v);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(v);
    cairo_pattern_t* sag = cairo_pattern_create_linear(0, 0, 0, SWAG_Y + SWAG_D);
    cairo_pattern_add_color_stop_rgba(sag, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(sag, 0.5, 1, 0.6, 0.6, 0.12);
    cairo_pattern_add_color_stop_rgba(sag, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, sag);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sag);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (double x = 0; x < MAKU_W; x += SWAG_W) // draped creases following each sag
        for (int k = 1; k <= 3; k++) {
            double y = 22 + k * 13, d = SWAG_D * (0.25 + 0.25 * k);
            cairo_move_to(cr, x + 2, y);
            cairo_curve_to(cr, x + SWAG_W * 0.3, y + d, x + SWAG_W * 0.7, y + d, x + SWAG_W - 2, y);
            set_rgb(cr, rgb8(0, 0, 0), 0.28);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_move_to(cr, x + 2, y - 4);
            cairo_curve_to(cr, x + SWAG_W * 0.3, y - 4 + d, x + SWAG_W * 0.7, y - 4 + d,
                           x + SWAG_W - 2, y - 4);
            set_rgb(cr, rgb8(255, 140, 140), 0.22);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    outline(cr, 3);
    cairo_new_path(cr);

    // gold fringe hanging from the scallops, then the braid along their edge
    for (double x = 1; x < MAKU_W; x += 3) {
        double u    = std::fmod(x, SWAG_W) / SWAG_W,
               sagy = SWAG_Y + SWAG_D * 0.75 * 4 * u * (1 - u) * 1.0;
        cairo_move_to(cr, x, sagy);
        cairo_line_to(cr, x, sagy + 14);
    }
    set_rgb(cr, GOLD_DARK);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    for (double x = 0; x < MAKU_W; x += 3) {
        double u = std::fmod(x, SWAG_W) / SWAG_W, sagy = SWAG_Y + SWAG_D * 0.75 * 4 * u * (1 - u);
        cairo_move_to(cr, x, sagy);
        cairo_line_to(cr, x, sagy + 12);
    }
    set_rgb(cr, GOLD);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, SWAG_Y);
    swag_edge(cr, SWAG_Y);
    set_rgb(cr, OUTLINE);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    set_rgb(cr, GOLD);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    set_rgb(cr, rgb8(255, 240, 170));
    cairo_set_line_width(cr, 2);
    const double twist[] = {4, 4}; // the braid's twisted strands
    cairo_set_dash(cr, twist, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    // the pelmet board across the top, and a tassel where the scallops meet
    cairo_rectangle(cr, -2, -2, MAKU_W + 4, 24);
    cairo_pattern_t* b = cairo_pattern_create_linear(0, 0, 0, 22);
    cairo_pattern_add_color_stop_rgb(b, 0, 1, 0.92, 0.6);
    cairo_pattern_add_color_stop_rgb(b, 0.5, GOLD.r, GOLD.g, GOLD.b);
    cairo_pattern_add_color_stop_rgb(b, 1, GOLD_DARK.r, GOLD_DARK.g, GOLD_DARK.b);
    cairo_set_source(cr, b);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(b);
    outline(cr, 3);
    cairo_new_path(cr);
    for (double x = SWAG_W; x < MAKU_W; x += SWAG_W)
        tassel(cr, x, SWAG_Y - 2);

    cairo_destroy(cr);
    return s;
}
