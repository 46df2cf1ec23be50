// The far view: the background (sky, clouds, far coast and the land right of the road), which
// wraps every 800 pixels, and the sea strip whose top edge is the breaking waterline.

#include <algorithm>
#include <cmath>

#include "scenery.h"

constexpr int BG_W = 800, BG_H = 760, HORIZON = 400;

// a height profile made of whole waves over the picture width, so it repeats every 800 px
struct Wave {
    int k;        // waves per 800 px
    double amp;   // pixels
    double phase; // radians
};

constexpr Wave FAR_RANGE[] = {
    {1, 14, 0.4}, //
    {3, 12, 2.1}, // the broad ridges
    {7, 5, 0.9},  //
    {13, 2.5, 4}, // small summits
};
constexpr Wave HEADLANDS[] = {
    {2, 16, 1.3}, //
    {5, 9, 3.6},  // knolls along the bay
    {11, 4, 0.2}, //
    {23, 1.5, 2}, // tree line
};

template <size_t N> static double profile(const Wave (&waves)[N], double x) {
    double h = 0;
    for (const Wave& w : waves)
        h += w.amp * std::sin(2 * M_PI * w.k * x / BG_W + w.phase);
    return h;
}

// a hill range as one-pixel columns, lit where the ground rises to the right (it faces the sun)
template <size_t N>
static void hills(cairo_t* cr, const Wave (&waves)[N], double lift, Rgb c, double cut) {
    for (int column = 0; column < BG_W * detail; column++) { // a canvas pixel wide
        double x = double(column) / detail, wide = 1.0 / detail;
        double h = std::max(0.0, lift + profile(waves, x + wide / 2));
        if (h <= cut) continue;
        double slope = (profile(waves, x + 6.5) - profile(waves, x - 5.5)) / 12;
        Rgb col      = shade(c, 1 + std::clamp(slope * 0.6, -0.18, 0.18));
        cairo_rectangle(cr, x, HORIZON - h, wide, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, HORIZON - h, 0, HORIZON);
        Rgb rim = shade(col, 1.12), low = mix(c, SKY_LOW, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, rim.r, rim.g, rim.b);
        cairo_pattern_add_color_stop_rgb(g, std::min(1.0, 3 / h), col.r, col.g, col.b);
        cairo_pattern_add_color_stop_rgb(g, std::min(1.0, 0.5 + 4 / h), c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// a puffy cloud: a shaded underside, then the sunlit puffs shifted up and left
static void cloud(cairo_t* cr, double cx, double cy, double size, Rng& rng) {
    struct Puff {
        double x, y, r;
    } puffs[7];
    for (int i = 0; i < 7; i++) {
        double u = (i - 3) / 3.0;
        puffs[i] = {cx + u * size * 1.1, cy - (1 - u * u) * size * 0.35 + rng.range(-3, 3),
                    size * (0.42 - 0.18 * u * u) * rng.range(0.85, 1.15)};
    }
    cairo_save(cr);
    cairo_rectangle(cr, cx - size * 3, cy - size * 3, size * 6, size * 3);
    cairo_clip(cr); // the flat bottom
    for (int pass = 0; pass < 3; pass++) {
        for (const Puff& p : puffs) {
            double dx = pass ? -p.r * 0.12 * pass : 0, dy = pass ? -p.r * 0.14 * pass : 0;
            double r = p.r * (pass == 2 ? 0.7 : 1);
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x + dx, std::min(p.y + dy, cy - r * 0.2), r, 0, 2 * M_PI);
        }
        set_rgb(cr, pass == 0 ? CLOUD_SHADE : CLOUD, pass == 2 ? 0.8 : 0.95);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// one periodic copy of a shape on each side, so the picture wraps
static void wrapped(cairo_t* cr, double x, double y, double rx, double ry) {
    for (int copy = -1; copy <= 1; copy++) {
        cairo_save(cr);
        cairo_translate(cr, x + copy * BG_W, y);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
}

// the land right of the road: meadow patches, sandy hollows and grass tufts, all growing
// coarser toward the viewer
static void land_detail(cairo_t* cr, Rng& rng) {
    for (int i = 0; i < 70; i++) { // broad patches of lighter and darker meadow
        double y = HORIZON + std::pow(rng.next(), 1.6) * (BG_H - HORIZON), d = (y - HORIZON) / 360;
        double r = 20 + d * 140 * rng.range(0.6, 1.2);
        wrapped(cr, rng.range(0, BG_W), y, r, r * (0.06 + d * 0.22));
        set_rgb(cr, rng.next() < 0.5 ? GRASS_LIGHT : GRASS_DARK, 0.35);
        cairo_fill(cr);
    }
    for (int i = 0; i < 26; i++) { // sandy hollows with a shaded far rim
        double y = HORIZON + 3 + std::pow(rng.next(), 1.4) * (BG_H - HORIZON),
               d = (y - HORIZON) / 360;
        double x = rng.range(0, BG_W), r = 8 + d * 70 * rng.range(0.6, 1.2), f = 0.08 + d * 0.2;
        wrapped(cr, x, y - r * f * 0.25, r * 1.02, r * f * 1.05);
        set_rgb(cr, SAND_DARK, 0.9);
        cairo_fill(cr);
        wrapped(cr, x + r * 0.04, y, r, r * f);
        set_rgb(cr, SAND, 0.95);
        cairo_fill(cr);
    }
    for (double y = HORIZON + 2; y < BG_H + 8;) { // tufts in rows, larger and sparser below
        double d = (y - HORIZON) / (BG_H - HORIZON), size = 1 + d * 13;
        for (int i = 0, n = int(44 - d * 30); i < n; i++) {
            double x = rng.range(0, BG_W), yy = y + rng.range(0, size * 0.5);
            for (int copy = -1; copy <= 1; copy++)
                for (int b = -1; b <= 1; b++) {
                    cairo_move_to(cr, x + copy * BG_W + b * size * 0.25, yy);
                    cairo_line_to(cr, x + copy * BG_W + b * size * 0.55,
                                  yy - size * (1 - 0.3 * b * b));
                }
            set_rgb(cr, rng.next() < 0.6 ? GRASS_DARK : GRASS_LIGHT, 0.85);
            cairo_set_line_width(cr, 0.6 + size * 0.12);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        y += size * 0.45;
    }
    constexpr Rgb FLOWERS[] = {rgb8(255, 240, 90), rgb8(255, 255, 255), rgb8(240, 90, 120)};
    for (int i = 0; i < 260; i++) { // wild flowers dotting the meadow
        double y = HORIZON + 4 + std::pow(rng.next(), 0.8) * (BG_H - HORIZON);
        double r = 0.5 + (y - HORIZON) * 0.01;
        wrapped(cr, rng.range(0, BG_W), y, r * 1.4, r);
        set_rgb(cr, FLOWERS[int(rng.next() * 3)]);
        cairo_fill(cr);
    }
}

cairo_surface_t* make_bg() {
    cairo_surface_t* s = new_opaque_canvas(BG_W, BG_H);
    cairo_t* cr        = cairo_create(s);

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, HORIZON);
    cairo_pattern_add_color_stop_rgb(sky, 0, SKY_HIGH.r, SKY_HIGH.g, SKY_HIGH.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.2, SKY.r, SKY.g, SKY.b);
    Rgb mid = mix(SKY, SKY_LOW, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, SKY_LOW.r, SKY_LOW.g, SKY_LOW.b);
    cairo_rectangle(cr, 0, 0, BG_W, HORIZON);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    Rng rng(2024);
    constexpr struct {
        double x, y, size;
    } CLOUDS[] = {
        {90, 150, 70},  // high and large
        {340, 245, 46}, //
        {560, 120, 80}, //
        {700, 300, 36}, // low over the far hills
        {220, 330, 26}, //
        {600, 352, 18}, // small near the haze
    };
    for (const auto& c : CLOUDS)
        for (int copy = -1; copy <= 1; copy++) {
            Rng local(uint32_t(c.x));
            cloud(cr, c.x + copy * BG_W, c.y, c.size, local);
        }

    hills(cr, FAR_RANGE, 30, HILL_FAR, 0.5);
    hills(cr, HEADLANDS, 6, HILL_NEAR, 0.5);
    cairo_rectangle(cr, 0, HORIZON - 1.5, BG_W, 1.5); // the beach line under the headlands
    set_rgb(cr, mix(SAND, SKY_LOW, 0.3));
    cairo_fill(cr);

    cairo_pattern_t* land = cairo_pattern_create_linear(0, HORIZON, 0, BG_H);
    Rgb haze = mix(GRASS, SKY_LOW, 0.45), near = shade(GRASS, 0.92);
    cairo_pattern_add_color_stop_rgb(land, 0, haze.r, haze.g, haze.b);
    cairo_pattern_add_color_stop_rgb(land, 0.25, GRASS.r, GRASS.g, GRASS.b);
    cairo_pattern_add_color_stop_rgb(land, 1, near.r, near.g, near.b);
    cairo_rectangle(cr, 0, HORIZON, BG_W, BG_H - HORIZON);
    cairo_set_source(cr, land);
    cairo_fill(cr);
    cairo_pattern_destroy(land);
    land_detail(cr, rng);

    cairo_destroy(cr);
    return s;
}

// ---- the sea ----

constexpr int SEA_W = 800, SEA_H = 400, FADE = 20;

cairo_surface_t* make_sea() {
    cairo_surface_t* s = new_canvas(SEA_W, SEA_H);
    cairo_t* cr        = cairo_create(s);

    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, SEA_H);
    Rgb top = mix(SEA_LIGHT, FOAM, 0.15), low = mix(SEA_LIGHT, SEA_DEEP, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.08, SEA_LIGHT.r, SEA_LIGHT.g, SEA_LIGHT.b);
    cairo_pattern_add_color_stop_rgb(g, 0.4, low.r, low.g, low.b);
    cairo_pattern_add_color_stop_rgb(g, 1, SEA_DEEP.r, SEA_DEEP.g, SEA_DEEP.b);
    cairo_rectangle(cr, 0, 0, SEA_W, SEA_H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // ripples: dark troughs and light crests, longer and further apart toward the viewer
    Rng rng(77);
    for (double y = 14; y < SEA_H; y += 4 + y * 0.05) {
        double len = 14 + y * 0.3, thick = 1 + y * 0.012;
        for (int i = 0; i < int(SEA_W / len / 1.4); i++) {
            double x = rng.range(-len, SEA_W), yy = y + rng.range(-2, 2);
            bool crest = rng.next() < 0.45;
            cairo_move_to(cr, x, yy);
            cairo_curve_to(cr, x + len * 0.3, yy - thick * 1.5, x + len * 0.7, yy - thick * 1.5,
                           x + len, yy);
            set_rgb(cr, crest ? SEA_LIGHT : SEA_DEEP, crest ? 0.5 : 0.35);
            if (crest) set_rgb(cr, shade(SEA_LIGHT, 1.25), 0.45);
            cairo_set_line_width(cr, thick);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // sun sparkles
    for (int i = 0; i < 140; i++) {
        double x = rng.range(0, SEA_W), y = rng.range(16, SEA_H), r = 0.8 + y * 0.012;
        set_rgb(cr, FOAM, rng.range(0.5, 0.95));
        cairo_move_to(cr, x - r * 3, y);
        cairo_line_to(cr, x, y - r * 0.6);
        cairo_line_to(cr, x + r * 3, y);
        cairo_line_to(cr, x, y + r * 0.6);
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    // the breaking crest along the top: a shaded lip of water, then the scalloped foam band
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= SEA_W; x += 4)
        cairo_line_to(cr, x, 8 + 1.5 * std::sin(x * 0.07) + std::sin(x * 0.19 + 1));
    cairo_line_to(cr, SEA_W, 0);
    cairo_close_path(cr);
    set_rgb(cr, SEA_DEEP, 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= SEA_W; x += 2) {
        double bump = std::fabs(std::sin(x * M_PI / 22)) * 2;
        cairo_line_to(cr, x, 3.5 + bump + std::sin(x * 0.07) + 0.6 * std::sin(x * 0.19 + 1));
    }
    cairo_line_to(cr, SEA_W, 0);
    cairo_close_path(cr);
    cairo_pattern_t* f = cairo_pattern_create_linear(0, 0, 0, 7);
    cairo_pattern_add_color_stop_rgb(f, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(f, 0.6, FOAM.r, FOAM.g, FOAM.b);
    cairo_pattern_add_color_stop_rgb(f, 1, 0.72, 0.88, 0.94);
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
    for (int i = 0; i < 90; i++) { // foam flecks trailing below the crest
        double x = rng.range(0, SEA_W), y = rng.range(7, 16), r = rng.range(0.8, 2);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        set_rgb(cr, FOAM, 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 160; i++) { // lace of foam gathering where the water meets the shore
        double x = SEA_W - FADE * 2.2 * std::sqrt(rng.next()), y = rng.range(0, SEA_H);
        double r = rng.range(1.5, 3.5) + y * 0.01;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r * 1.8, r * 0.8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set_rgb(cr, FOAM, rng.range(0.5, 0.9));
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    // the right end thins out onto the shore: a ragged fade over the last columns
    cairo_surface_flush(s);
    unsigned char* px = cairo_image_surface_get_data(s);
    int stride        = cairo_image_surface_get_stride(s);
    for (int py = 0; py < SEA_H * detail; py++) { // canvas pixels, at picture pixel (x, y)
        double y    = (py + 0.5) / detail - 0.5;
        double edge = SEA_W - FADE * (0.55 + 0.45 * (0.5 + 0.5 * noise(y * 0.15, 0, 5)));
        for (int px_x = (int(edge) - FADE) * detail; px_x < SEA_W * detail; px_x++) {
            double x         = (px_x + 0.5) / detail - 0.5;
            double t         = std::clamp((SEA_W - x) / double(SEA_W - edge + FADE), 0.0, 1.0);
            t                = t * t * (3 - 2 * t);
            unsigned char* q = px + py * stride + px_x * 4;
            for (int ch = 0; ch < 4; ch++)
                q[ch] = (unsigned char)(q[ch] * t);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}
