// The roadside pictures: the guard-rail pieces along the left edge, the yacht out on the water
// and the five sandstone cliffs and rocks of the right-hand shore.

#include <cmath>
#include <vector>

#include "scenery.h"

// ---- guard rail ----

// a vertical gradient across a band, lit on its left side
static void lit_column(cairo_t* cr, double x, double w, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
    Rgb hi = shade(c, 1.25), lo = shade(c, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 0.3, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// the W-beam profile from its top edge down: dark lip, lit ridge, groove, second ridge, lip
constexpr struct {
    double at, f;
} BEAM[] = {
    {0.00, 0.18}, // top lip in the outline colour
    {0.10, 0.25}, //
    {0.16, 1.35}, // sunlit crest of the upper ridge
    {0.32, 1.05}, //
    {0.46, 0.62}, // groove in shade
    {0.54, 0.50}, //
    {0.64, 0.95}, // lower ridge catches some light
    {0.80, 0.78}, //
    {0.90, 0.22}, // bottom lip
    {1.00, 0.18}, //
};

cairo_surface_t* make_guard(int variant) {
    const int w = 28, h = variant == 0 ? 50 : 38;
    const double beam_top = h - 32, beam_h = 15, px = w / 2.0 - 3.5;
    cairo_surface_t* s = new_canvas(w, h);
    cairo_t* cr        = cairo_create(s);

    // the post and its spacer block behind the beam
    cairo_rectangle(cr, px, beam_top + 4, 7, h - beam_top - 3);
    lit_column(cr, px, 7, shade(STEEL, 0.8));
    outline(cr, 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, px - 1, beam_top + beam_h, 9, 3);
    set_rgb(cr, OUTLINE, 0.55); // the beam's shadow on the post
    cairo_fill(cr);

    cairo_rectangle(cr, 0, beam_top, w, beam_h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, beam_top, 0, beam_top + beam_h);
    for (const auto& b : BEAM) {
        Rgb c = b.f < 0.3 ? OUTLINE : shade(STEEL, b.f);
        cairo_pattern_add_color_stop_rgb(g, b.at, c.r, c.g, c.b);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 2; i++) { // bolts holding the beam to the post
        cairo_arc(cr, w / 2.0 - 1.5 + 3 * i, beam_top + beam_h * 0.5, 1.1, 0, 2 * M_PI);
        set_rgb(cr, OUTLINE);
        cairo_fill(cr);
    }

    if (variant == 0) { // the tall marker post in front, red and white with a reflector
        const double mx = w / 2.0 - 4, top = 2;
        cairo_new_path(cr);
        cairo_move_to(cr, mx, h);
        cairo_line_to(cr, mx, top + 4);
        cairo_arc(cr, mx + 4, top + 4, 4, M_PI, 2 * M_PI);
        cairo_line_to(cr, mx + 8, h);
        cairo_close_path(cr);
        lit_column(cr, mx, 8, rgb8(236, 238, 240));
        cairo_save(cr);
        cairo_clip_preserve(cr);
        for (double y = top + 6; y < h - 14; y += 12) {
            cairo_rectangle(cr, mx, y, 8, 5);
            cairo_save(cr);
            cairo_clip(cr);
            cairo_rectangle(cr, mx, y, 8, 5);
            lit_column(cr, mx, 8, rgb8(214, 36, 40));
            cairo_restore(cr);
            cairo_new_path(cr);
        }
        cairo_restore(cr);
        outline(cr, 1.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, mx + 2, top + 12, 4, 5);
        set_rgb(cr, rgb8(255, 176, 24));
        cairo_fill_preserve(cr);
        outline(cr, 1);
        cairo_new_path(cr);
        cairo_rectangle(cr, mx + 2.5, top + 12.5, 1.5, 2);
        set_rgb(cr, rgb8(255, 244, 200));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

// ---- the yacht ----

static void fill_vertical(cairo_t* cr, double y0, Rgb a, double y1, Rgb b) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// a sail between three corners, lit from the upper left, with a few seams
static void sail(cairo_t* cr, Pt a, Pt b, Pt c, double belly) {
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + belly, (a.y * 2 + c.y) / 3, c.x + belly, (a.y + c.y * 2) / 3, c.x,
                   c.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_close_path(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(std::min(a.x, c.x), a.y, std::max(a.x, c.x), c.y);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.84, 0.9);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    set_rgb(cr, rgb8(150, 170, 190), 0.6);
    cairo_set_line_width(cr, 0.8);
    for (int i = 1; i < 4; i++) {
        double t = i / 4.0;
        cairo_move_to(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        cairo_line_to(cr, a.x + (c.x - a.x) * t + belly * 0.5, a.y + (c.y - a.y) * t);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    outline(cr, 2);
    cairo_new_path(cr);
}

cairo_surface_t* make_boat() {
    const int w = 160, h = 110;
    cairo_surface_t* s = new_canvas(w, h);
    cairo_t* cr        = cairo_create(s);

    // the patch of water under the boat, feathered at its ends
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(edge, 0.18, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(edge, 0.82, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(edge, 1, 0, 0, 0, 0);
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h - 2);
    cairo_scale(cr, 80, 13);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fill_vertical(cr, h - 15, SEA_LIGHT, h, mix(SEA_LIGHT, SEA_DEEP, 0.5));
    cairo_new_path(cr);
    set_rgb(cr, FOAM);
    Rng rng(41);
    for (int i = 0; i < 26; i++) { // the wake: foam curls along the hull and trailing aft
        double x = rng.range(14, 150), y = h - rng.range(2, 11), r = rng.range(2, 5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r * 2.2, r * 0.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 18, h - 15, 132, 4);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, edge);
    cairo_pattern_destroy(edge);

    // the hull: white with a navy sheer stripe, bow to the left
    cairo_move_to(cr, 10, 66);
    cairo_line_to(cr, 148, 72);
    cairo_curve_to(cr, 148, 82, 144, 90, 136, 96);
    cairo_line_to(cr, 44, 97);
    cairo_curve_to(cr, 30, 92, 18, 80, 10, 66);
    cairo_close_path(cr);
    fill_vertical(cr, 66, rgb8(255, 255, 255), 97, rgb8(176, 192, 208));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 66);
    cairo_line_to(cr, 160, 73);
    cairo_line_to(cr, 160, 78);
    cairo_line_to(cr, 0, 72);
    set_rgb(cr, rgb8(24, 52, 112));
    cairo_fill(cr);
    cairo_restore(cr);
    outline(cr, 2.4);
    cairo_new_path(cr);
    set_rgb(cr, FOAM);
    for (double x : {20.0, 60.0, 100.0, 128.0}) { // spray along the waterline
        cairo_arc(cr, x, 97, 6, M_PI, 2 * M_PI);
        cairo_fill(cr);
    }

    // cabin with its window strip
    cairo_move_to(cr, 62, 69);
    cairo_line_to(cr, 70, 58);
    cairo_line_to(cr, 116, 58);
    cairo_line_to(cr, 120, 71);
    cairo_close_path(cr);
    fill_vertical(cr, 58, rgb8(255, 255, 255), 71, rgb8(200, 212, 224));
    outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 72, 61);
    cairo_line_to(cr, 113, 61);
    cairo_line_to(cr, 115, 66);
    cairo_line_to(cr, 69, 66);
    cairo_close_path(cr);
    fill_vertical(cr, 61, rgb8(60, 110, 160), 66, rgb8(20, 40, 70));
    cairo_new_path(cr);

    // mast, boom, sails and the pennant
    cairo_rectangle(cr, 77, 6, 3, 53);
    set_rgb(cr, rgb8(120, 124, 132));
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
    cairo_new_path(cr);
    sail(cr, {81, 9}, {81, 54}, {130, 54}, 10);
    sail(cr, {75, 12}, {75, 60}, {26, 63}, -8);
    cairo_move_to(cr, 79, 4);
    cairo_line_to(cr, 94, 7);
    cairo_line_to(cr, 79, 10);
    cairo_close_path(cr);
    set_rgb(cr, rgb8(226, 40, 44));
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
    cairo_destroy(cr);
    return s;
}

// ---- cliffs and rocks ----

struct Piece {
    std::vector<Pt> shape; // corners as fractions of the picture, y down
    bool round;            // a boulder: a smooth outline instead of a rugged one
};

// a piece's outline in pixels on a w x h picture
static void piece_path(cairo_t* cr, const Piece& p, int w, int h, Rng& rng) {
    std::vector<Pt> pts;
    for (const Pt& q : p.shape)
        pts.push_back({q.x * w, q.y * h});
    if (p.round) {
        smooth_path(cr, rugged(pts, 1, 5, rng));
    } else {
        poly_path(cr, rugged(pts, 3, 14, rng));
    }
}

// a boulder as an egg of eight corners
static Piece boulder(double cx, double cy, double rx, double ry) {
    Piece p{{}, true};
    for (int i = 0; i < 8; i++) {
        double a = i * M_PI / 4;
        double k = 1 - 0.12 * std::cos(a * 3 + cx * 9);
        p.shape.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
    }
    return p;
}

// a small pine standing at (x, y), `size` pixels tall
static void pine(cairo_t* cr, double x, double y, double size) {
    cairo_rectangle(cr, x - size * 0.05, y - size * 0.3, size * 0.1, size * 0.32);
    set_rgb(cr, rgb8(110, 70, 40));
    cairo_fill_preserve(cr);
    outline(cr, 2);
    cairo_new_path(cr);
    for (int tier = 0; tier < 3; tier++) {
        double base = y - size * (0.22 + tier * 0.24), half = size * (0.34 - tier * 0.08);
        double top = base - size * 0.36;
        cairo_move_to(cr, x - half, base);
        cairo_curve_to(cr, x - half * 0.4, base - size * 0.06, x - half * 0.2, top + size * 0.1, x,
                       top);
        cairo_curve_to(cr, x + half * 0.2, top + size * 0.1, x + half * 0.4, base - size * 0.06,
                       x + half, base);
        cairo_curve_to(cr, x + half * 0.3, base + size * 0.05, x - half * 0.3, base + size * 0.05,
                       x - half, base);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(x - half, top, x + half, base);
        cairo_pattern_add_color_stop_rgb(g, 0, GRASS.r, GRASS.g, GRASS.b);
        cairo_pattern_add_color_stop_rgb(g, 0.45, GRASS_DARK.r, GRASS_DARK.g, GRASS_DARK.b);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.3, 0.16);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        outline(cr, 2.2);
        cairo_new_path(cr);
    }
}

// a round bush at (x, y)
static void bush(cairo_t* cr, double x, double y, double r) {
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < 4; i++) {
            double bx = x + (i - 1.5) * r * 0.55, by = y - r * (0.5 + 0.35 * (i % 2));
            cairo_new_sub_path(cr);
            cairo_arc(cr, bx, by, r * 0.55, 0, 2 * M_PI);
        }
        if (pass == 0) {
            outline(cr, 4);
        } else {
            cairo_pattern_t* g =
                cairo_pattern_create_radial(x - r * 0.5, y - r, 1, x, y - r * 0.5, r * 1.3);
            cairo_pattern_add_color_stop_rgb(g, 0, GRASS_LIGHT.r, GRASS_LIGHT.g, GRASS_LIGHT.b);
            cairo_pattern_add_color_stop_rgb(g, 1, GRASS_DARK.r, GRASS_DARK.g, GRASS_DARK.b);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
        }
        cairo_new_path(cr);
    }
}

// the five shore pictures: size, strata height and pieces from the back to the front
struct Cliff {
    int w, h;
    double layer;
    std::vector<Piece> pieces;
};

static Cliff cliff_plan(int n) {
    switch (n) {
    case 1: // a tall cliff with a lower ledge in front
        return {
            260,
            380,
            26,
            {{{{0.08, 1.02},
               {0.10, 0.55},
               {0.16, 0.30},
               {0.28, 0.12},
               {0.42, 0.04},
               {0.58, 0.07},
               {0.70, 0.16},
               {0.78, 0.32},
               {0.86, 0.52},
               {0.94, 0.76},
               {0.98, 1.02}},
              false},
             {{{0.01, 1.02}, {0.03, 0.82}, {0.12, 0.70}, {0.30, 0.68}, {0.40, 0.80}, {0.46, 1.02}},
              false}}};
    case 2: // a wide crag with a small rock at its foot
        return {
            360,
            220,
            20,
            {{{{0.02, 1.02},
               {0.06, 0.70},
               {0.14, 0.45},
               {0.24, 0.30},
               {0.32, 0.36},
               {0.40, 0.18},
               {0.52, 0.08},
               {0.60, 0.20},
               {0.70, 0.18},
               {0.80, 0.38},
               {0.90, 0.55},
               {0.98, 1.02}},
              false},
             {{{0.60, 1.02}, {0.64, 0.82}, {0.74, 0.70}, {0.86, 0.72}, {0.95, 0.86}, {0.99, 1.02}},
              false}}};
    case 3: // a sea stack: a pillar on a heap of fallen blocks
        return {220,
                360,
                30,
                {{{{0.18, 1.02},
                   {0.22, 0.80},
                   {0.27, 0.55},
                   {0.28, 0.30},
                   {0.33, 0.12},
                   {0.44, 0.06},
                   {0.60, 0.07},
                   {0.70, 0.15},
                   {0.71, 0.35},
                   {0.75, 0.60},
                   {0.80, 0.82},
                   {0.86, 1.02}},
                  false},
                 boulder(0.18, 0.95, 0.17, 0.09),
                 boulder(0.82, 0.96, 0.16, 0.07)}};
    case 4: // a pile of boulders
        return {320,
                220,
                60,
                {boulder(0.56, 0.50, 0.30, 0.42), boulder(0.27, 0.64, 0.23, 0.34),
                 boulder(0.80, 0.74, 0.18, 0.28), boulder(0.48, 0.86, 0.19, 0.20),
                 boulder(0.10, 0.90, 0.09, 0.12)}};
    default: // a cliff capped with grass, a pine and bushes
        return {320,
                300,
                24,
                {{{{0.04, 1.02},
                   {0.08, 0.62},
                   {0.12, 0.40},
                   {0.20, 0.31},
                   {0.50, 0.28},
                   {0.74, 0.30},
                   {0.86, 0.38},
                   {0.90, 0.58},
                   {0.96, 1.02}},
                  false}}};
    }
}

cairo_surface_t* make_cliff(int n) {
    Cliff c            = cliff_plan(n);
    cairo_surface_t* s = new_canvas(c.w, c.h);
    cairo_t* cr        = cairo_create(s);
    Rng rng(700 + n);
    Rgb base = mix(ROCK, SAND, 0.45);
    for (size_t i = 0; i < c.pieces.size(); i++) {
        piece_path(cr, c.pieces[i], c.w, c.h, rng);
        shaded_rock(cr, 90 + n * 13 + i, c.layer, shade(base, 1 - 0.04 * i));
    }
    if (n == 1) {
        for (double x : {0.30, 0.44, 0.56})
            grass_tuft(cr, x * c.w, 0.09 * c.h, 16, rng);
        grass_tuft(cr, 0.2 * c.w, 0.70 * c.h, 14, rng);
    } else if (n == 2) {
        bush(cr, 0.5 * c.w, 0.13 * c.h, 16);
        grass_tuft(cr, 0.25 * c.w, 0.33 * c.h, 14, rng);
        grass_tuft(cr, 0.76 * c.w, 0.74 * c.h, 12, rng);
    } else if (n == 3) {
        bush(cr, 0.5 * c.w, 0.08 * c.h, 18);
        grass_tuft(cr, 0.38 * c.w, 0.08 * c.h, 12, rng);
    } else if (n == 5) {
        Piece cap{{{0.10, 0.42},
                   {0.14, 0.33},
                   {0.22, 0.27},
                   {0.50, 0.24},
                   {0.74, 0.26},
                   {0.86, 0.34},
                   {0.88, 0.44},
                   {0.80, 0.38},
                   {0.70, 0.41},
                   {0.58, 0.35},
                   {0.44, 0.40},
                   {0.30, 0.35},
                   {0.20, 0.43}},
                  true};
        piece_path(cr, cap, c.w, c.h, rng);
        fill_vertical(cr, 0.24 * c.h, GRASS_LIGHT, 0.44 * c.h, GRASS_DARK);
        outline(cr, 3);
        cairo_new_path(cr);
        pine(cr, 0.68 * c.w, 0.27 * c.h, 90);
        bush(cr, 0.30 * c.w, 0.29 * c.h, 18);
        for (double x : {0.18, 0.44, 0.84})
            grass_tuft(cr, x * c.w, 0.30 * c.h, 14, rng);
    }
    for (double x = 0.12 * c.w; x < 0.9 * c.w; x += rng.range(18, 40)) // grass at the foot
        grass_tuft(cr, x, c.h + 2, rng.range(12, 20), rng);
    cairo_destroy(cr);
    return s;
}
